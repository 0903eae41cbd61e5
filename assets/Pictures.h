#pragma once
// The pictures record: every texture of the catalogue, named after its data block. One
// writer: the loading steps, which fill it anew for every window life (texture names die with
// their context). Everything that draws reads it; a texture of 0 is a picture that failed to
// load. Tests fill one by hand with stand-in pictures. The fields come from gfx/AssetList.h:
// one for every OWN picture, and each SLOT array as long as its highest slot needs. Beside each
// texture, by its name, the cover worked out from its pixels when it loaded
// (draw/PictureCover.h).
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "draw/PictureCover.h"

// Every SLOT(ARRAY, INDEX) of gfx/AssetList.h, in list order.
struct PictureSlotRow {
    std::string_view Array;  // the array field's name
    int32_t Index;           // the slot
};
#define PICTURES_SLOT_OWN(NAME)
#define PICTURES_SLOT_SLOT(ARRAY, INDEX) {#ARRAY, INDEX}, PICTURES_DROP
#define PICTURES_DROP(NAME)
#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART) PICTURES_SLOT_##HELD(NAME)
#define ASSET_AGAIN(NAME, FILE, STORED, HELD) PICTURES_SLOT_##HELD(NAME)
#define ASSET_DATA(NAME, FILE)
#define ASSET_EXTRA(NAME, FILE)
inline constexpr PictureSlotRow PictureSlotRows[] = {
#include "gfx/AssetList.h"
};
#undef ASSET_PICTURE
#undef ASSET_AGAIN
#undef ASSET_DATA
#undef ASSET_EXTRA
#undef PICTURES_DROP
#undef PICTURES_SLOT_SLOT
#undef PICTURES_SLOT_OWN

// The length an array field needs: one past the highest slot the list gives it.
constexpr int32_t PictureSlotCount(std::string_view array)
{
    int32_t count = 0;
    for (const PictureSlotRow& row : PictureSlotRows)
        if (row.Array == array && row.Index + 1 > count)
            count = row.Index + 1;
    return count;
}

struct Pictures {
#define PICTURES_FIELD_OWN(NAME) GLuint NAME = 0;
#define PICTURES_FIELD_SLOT(ARRAY, INDEX) PICTURES_DROP
#define PICTURES_DROP(NAME)
#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART) PICTURES_FIELD_##HELD(NAME)
#define ASSET_AGAIN(NAME, FILE, STORED, HELD)
#define ASSET_DATA(NAME, FILE)
#define ASSET_EXTRA(NAME, FILE)
#include "gfx/AssetList.h"
#undef ASSET_PICTURE
#undef ASSET_AGAIN
#undef ASSET_DATA
#undef ASSET_EXTRA
#undef PICTURES_DROP
#undef PICTURES_FIELD_SLOT
#undef PICTURES_FIELD_OWN
    GLuint BubbleTextures[PictureSlotCount("BubbleTextures")] = {};  // the remarks; one block is in two slots (ASSET_AGAIN)
    GLuint CreditTextures[PictureSlotCount("CreditTextures")] = {};  // one slot is a copy (assets/Catalogue.h)
    GLuint CarTextures[PictureSlotCount("CarTextures")] = {};        // the car's tilts (CarPictureSlot)
    std::vector<PictureCover> Covers;  // by texture name; a name without one is drawn whole
};

// The cover of TEXTURE: what its loading found, or nullptr for none (the picture drawn whole).
inline const PictureCover* CoverOf(const Pictures& art, GLuint texture)
{
    return texture < art.Covers.size() ? &art.Covers[texture] : nullptr;
}

// Keeps COVER as TEXTURE's. The loading steps alone call it. A name past any a driver hands out
// in practice keeps none (that picture is drawn whole).
inline void KeepCover(Pictures& art, GLuint texture, PictureCover cover)
{
    if (texture == 0 || texture > 65535)
        return;
    if (art.Covers.size() <= texture)
        art.Covers.resize(size_t(texture) + 1);
    art.Covers[texture] = std::move(cover);
}
