// The resource store: a lookup by name in the table of linked blocks, or in a source the
// tests set.
#include "platform/resources/Resources.h"

#include "gfx/ResourceTable.h"

#include <cstring>

// Set only by tests, before the lookups they control; nullptr: the linked blocks.
static ResourceSource ActiveSource = nullptr;

// Replaces the linked blocks with a source the tests control; nullptr brings them back.
void SetResourceSource(ResourceSource source)
{
    ActiveSource = source;
}

// Looks a block up in the table linked into the executable.
bool FindLinkedResource(const char* name, ResourceBlock* block)
{
    block->Data = nullptr;
    block->Size = 0;
    if (name == nullptr)
        return false;
    for (int i = 0; i < ResourceCount; i++) {
        if (std::strcmp(ResourceTable[i].Name, name) == 0) {
            block->Data = ResourceTable[i].Begin;
            block->Size = static_cast<uint32_t>(ResourceTable[i].End - ResourceTable[i].Begin);
            return true;
        }
    }
    return false;
}

// Looks a block up by its exact name, in the source a test set or else in the linked table.
bool FindResource(const char* name, ResourceBlock* block)
{
    if (ActiveSource != nullptr) {
        block->Data = nullptr;
        block->Size = 0;
        return ActiveSource(name, block);
    }
    return FindLinkedResource(name, block);
}
