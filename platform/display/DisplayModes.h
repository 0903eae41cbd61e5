#pragma once
// The display's modes, as the setup dialog and the demo window see them: enumeration of the
// primary display's modes, the mode test (does the display list exactly this mode?) and the
// current desktop mode. Bits are counted as Windows counts them: 32 for 8-bit channels with a
// padding byte (SDL's RGB888), 24 for packed 24-bit, 16 for 565, 15 for 555.
#include <cstdint>

struct DisplayModeRecord {
    uint32_t BitsPerPixel;        // bits per pixel
    uint32_t Width;         // pixels
    uint32_t Height;        // pixels
    uint32_t RefreshRate;  // Hz; 0 when the display does not say
};

// Mode number index of the primary display; false past the last one.
bool ListDisplayMode(int index, DisplayModeRecord* mode);

// The mode test: true when the primary display lists exactly this width, height, bits and
// refresh. The display does not change.
bool TestDisplayMode(const DisplayModeRecord& mode);
// True when TestDisplayMode accepts exactly the modes ListDisplayMode lists (the display
// itself, without a test source): a mode that is not listed can then never pass its test.
bool DisplayModeTestOnlyListed();

// The primary display's current mode.
bool GetCurrentDisplayMode(DisplayModeRecord* mode);

// A source that the tests control replaces the display in the three calls above; nullptr
// brings the real display back.
struct DisplayModeSource {
    bool (*List)(int index, DisplayModeRecord* mode);
    bool (*Test)(const DisplayModeRecord& mode);
    bool (*Current)(DisplayModeRecord* mode);
};
void SetDisplayModeSource(const DisplayModeSource* source);

// Bits per pixel of an SDL pixel format as Windows counts them (32 for RGB888 with its
// padding byte, 24 for packed RGB24, 16 for 565, 15 for 555).
uint32_t WindowsBitsOfFormat(uint32_t sdlFormat);

// Brings up the video side the mode queries need; false when no video driver can start.
bool DisplayModesAvailable();

