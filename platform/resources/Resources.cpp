#include "platform/resources/Resources.h"

#include <cstring>

bool FindResource(const char* name, ResourceBlock* block)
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
