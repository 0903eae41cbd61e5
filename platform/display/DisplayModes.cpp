// Placeholder until the display layer is written: a display with no modes.
#include "platform/display/DisplayModes.h"

static const DisplayModeSource* ActiveSource = nullptr;

void SetDisplayModeSource(const DisplayModeSource* source)
{
    ActiveSource = source;
}

bool EnumDisplayMode(int index, DisplayModeRecord* mode)
{
    return ActiveSource != nullptr && ActiveSource->Enum(index, mode);
}

bool TestDisplayMode(const DisplayModeRecord& mode)
{
    return ActiveSource != nullptr && ActiveSource->Test(mode);
}

bool GetCurrentDisplayMode(DisplayModeRecord* mode)
{
    return ActiveSource != nullptr && ActiveSource->Current(mode);
}
