/* Every data block of the presentation, linked into the executable read-only, from the one
   list in gfx/AssetList.h. File paths are relative to gfx/, which the build passes to the
   assembler with -I. A block res_NAME ends at res_NAME_end. */
#if defined(__wasm__)
/* WebAssembly objects know no section flags and want every data symbol typed and sized:
   each block gets a section of its own, its end a label of no size inside it. */
#define ASSET_BLOCK(NAME, FILE) \
        .section .rodata.res_##NAME,"",@ ; \
        .p2align 4 ; \
        .global res_##NAME, res_##NAME##_end ; \
        .type res_##NAME,@object ; \
        .type res_##NAME##_end,@object ; \
res_##NAME: ; \
        .incbin FILE ; \
        .size res_##NAME, . - res_##NAME ; \
res_##NAME##_end: ; \
        .size res_##NAME##_end, 0
#else
#define ASSET_BLOCK(NAME, FILE) \
        .balign 16 ; \
        .global res_##NAME, res_##NAME##_end ; \
res_##NAME: ; \
        .incbin FILE ; \
res_##NAME##_end:
#endif

#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART) ASSET_BLOCK(NAME, FILE)
#define ASSET_AGAIN(NAME, FILE, STORED, HELD)
#define ASSET_DATA(NAME, FILE) ASSET_BLOCK(NAME, FILE)
#define ASSET_EXTRA(NAME, FILE) ASSET_BLOCK(NAME, FILE)

#if defined(__wasm__)
#include "gfx/AssetList.h"
#else
        .section .rodata.varnoteskil_resources, "a"
#include "gfx/AssetList.h"

        .section .note.GNU-stack, "", @progbits
#endif
