// The names of the data blocks linked in by Resources.S, in the order of gfx/AssetList.h.
#include "gfx/ResourceTable.h"

#define ASSET_BLOCK(NAME) extern const unsigned char res_##NAME[], res_##NAME##_end[];
#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART) ASSET_BLOCK(NAME)
#define ASSET_AGAIN(NAME, FILE, STORED, HELD)
#define ASSET_DATA(NAME, FILE) ASSET_BLOCK(NAME)
#define ASSET_EXTRA(NAME, FILE) ASSET_BLOCK(NAME)
extern "C" {
#include "gfx/AssetList.h"
}
#undef ASSET_BLOCK

#define ASSET_BLOCK(NAME) {#NAME, res_##NAME, res_##NAME##_end},
const ResourceEntry ResourceTable[] = {
#include "gfx/AssetList.h"
};
const int ResourceCount = sizeof ResourceTable / sizeof ResourceTable[0];
#undef ASSET_BLOCK
#undef ASSET_PICTURE
#undef ASSET_AGAIN
#undef ASSET_DATA
#undef ASSET_EXTRA
