#pragma once
#include <cstddef>
#include <cstdint>

// The one data block the fuzz targets' lookup knows.
constexpr const char* FuzzBlockName = "FUZZ";
void SetFuzzBlock(const uint8_t* data, size_t size);

// Pictures declaring more pixels than this are skipped before decoding: their only effect
// would be one large allocation, which libFuzzer's memory limit reports as a crash.
constexpr uint64_t FuzzMaxPixels = 4096u * 4096u;
