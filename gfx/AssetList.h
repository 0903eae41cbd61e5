/* The presentation's data blocks, written once: every consumer defines the row macros it needs,
   includes this file and undefines them. It is read by the assembler (gfx/Resources.S, which
   links the files into the executable), by C++ (gfx/ResourceTable.cpp, the block names; the
   catalogue in assets/Catalogue.h; the artwork generator tools/artgen) and by
   tests/artwork/check_pictures.py. C comments only: the assembler's preprocessor reads it too.

   Catalogue rows, in loading order: a row's place in the list is its loading step (the first
   row is step 1), and the number of rows is the number of steps.
     ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART)
         a picture block: FILE under gfx/, STORED as PNG_RGBA (colour type 6, uploaded as
         GL_RGBA), PNG_RGB (colour type 2, GL_RGB) or JPEG (three components, GL_RGBA);
         PX_W x PX_H pixels; HELD is OWN (a texture variable named after the block) or
         SLOT(ARRAY, INDEX); the pictures record (assets/Pictures.h) has a field for every
         OWN block and each ARRAY as long as its highest INDEX needs; ART(UNITS_W, UNITS_H,
         PAINTER) is how the artwork generator paints it: the canvas units it is shown in and
         its painter
     ASSET_AGAIN(NAME, FILE, STORED, HELD)
         an earlier picture's block loaded a second time into another texture
     ASSET_DATA(NAME, FILE)
         a block that is no picture; its step only advances the loading bar
   Blocks outside the catalogue:
     ASSET_EXTRA(NAME, FILE)                                                                   */

