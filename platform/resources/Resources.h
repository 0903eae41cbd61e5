#pragma once
// The resource store: named, read-only data blocks linked into the executable (gfx/Resources.S).
// A block stays at one address, unchanged, for the program's whole life, so callers may keep
// pointers into it (the audio layer plays the soundtrack straight from its bytes).
#include <cstdint>

struct ResourceBlock {
    const unsigned char* Data;  // first byte; nullptr when not found
    uint32_t Size;              // bytes
};

// Looks a block up by its exact name. Returns false and a zeroed block when no block has it.
bool FindResource(const char* name, ResourceBlock* block);

// A source the tests control answers FindResource instead of the linked blocks (it may pass
// names on to FindLinkedResource); nullptr brings the linked blocks back.
using ResourceSource = bool (*)(const char* name, ResourceBlock* block);
void SetResourceSource(ResourceSource source);
// The lookup in the blocks linked into the executable, whatever source is set.
bool FindLinkedResource(const char* name, ResourceBlock* block);
