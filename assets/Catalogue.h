#pragma once
// The load order of the initialisation: one row per loading step. Picture rows name the data
// block with the extension that picks its loader, the loose file the same picture has under
// gfx/ (where the loaders' file mode and the picture tool find it), the upload format it must
// come out as, and the texture variable it lands in. The car's path and the soundtrack load
// no picture and only advance the bar. Every step number here is a row's place in
// gfx/AssetList.h: nothing is counted by hand.
#include <GL/gl.h>

#include <cstdint>
#include <iterator>
#include <string_view>

#include "assets/Pictures.h"

// Where a catalogue picture lands in a pictures record.
using PictureSlot = GLuint& (*)(Pictures& pictures);

struct CatalogueStep {
    const char* Name;       // resource name + extension as handed to LoadTexture; bare for non-pictures
    const char* LooseFile;  // path under the source tree, '/' separated; nullptr for non-pictures
    uint32_t Format;        // GL_RGB or GL_RGBA; 0 for non-pictures
    PictureSlot Texture;    // the field that receives the texture; nullptr for non-pictures
};

// The catalogue is the loading-order part of gfx/AssetList.h; row i is loading step i + 1. An
// ASSET_AGAIN row decodes an earlier row's block a second time into another texture.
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
#define CATALOGUE_ROW(NAME, FILE, STORED, HELD) \
    {#NAME CATALOGUE_EXTENSION_##STORED, "gfx/" FILE, CATALOGUE_FORMAT_##STORED, CATALOGUE_HELD_##HELD(NAME)},
#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART) CATALOGUE_ROW(NAME, FILE, STORED, HELD)
#define ASSET_AGAIN(NAME, FILE, STORED, HELD) CATALOGUE_ROW(NAME, FILE, STORED, HELD)
#define ASSET_DATA(NAME, FILE) {#NAME, nullptr, 0, nullptr},
#define ASSET_EXTRA(NAME, FILE)
inline constexpr CatalogueStep Catalogue[] = {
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

// The number of loading steps: one per catalogue row.
constexpr int32_t LoadingStepTotal = int32_t(std::size(Catalogue));

// The loading step of the catalogue row whose block is `name` (as in Catalogue[].Name); 0 when
// no row has it.
constexpr int32_t CatalogueStepOf(std::string_view name)
{
    for (int32_t i = 0; i < LoadingStepTotal; i++)
        if (Catalogue[i].Name == name)
            return i + 1;
    return 0;
}

// Which array slot each catalogue row fills, row for row: {"", -1} for a row that fills an
// own field or no picture at all.
#define CATALOGUE_SLOT_OWN(NAME) {"", -1},
#define CATALOGUE_SLOT_SLOT(ARRAY, INDEX) {#ARRAY, INDEX}, CATALOGUE_DROP
#define CATALOGUE_DROP(NAME)
#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART) CATALOGUE_SLOT_##HELD(NAME)
#define ASSET_AGAIN(NAME, FILE, STORED, HELD) CATALOGUE_SLOT_##HELD(NAME)
#define ASSET_DATA(NAME, FILE) {"", -1},
#define ASSET_EXTRA(NAME, FILE)
inline constexpr PictureSlotRow CatalogueSlots[] = {
#include "gfx/AssetList.h"
};
#undef ASSET_PICTURE
#undef ASSET_AGAIN
#undef ASSET_DATA
#undef ASSET_EXTRA
#undef CATALOGUE_DROP
#undef CATALOGUE_SLOT_SLOT
#undef CATALOGUE_SLOT_OWN
static_assert(std::size(CatalogueSlots) == std::size(Catalogue));

// The loading step of the first row that fills slot INDEX of the pictures record's array
// ARRAY (as named in gfx/AssetList.h); 0 when none does.
constexpr int32_t CatalogueStepFilling(std::string_view array, int32_t index)
{
    for (int32_t i = 0; i < LoadingStepTotal; i++)
        if (CatalogueSlots[i].Array == array && CatalogueSlots[i].Index == index)
            return i + 1;
    return 0;
}

constexpr int32_t CataloguePathStep = CatalogueStepOf("SMART_BILBANA");
constexpr int32_t CatalogueMusicStep = CatalogueStepOf("MP3_MUSIK");
static_assert(CataloguePathStep > 0, "gfx/AssetList.h: the car's path has no row");
static_assert(CatalogueMusicStep == LoadingStepTotal, "gfx/AssetList.h: the soundtrack must be the last row");

// CreditTextures slot 7 has no row of its own: it is a copy of slot 1, made once slot 6 is in.
constexpr int32_t CreditCopiedSlot = 1, CreditCopySlot = 7;
constexpr int32_t CreditCopyStep = CatalogueStepFilling("CreditTextures", CreditCopySlot - 1);
static_assert(CreditCopyStep > 0, "gfx/AssetList.h: no row fills the credit before the copy");
static_assert(CatalogueStepFilling("CreditTextures", CreditCopySlot) == 0,
              "gfx/AssetList.h: CreditTextures' copied slot has a row");
static_assert(CatalogueStepFilling("CreditTextures", CreditCopiedSlot) < CreditCopyStep,
              "gfx/AssetList.h: the copied credit must load before the copy");
