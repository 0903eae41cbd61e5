#pragma once
// The load order of the initialisation: one row per loading step. Picture rows name the data
// block with the extension that picks its loader, the loose file the same picture has under
// gfx/ (where the loaders' file mode and the picture tool find it), the upload format it must
// come out as, and the texture variable it lands in. Rows 25 (the car's path) and 78 (the
// soundtrack) load no picture and only advance the bar.
#include <GL/gl.h>

#include <cstdint>

#include "assets/InitDemo.h"

struct CatalogueStep {
    int32_t Step;           // loading step, 1 to 78
    const char* Name;       // resource name + extension as handed to LoadTexture; bare for non-pictures
    const char* LooseFile;  // path under the source tree, '/' separated; nullptr for non-pictures
    uint32_t Format;        // GL_RGB or GL_RGBA; 0 for non-pictures
    GLuint* Texture;        // the variable that receives the texture; nullptr for non-pictures
};

// Rows 42 and 62 are the same block, decoded twice into two textures; CreditTextures slot 7 has
// no row of its own: the initialisation copies slot 1 into it.
constexpr CatalogueStep Catalogue[LoadingStepTotal] = {
    { 1, "GFX_DAGBAKGRUND.PNG",    "gfx/scen3/Dagbakgrund.png",          GL_RGB,  &GFX_DAGBAKGRUND},
    { 2, "GFX_NATTBAKGRUND.PNG",   "gfx/scen3/Nattbakgrund.png",         GL_RGB,  &GFX_NATTBAKGRUND},
    { 3, "GFX_FONT.PNG",           "gfx/scen0/font.png",                 GL_RGBA, &GFX_FONT},
    { 4, "GFX_BAKGRUNDS0.PNG",     "gfx/scen0/bakgrund.png",             GL_RGBA, &GFX_BAKGRUNDS0},
    { 5, "GFX_TUNNA.PNG",          "gfx/scen0/Tunna.png",                GL_RGBA, &GFX_TUNNA},
    { 6, "GFX_SOL.PNG",            "gfx/scen0/Sol.png",                  GL_RGBA, &GFX_SOL},
    { 7, "GFX_MANE.PNG",           "gfx/scen0/Mane.png",                 GL_RGBA, &GFX_MANE},
    { 8, "GFX_STJARNA.PNG",        "gfx/scen0/Stjarna.png",              GL_RGBA, &GFX_STJARNA},
    { 9, "GFX_TUNNAROK1.PNG",      "gfx/scen0/Tunna-rok1.png",           GL_RGBA, &GFX_TUNNAROK1},
    {10, "GFX_TUNNAROK2.PNG",      "gfx/scen0/Tunna-rok2.png",           GL_RGBA, &GFX_TUNNAROK2},
    {11, "GFX_TUNNAROK3.PNG",      "gfx/scen0/Tunna-rok3.png",           GL_RGBA, &GFX_TUNNAROK3},
    {12, "GFX_TUNNAELD1.PNG",      "gfx/scen0/Tunna-eld1.png",           GL_RGBA, &GFX_TUNNAELD1},
    {13, "GFX_TUNNAELD2.PNG",      "gfx/scen0/Tunna-eld2.png",           GL_RGBA, &GFX_TUNNAELD2},
    {14, "GFX_TUNNAELD3.PNG",      "gfx/scen0/Tunna-eld3.png",           GL_RGBA, &GFX_TUNNAELD3},
    {15, "GFX_TUNNAELD4.PNG",      "gfx/scen0/Tunna-eld4.png",           GL_RGBA, &GFX_TUNNAELD4},
    {16, "GFX_BOOMBOX1.PNG",       "gfx/scen0/Boombox_1.png",            GL_RGBA, &GFX_BOOMBOX1},
    {17, "GFX_BOOMBOX2.PNG",       "gfx/scen0/Boombox_2.png",            GL_RGBA, &GFX_BOOMBOX2},
    {18, "GFX_BOOMBOX3.PNG",       "gfx/scen0/Boombox_3.png",            GL_RGBA, &GFX_BOOMBOX3},
    {19, "GFX_FAGLAR.JPG",         "gfx/scen1/Faglar.jpg",               GL_RGBA, &GFX_FAGLAR},
    {20, "GFX_BAKGRUNDS2.PNG",     "gfx/scen2/bakgrund.png",             GL_RGBA, &GFX_BAKGRUNDS2},
    {21, "GFX_BIL.PNG",            "gfx/scen2/Bil.png",                  GL_RGBA, &CarTextures[0]},
    {22, "GFX_BIL2.PNG",           "gfx/scen2/Bil2.png",                 GL_RGBA, &CarTextures[1]},
    {23, "GFX_BIL3.PNG",           "gfx/scen2/Bil3.png",                 GL_RGBA, &CarTextures[2]},
    {24, "GFX_OKENBUSKE.PNG",      "gfx/scen2/okenbuske.png",            GL_RGBA, &GFX_OKENBUSKE},
    {25, "SMART_BILBANA", nullptr, 0, nullptr},
    {26, "GFX_INFOTEXT.PNG",       "gfx/scen3/Infotext.png",             GL_RGBA, &GFX_INFOTEXT},
    {27, "GFX_DEMODIE.PNG",        "gfx/scen3/Demodie.png",              GL_RGBA, &GFX_DEMODIE},
    {28, "GFX_GREETINGS.PNG",      "gfx/scen3/Greetings.png",            GL_RGBA, &GFX_GREETINGS},
    {29, "GFX_BUBBLAHOGER.PNG",    "gfx/scen3/Bubbla-hoger.png",         GL_RGBA, &GFX_BUBBLAHOGER},
    {30, "GFX_BUBBLAVANSTER.PNG",  "gfx/scen3/Bubbla-vanster.png",       GL_RGBA, &GFX_BUBBLAVANSTER},
    {31, "GFX_B_BORTAOL.PNG",      "gfx/scen3/Bubbla-bortaol.png",       GL_RGBA, &BubbleTextures[0]},
    {32, "GFX_B_DEMODIE.PNG",      "gfx/scen3/Bubbla-demodie.png",       GL_RGBA, &BubbleTextures[1]},
    {33, "GFX_B_DIE.PNG",          "gfx/scen3/Bubbla-die.png",           GL_RGBA, &BubbleTextures[2]},
    {34, "GFX_B_DOG.PNG",          "gfx/scen3/Bubbla-dog.png",           GL_RGBA, &BubbleTextures[3]},
    {35, "GFX_B_DOG2.PNG",         "gfx/scen3/Bubbla-dog2.png",          GL_RGBA, &BubbleTextures[4]},
    {36, "GFX_B_DUNKEN.PNG",       "gfx/scen3/Bubbla-dunken.png",        GL_RGBA, &BubbleTextures[5]},
    {37, "GFX_B_DALIGT.PNG",       "gfx/scen3/Bubbla-daligt.png",        GL_RGBA, &BubbleTextures[6]},
    {38, "GFX_B_DODA.PNG",         "gfx/scen3/Bubbla-doda.png",          GL_RGBA, &BubbleTextures[7]},
    {39, "GFX_B_DORVI.PNG",        "gfx/scen3/Bubbla-dorvi.png",         GL_RGBA, &BubbleTextures[8]},
    {40, "GFX_B_DOTT.PNG",         "gfx/scen3/Bubbla-dott.png",          GL_RGBA, &BubbleTextures[9]},
    {41, "GFX_B_FUCKDOPE.PNG",     "gfx/scen3/Bubbla-fckdope.png",       GL_RGBA, &BubbleTextures[10]},
    {42, "GFX_B_FUCKTRUL.PNG",     "gfx/scen3/Bubbla-fcktrul.png",       GL_RGBA, &BubbleTextures[11]},
    {43, "GFX_B_FINGRAR.PNG",      "gfx/scen3/Bubbla-fingrar.png",       GL_RGBA, &BubbleTextures[12]},
    {44, "GFX_B_FRYSER.PNG",       "gfx/scen3/Bubbla-fryser.png",        GL_RGBA, &BubbleTextures[13]},
    {45, "GFX_B_FORNEDRANDE.PNG",  "gfx/scen3/Bubbla-fornedrande.png",   GL_RGBA, &BubbleTextures[14]},
    {46, "GFX_B_GRANBARR.PNG",     "gfx/scen3/Bubbla-granbarr.png",      GL_RGBA, &BubbleTextures[15]},
    {47, "GFX_B_KALLT.PNG",        "gfx/scen3/Bubbla-kallt.png",         GL_RGBA, &BubbleTextures[16]},
    {48, "GFX_B_KURWA.PNG",        "gfx/scen3/Bubbla-KURWA.png",         GL_RGBA, &BubbleTextures[17]},
    {49, "GFX_B_LAAAAAG.PNG",      "gfx/scen3/Bubbla-laaaaaag.png",      GL_RGBA, &BubbleTextures[18]},
    {50, "GFX_B_LADA.PNG",         "gfx/scen3/Bubbla-lada.png",          GL_RGBA, &BubbleTextures[19]},
    {51, "GFX_B_PORTVIN.PNG",      "gfx/scen3/Bubbla-portvin.png",       GL_RGBA, &BubbleTextures[20]},
    {52, "GFX_B_PSSCHHT.PNG",      "gfx/scen3/Bubbla-Pssschhhttt.png",   GL_RGBA, &BubbleTextures[21]},
    {53, "GFX_B_PUKE.PNG",         "gfx/scen3/Bubbla-puke.png",          GL_RGBA, &BubbleTextures[22]},
    {54, "GFX_B_STOL.PNG",         "gfx/scen3/Bubbla-stol.png",          GL_RGBA, &BubbleTextures[23]},
    {55, "GFX_B_SUGPARTY.PNG",     "gfx/scen3/Bubbla-sugparty.png",      GL_RGBA, &BubbleTextures[24]},
    {56, "GFX_B_TRAPPAN.PNG",      "gfx/scen3/Bubbla-trappan.png",       GL_RGBA, &BubbleTextures[25]},
    {57, "GFX_B_TYSTKVART.PNG",    "gfx/scen3/Bubbla-tystkvart.png",     GL_RGBA, &BubbleTextures[26]},
    {58, "GFX_B_UNTZ.PNG",         "gfx/scen3/Bubbla-Untz.png",          GL_RGBA, &BubbleTextures[27]},
    {59, "GFX_B_UTVARMER.PNG",     "gfx/scen3/Bubbla-utvarmer.png",      GL_RGBA, &BubbleTextures[28]},
    {60, "GFX_B_VODKA.PNG",        "gfx/scen3/Bubbla-vodka.png",         GL_RGBA, &BubbleTextures[29]},
    {61, "GFX_B_WTF.PNG",          "gfx/scen3/Bubbla-wtf.png",           GL_RGBA, &BubbleTextures[30]},
    {62, "GFX_B_FUCKTRUL.PNG",     "gfx/scen3/Bubbla-fcktrul.png",       GL_RGBA, &BubbleTextures[31]},
    {63, "GFX_SKRAP.PNG",          "gfx/scen3/skrap.png",                GL_RGBA, &GFX_SKRAP},
    {64, "GFX_TANDSTICKA.PNG",     "gfx/scen3/tandsticka.png",           GL_RGBA, &GFX_TANDSTICKA},
    {65, "GFX_ZOMBIE.PNG",         "gfx/scen3/Zombie.png",               GL_RGB,  &GFX_ZOMBIE},
    {66, "GFX_C_CODE.PNG",         "gfx/scen3/credz-code.png",           GL_RGBA, &CreditTextures[0]},
    {67, "GFX_C_ZABREL.PNG",       "gfx/scen3/credz-zabrel.png",         GL_RGBA, &CreditTextures[1]},
    {68, "GFX_C_ORVIK.PNG",        "gfx/scen3/credz-orvik.png",          GL_RGBA, &CreditTextures[2]},
    {69, "GFX_C_GFX.PNG",          "gfx/scen3/credz-gfx.png",            GL_RGBA, &CreditTextures[3]},
    {70, "GFX_C_TUMPEL.PNG",       "gfx/scen3/credz-tumpel.png",         GL_RGBA, &CreditTextures[4]},
    {71, "GFX_C_KWISTO.PNG",       "gfx/scen3/credz-kwisto.png",         GL_RGBA, &CreditTextures[5]},
    {72, "GFX_C_MUSIC.PNG",        "gfx/scen3/credz-music.png",          GL_RGBA, &CreditTextures[6]},
    {73, "GFX_C_RESEARCH.PNG",     "gfx/scen3/credz-research.png",       GL_RGBA, &CreditTextures[8]},
    {74, "GFX_C_DRABBE.PNG",       "gfx/scen3/credz-drabbe.png",         GL_RGBA, &CreditTextures[9]},
    {75, "GFX_C_FONT.PNG",         "gfx/scen3/credz-font.png",           GL_RGBA, &CreditTextures[10]},
    {76, "GFX_C_ULMOR.PNG",        "gfx/scen3/credz-ulmor.png",          GL_RGBA, &CreditTextures[11]},
    {77, "GFX_C_SMILIE.PNG",       "gfx/scen3/credz-;).png",             GL_RGBA, &CreditTextures[12]},
    {78, "MP3_MUSIK", nullptr, 0, nullptr},
};

constexpr int32_t CataloguePathStep = 25;
constexpr int32_t CatalogueMusicStep = 78;
