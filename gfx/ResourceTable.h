#pragma once
// The table of the data blocks Resources.S links into the executable: one entry per block of
// gfx/AssetList.h, in its order. Data only; the resource store (platform/resources) looks
// blocks up in it.

struct ResourceEntry {
    const char* Name;
    const unsigned char* Begin;
    const unsigned char* End;
};

// Every block, in catalogue order (gfx/ResourceTable.cpp).
extern const ResourceEntry ResourceTable[];
extern const int ResourceCount;