ASSET_PICTURE(GFX_DAGBAKGRUND,   "scen3/Dagbakgrund.png",        PNG_RGB,  1024, 1024, OWN,                      ART(800, 600, PaintDaySky))
ASSET_PICTURE(GFX_NATTBAKGRUND,  "scen3/Nattbakgrund.png",       PNG_RGB,  1024, 1024, OWN,                      ART(800, 600, PaintNightSky))
ASSET_PICTURE(GFX_FONT,          "scen0/font.png",               PNG_RGBA, 1024, 1024, OWN,                      ART(1024, 1024, PaintFont))
ASSET_PICTURE(GFX_BAKGRUNDS0,    "scen0/bakgrund.png",           PNG_RGBA, 1024, 1024, OWN,                      ART(800, 600, PaintYard))
ASSET_PICTURE(GFX_TUNNA,         "scen0/Tunna.png",              PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, PaintBarrel))
ASSET_PICTURE(GFX_SOL,           "scen0/Sol.png",                PNG_RGBA, 256,  256,  OWN,                      ART(256, 256, PaintSun))
ASSET_PICTURE(GFX_MANE,          "scen0/Mane.png",               PNG_RGBA, 256,  256,  OWN,                      ART(112, 112, PaintMoon))
ASSET_PICTURE(GFX_STJARNA,       "scen0/Stjarna.png",            PNG_RGBA, 64,   64,   OWN,                      ART(56, 56, PaintStar))
ASSET_PICTURE(GFX_TUNNAROK1,     "scen0/Tunna-rok1.png",         PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, Smoke(0)))
ASSET_PICTURE(GFX_TUNNAROK2,     "scen0/Tunna-rok2.png",         PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, Smoke(1)))
ASSET_PICTURE(GFX_TUNNAROK3,     "scen0/Tunna-rok3.png",         PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, Smoke(2)))
ASSET_PICTURE(GFX_TUNNAELD1,     "scen0/Tunna-eld1.png",         PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, Flames(0)))
ASSET_PICTURE(GFX_TUNNAELD2,     "scen0/Tunna-eld2.png",         PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, Flames(1)))
ASSET_PICTURE(GFX_TUNNAELD3,     "scen0/Tunna-eld3.png",         PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, Flames(2)))
ASSET_PICTURE(GFX_TUNNAELD4,     "scen0/Tunna-eld4.png",         PNG_RGBA, 128,  128,  OWN,                      ART(128, 128, Flames(3)))
ASSET_PICTURE(GFX_BOOMBOX1,      "scen0/Boombox_1.png",          PNG_RGBA, 256,  256,  OWN,                      ART(256, 128, Boombox(0)))
ASSET_PICTURE(GFX_BOOMBOX2,      "scen0/Boombox_2.png",          PNG_RGBA, 256,  256,  OWN,                      ART(256, 128, Boombox(1)))
ASSET_PICTURE(GFX_BOOMBOX3,      "scen0/Boombox_3.png",          PNG_RGBA, 256,  256,  OWN,                      ART(256, 128, Boombox(2)))
ASSET_PICTURE(GFX_FAGLAR,        "scen1/Faglar.jpg",             JPEG,     1024, 512,  OWN,                      ART(800, 480, PaintBirdsTitle))
ASSET_PICTURE(GFX_BAKGRUNDS2,    "scen2/bakgrund.png",           PNG_RGBA, 1024, 1024, OWN,                      ART(2400, 600, PaintHillsStrip))
ASSET_PICTURE(GFX_BIL,           "scen2/Bil.png",                PNG_RGBA, 256,  256,  SLOT(CarTextures, 0),     ART(128, 128, Car(CarNoseDown)))
ASSET_PICTURE(GFX_BIL2,          "scen2/Bil2.png",               PNG_RGBA, 256,  256,  SLOT(CarTextures, 1),     ART(128, 128, Car(CarLevel)))
ASSET_PICTURE(GFX_BIL3,          "scen2/Bil3.png",               PNG_RGBA, 256,  256,  SLOT(CarTextures, 2),     ART(128, 128, Car(CarNoseUp)))
ASSET_PICTURE(GFX_OKENBUSKE,     "scen2/okenbuske.png",          PNG_RGBA, 256,  256,  OWN,                      ART(64, 64, PaintTumbleweed))
ASSET_DATA(   SMART_BILBANA,     "Smart_bilbana.pth")
ASSET_PICTURE(GFX_INFOTEXT,      "scen3/Infotext.png",           PNG_RGBA, 1024, 1024, OWN,                      ART(800, 600, PaintInfoCard))
ASSET_PICTURE(GFX_DEMODIE,       "scen3/Demodie.png",            PNG_RGBA, 1024, 1024, OWN,                      ART(800, 600, PaintDemoDieCard))
ASSET_PICTURE(GFX_GREETINGS,     "scen3/Greetings.png",          PNG_RGBA, 1024, 1024, OWN,                      ART(800, 600, PaintGreetingsCard))
ASSET_PICTURE(GFX_BUBBLAHOGER,   "scen3/Bubbla-hoger.png",       PNG_RGBA, 256,  256,  OWN,                      ART(96, 85, Bubble(true)))
ASSET_PICTURE(GFX_BUBBLAVANSTER, "scen3/Bubbla-vanster.png",     PNG_RGBA, 256,  256,  OWN,                      ART(96, 75, Bubble(false)))
ASSET_PICTURE(GFX_B_BORTAOL,     "scen3/Bubbla-bortaol.png",     PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 0),  ART(96, 80, Remark("WHERE'S\nMY BEER?!")))
ASSET_PICTURE(GFX_B_DEMODIE,     "scen3/Bubbla-demodie.png",     PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 1),  ART(96, 80, Remark("DEMO\nOR DIE!")))
ASSET_PICTURE(GFX_B_DIE,         "scen3/Bubbla-die.png",         PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 2),  ART(96, 80, Remark("DIE!!!")))
ASSET_PICTURE(GFX_B_DOG,         "scen3/Bubbla-dog.png",         PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 3),  ART(96, 80, Remark("WOOF\nWOOF!")))
ASSET_PICTURE(GFX_B_DOG2,        "scen3/Bubbla-dog2.png",        PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 4),  ART(96, 80, Remark("GRRRR...")))
ASSET_PICTURE(GFX_B_DUNKEN,      "scen3/Bubbla-dunken.png",      PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 5),  ART(96, 80, Remark("DUNK DUNK\nDUNK!")))
ASSET_PICTURE(GFX_B_DALIGT,      "scen3/Bubbla-daligt.png",      PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 6),  ART(96, 80, Remark("DÅLIGT!")))
ASSET_PICTURE(GFX_B_DODA,        "scen3/Bubbla-doda.png",        PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 7),  ART(96, 80, Remark("DÖDA\nDÖDA!")))
ASSET_PICTURE(GFX_B_DORVI,       "scen3/Bubbla-dorvi.png",       PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 8),  ART(96, 80, Remark("DÖR VI\nNU?!")))
ASSET_PICTURE(GFX_B_DOTT,        "scen3/Bubbla-dott.png",        PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 9),  ART(96, 80, Remark("DÖTT\nHÄR!")))
ASSET_PICTURE(GFX_B_FUCKDOPE,    "scen3/Bubbla-fckdope.png",     PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 10), ART(96, 80, Remark("#@%&!\nDOPE!")))
ASSET_PICTURE(GFX_B_FUCKTRUL,    "scen3/Bubbla-fcktrul.png",     PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 11), ART(96, 80, Remark("#@%&!\nTRULT!")))
ASSET_PICTURE(GFX_B_FINGRAR,     "scen3/Bubbla-fingrar.png",     PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 12), ART(96, 80, Remark("MINA\nFINGRAR!")))
ASSET_PICTURE(GFX_B_FRYSER,      "scen3/Bubbla-fryser.png",      PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 13), ART(96, 80, Remark("JAG\nFRYSER!")))
ASSET_PICTURE(GFX_B_FORNEDRANDE, "scen3/Bubbla-fornedrande.png", PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 14), ART(96, 80, Remark("FÖRNED-\nRANDE!")))
ASSET_PICTURE(GFX_B_GRANBARR,    "scen3/Bubbla-granbarr.png",    PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 15), ART(96, 80, Remark("GRANBARR\nI ÖLET!")))
ASSET_PICTURE(GFX_B_KALLT,       "scen3/Bubbla-kallt.png",       PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 16), ART(96, 80, Remark("KALLT!!")))
ASSET_PICTURE(GFX_B_KURWA,       "scen3/Bubbla-KURWA.png",       PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 17), ART(96, 80, Remark("K#@%A!")))
ASSET_PICTURE(GFX_B_LAAAAAG,     "scen3/Bubbla-laaaaaag.png",    PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 18), ART(96, 80, Remark("LAAAAAG!")))
ASSET_PICTURE(GFX_B_LADA,        "scen3/Bubbla-lada.png",        PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 19), ART(96, 80, Remark("VROOM\nLADA!")))
ASSET_PICTURE(GFX_B_PORTVIN,     "scen3/Bubbla-portvin.png",     PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 20), ART(96, 80, Remark("PORTVIN!")))
ASSET_PICTURE(GFX_B_PSSCHHT,     "scen3/Bubbla-Pssschhhttt.png", PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 21), ART(96, 80, Remark("PSSSCH-\nHHTTT!")))
ASSET_PICTURE(GFX_B_PUKE,        "scen3/Bubbla-puke.png",        PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 22), ART(96, 80, Remark("BLÄÄÄ!")))
ASSET_PICTURE(GFX_B_STOL,        "scen3/Bubbla-stol.png",        PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 23), ART(96, 80, Remark("VEM TOG\nMIN STOL?")))
ASSET_PICTURE(GFX_B_SUGPARTY,    "scen3/Bubbla-sugparty.png",    PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 24), ART(96, 80, Remark("SEGT\nPARTY!")))
ASSET_PICTURE(GFX_B_TRAPPAN,     "scen3/Bubbla-trappan.png",     PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 25), ART(96, 80, Remark("AJ!\nTRAPPAN!")))
ASSET_PICTURE(GFX_B_TYSTKVART,   "scen3/Bubbla-tystkvart.png",   PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 26), ART(96, 80, Remark("TYST\nKVART!")))
ASSET_PICTURE(GFX_B_UNTZ,        "scen3/Bubbla-Untz.png",        PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 27), ART(96, 80, Remark("UNTZ\nUNTZ!")))
ASSET_PICTURE(GFX_B_UTVARMER,    "scen3/Bubbla-utvarmer.png",    PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 28), ART(96, 80, Remark("UTE-\nVÄRMARE!")))
ASSET_PICTURE(GFX_B_VODKA,       "scen3/Bubbla-vodka.png",       PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 29), ART(96, 80, Remark("VODKA!")))
ASSET_PICTURE(GFX_B_WTF,         "scen3/Bubbla-wtf.png",         PNG_RGBA, 256,  256,  SLOT(BubbleTextures, 30), ART(96, 80, Remark("WTF?!")))
ASSET_AGAIN(  GFX_B_FUCKTRUL,    "scen3/Bubbla-fcktrul.png",     PNG_RGBA, SLOT(BubbleTextures, 31))
ASSET_PICTURE(GFX_SKRAP,         "scen3/skrap.png",              PNG_RGBA, 256,  256,  OWN,                      ART(128, 128, PaintLitter))
ASSET_PICTURE(GFX_TANDSTICKA,    "scen3/tandsticka.png",         PNG_RGBA, 32,   32,   OWN,                      ART(32, 32, PaintMatch))
ASSET_PICTURE(GFX_ZOMBIE,        "scen3/Zombie.png",             PNG_RGB,  1024, 1024, OWN,                      ART(800, 600, PaintZombie))
ASSET_PICTURE(GFX_C_CODE,        "scen3/credz-code.png",         PNG_RGBA, 128,  64,   SLOT(CreditTextures, 0),  ART(128, 64, Credit("CODE")))
ASSET_PICTURE(GFX_C_ZABREL,      "scen3/credz-zabrel.png",       PNG_RGBA, 128,  64,   SLOT(CreditTextures, 1),  ART(128, 64, Credit("ZABREL")))
ASSET_PICTURE(GFX_C_ORVIK,       "scen3/credz-orvik.png",        PNG_RGBA, 128,  64,   SLOT(CreditTextures, 2),  ART(128, 64, Credit("ORVIK")))
ASSET_PICTURE(GFX_C_GFX,         "scen3/credz-gfx.png",          PNG_RGBA, 128,  64,   SLOT(CreditTextures, 3),  ART(128, 64, Credit("GFX")))
ASSET_PICTURE(GFX_C_TUMPEL,      "scen3/credz-tumpel.png",       PNG_RGBA, 128,  64,   SLOT(CreditTextures, 4),  ART(128, 64, Credit("TUMPEL")))
ASSET_PICTURE(GFX_C_KWISTO,      "scen3/credz-kwisto.png",       PNG_RGBA, 128,  64,   SLOT(CreditTextures, 5),  ART(128, 64, Credit("KWISTO")))
ASSET_PICTURE(GFX_C_MUSIC,       "scen3/credz-music.png",        PNG_RGBA, 128,  64,   SLOT(CreditTextures, 6),  ART(128, 64, Credit("MUSIC")))
ASSET_PICTURE(GFX_C_RESEARCH,    "scen3/credz-research.png",     PNG_RGBA, 128,  64,   SLOT(CreditTextures, 8),  ART(128, 64, Credit("RESEARCH")))
ASSET_PICTURE(GFX_C_DRABBE,      "scen3/credz-drabbe.png",       PNG_RGBA, 128,  64,   SLOT(CreditTextures, 9),  ART(128, 64, Credit("DRABBE")))
ASSET_PICTURE(GFX_C_FONT,        "scen3/credz-font.png",         PNG_RGBA, 128,  64,   SLOT(CreditTextures, 10), ART(128, 64, Credit("FONT")))
ASSET_PICTURE(GFX_C_ULMOR,       "scen3/credz-ulmor.png",        PNG_RGBA, 128,  64,   SLOT(CreditTextures, 11), ART(128, 64, Credit("ULMOR")))
ASSET_PICTURE(GFX_C_SMILIE,      "scen3/credz-;).png",           PNG_RGBA, 128,  64,   SLOT(CreditTextures, 12), ART(128, 64, PaintSmileyCredit))
ASSET_DATA(   MP3_MUSIK,         "Musik.mp3")

ASSET_EXTRA(ICONEN,      "Iconen.ico")
ASSET_EXTRA(SETUP_IMAGE, "Setup.png")
