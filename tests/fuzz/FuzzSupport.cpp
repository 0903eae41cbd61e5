// What the fuzz targets link instead of the platform layer: the data-block lookup answers
// only for the block the target hands in, and messages are dropped (the decode halves return
// them; showing them is not under test).
#include "tests/fuzz/FuzzSupport.h"

#include <cstring>

#include "platform/resources/Resources.h"
#include "platform/system/Report.h"

static const unsigned char* FuzzBlockData = nullptr;
static uint32_t FuzzBlockSize = 0;

void SetFuzzBlock(const uint8_t* data, size_t size)
{
    FuzzBlockData = data;
    FuzzBlockSize = uint32_t(size);
}

bool FindResource(const char* name, ResourceBlock* block)
{
    block->Data = nullptr;
    block->Size = 0;
    if (name == nullptr || std::strcmp(name, FuzzBlockName) != 0)
        return false;
    block->Data = FuzzBlockData;
    block->Size = FuzzBlockSize;
    return true;
}

void ShowMessageBox(const char*, const char*)
{
}

void SetMessageSink(MessageSink)
{
}
