/* Every data block of the presentation, linked into the executable read-only, from the one
   list in gfx/AssetList.h. File paths are relative to gfx/, which the build passes to the
   assembler with -I. A block res_NAME ends at res_NAME_end. */
#define ASSET_BLOCK(NAME, FILE) \
        .balign 16 ; \
        .global res_##NAME, res_##NAME##_end ; \
res_##NAME: ; \
        .incbin FILE ; \
res_##NAME##_end:

#define ASSET_PICTURE(STEP, NAME, FILE, STORED, PX_W, PX_H, HELD, ART) ASSET_BLOCK(NAME, FILE)
#define ASSET_AGAIN(STEP, NAME, FILE, STORED, HELD)
#define ASSET_DATA(STEP, NAME, FILE) ASSET_BLOCK(NAME, FILE)
#define ASSET_EXTRA(NAME, FILE) ASSET_BLOCK(NAME, FILE)

        .section .rodata.varnoteskil_resources, "a"
#include "gfx/AssetList.h"

        .section .note.GNU-stack, "", @progbits
