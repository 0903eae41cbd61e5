#pragma once
// The desktop's icons: the window icon's drawing at the sizes of the icon theme.
#include <string>

// Writes dir/16x16.png, 32x32.png, 48x48.png and 256x256.png (RGBA). False on failure.
bool WriteDesktopIcons(const std::string& dir);
