#pragma once
// The pictures record: every texture of the catalogue, named after its data block. One
// writer: the loading steps, which fill it anew for every window life (texture names die with
// their context). Everything that draws reads it; a texture of 0 is a picture that failed to
// load. Tests fill one by hand with stand-in pictures. Beside each texture, by its name, the
// cover worked out from its pixels when it loaded (draw/PictureCover.h).
#include <GL/gl.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "draw/PictureCover.h"

struct Pictures {
    GLuint GFX_DAGBAKGRUND = 0, GFX_NATTBAKGRUND = 0, GFX_FONT = 0, GFX_BAKGRUNDS0 = 0, GFX_TUNNA = 0,
           GFX_SOL = 0, GFX_MANE = 0, GFX_STJARNA = 0, GFX_TUNNAROK1 = 0, GFX_TUNNAROK2 = 0,
           GFX_TUNNAROK3 = 0, GFX_TUNNAELD1 = 0, GFX_TUNNAELD2 = 0, GFX_TUNNAELD3 = 0, GFX_TUNNAELD4 = 0,
           GFX_BOOMBOX1 = 0, GFX_BOOMBOX2 = 0, GFX_BOOMBOX3 = 0, GFX_FAGLAR = 0, GFX_BAKGRUNDS2 = 0,
           GFX_OKENBUSKE = 0, GFX_INFOTEXT = 0, GFX_DEMODIE = 0, GFX_GREETINGS = 0, GFX_BUBBLAHOGER = 0,
           GFX_BUBBLAVANSTER = 0, GFX_SKRAP = 0, GFX_TANDSTICKA = 0, GFX_ZOMBIE = 0;
    GLuint BubbleTextures[32] = {};  // the remarks; slots 11 and 31 show the same picture
    GLuint CreditTextures[13] = {};  // slot 7 is a copy of slot 1
    GLuint CarTextures[3] = {};      // GFX_BIL, GFX_BIL2, GFX_BIL3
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
