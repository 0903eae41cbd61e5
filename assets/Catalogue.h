#pragma once
// The load order of the initialisation: one row per loading step. Picture rows name the data
// block with the extension that picks its loader, the loose file the same picture has under
// gfx/ (where the loaders' file mode and the picture tool find it), the upload format it must
// come out as, and the texture variable it lands in. Rows 25 (the car's path) and 78 (the
// soundtrack) load no picture and only advance the bar.
#include <GL/gl.h>

#include <cstdint>

#include "assets/Pictures.h"

constexpr int32_t LoadingStepTotal = 78;

// Where a catalogue picture lands in a pictures record.
using PictureSlot = GLuint& (*)(Pictures& pictures);

struct CatalogueStep {
    int32_t Step;           // loading step, 1 to 78
    const char* Name;       // resource name + extension as handed to LoadTexture; bare for non-pictures
    const char* LooseFile;  // path under the source tree, '/' separated; nullptr for non-pictures
    uint32_t Format;        // GL_RGB or GL_RGBA; 0 for non-pictures
    PictureSlot Texture;    // the field that receives the texture; nullptr for non-pictures
};

// The catalogue is the loading-order part of gfx/AssetList.h. Rows 42 and 62 are the same
// block, decoded twice into two textures; CreditTextures slot 7 has no row of its own: the
// initialisation copies slot 1 into it.
#define CATALOGUE_EXTENSION_PNG_RGBA ".PNG"
#define CATALOGUE_EXTENSION_PNG_RGB ".PNG"
#define CATALOGUE_EXTENSION_JPEG ".JPG"
#define CATALOGUE_FORMAT_PNG_RGBA GL_RGBA
#define CATALOGUE_FORMAT_PNG_RGB GL_RGB
#define CATALOGUE_FORMAT_JPEG GL_RGBA
// HELD is OWN or SLOT(ARRAY, INDEX): CATALOGUE_HELD_##HELD(NAME) gives the field's slot
// (for a slot the trailing (NAME) is swallowed by CATALOGUE_DROP).
#define CATALOGUE_HELD_OWN(NAME) [](Pictures& p) -> GLuint& { return p.NAME; }
#define CATALOGUE_HELD_SLOT(ARRAY, INDEX) [](Pictures& p) -> GLuint& { return p.ARRAY[INDEX]; } CATALOGUE_DROP
#define CATALOGUE_DROP(NAME)
#define CATALOGUE_ROW(STEP, NAME, FILE, STORED, HELD) \
    {STEP, #NAME CATALOGUE_EXTENSION_##STORED, "gfx/" FILE, CATALOGUE_FORMAT_##STORED, CATALOGUE_HELD_##HELD(NAME)},
#define ASSET_PICTURE(STEP, NAME, FILE, STORED, PX_W, PX_H, HELD, ART) CATALOGUE_ROW(STEP, NAME, FILE, STORED, HELD)
#define ASSET_AGAIN(STEP, NAME, FILE, STORED, HELD) CATALOGUE_ROW(STEP, NAME, FILE, STORED, HELD)
#define ASSET_DATA(STEP, NAME, FILE) {STEP, #NAME, nullptr, 0, nullptr},
#define ASSET_EXTRA(NAME, FILE)
inline constexpr CatalogueStep Catalogue[LoadingStepTotal] = {
#include "gfx/AssetList.h"
};
#undef ASSET_PICTURE
#undef ASSET_AGAIN
#undef ASSET_DATA
#undef ASSET_EXTRA
#undef CATALOGUE_ROW
#undef CATALOGUE_DROP
#undef CATALOGUE_HELD_SLOT
#undef CATALOGUE_HELD_OWN
#undef CATALOGUE_FORMAT_JPEG
#undef CATALOGUE_FORMAT_PNG_RGB
#undef CATALOGUE_FORMAT_PNG_RGBA
#undef CATALOGUE_EXTENSION_JPEG
#undef CATALOGUE_EXTENSION_PNG_RGB
#undef CATALOGUE_EXTENSION_PNG_RGBA

// Each row's step is its place in the list.
constexpr bool CatalogueStepsInOrder()
{
    for (int32_t i = 0; i < LoadingStepTotal; i++)
        if (Catalogue[i].Step != i + 1)
            return false;
    return true;
}
static_assert(CatalogueStepsInOrder(), "gfx/AssetList.h: catalogue rows out of step order");

constexpr int32_t CataloguePathStep = 25;
constexpr int32_t CatalogueMusicStep = 78;
