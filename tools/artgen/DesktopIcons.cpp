// The icons a desktop shows for the installed program (menu, launcher, software centre): the
// same drawing as the window icon "ICONEN", painted afresh at each size of the hicolor theme
// rather than scaled from the 48-pixel image, so the 256-pixel one stays sharp.
#include "tools/artgen/DesktopIcons.h"

#include "tools/artgen/PicturePainters.h"

#include <png.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

// The sizes installed under share/icons/hicolor/, in pixels.
constexpr int DesktopIconSizes[] = {16, 32, 48, 256};

// Writes the four icon files.
bool WriteDesktopIcons(const std::string& dir)
{
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "artgen: cannot create %s\n", dir.c_str());
        return false;
    }
    for (int size : DesktopIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!WritePng(dir + "/" + name, PaintPicture(size, size, size, size, PaintIcon), PNG_COLOR_TYPE_RGBA))
            return false;
    }
    return true;
}
