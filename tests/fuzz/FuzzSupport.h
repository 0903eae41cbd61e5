#pragma once
#include <cstddef>
#include <cstdint>

// The one data block the fuzz targets' lookup knows.
constexpr const char* FuzzBlockName = "FUZZ";
void SetFuzzBlock(const uint8_t* data, size_t size);

