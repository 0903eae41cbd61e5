// varnoteskil-artgen: writes the presentation's artwork and soundtrack.
//   varnoteskil-artgen [--pictures] [--music] [--sheet FILE] OUTDIR
//   varnoteskil-artgen --icons DIR      only the desktop icons (desktop/icons in the tree)
// Without --pictures or --music it writes both. Two runs give byte-identical files. The contact
// sheet goes to OUTDIR/../docs/contact-sheet.png unless --sheet names another file.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artgen/DesktopIcons.h"
#include "tools/artgen/Music.h"
#include "tools/artgen/Pictures.h"

int main(int argc, char** argv)
{
    bool pictures = false;
    bool music = false;
    std::string outDir;
    std::string sheet;
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
        return WriteDesktopIcons(argv[2]) ? 0 : 1;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--pictures") == 0) {
            pictures = true;
        } else if (std::strcmp(argv[i], "--music") == 0) {
            music = true;
        } else if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
            sheet = argv[++i];
        } else if (argv[i][0] != '-' && outDir.empty()) {
            outDir = argv[i];
        } else {
            std::fprintf(stderr, "usage: varnoteskil-artgen [--pictures] [--music] [--sheet FILE] OUTDIR | --icons DIR\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: varnoteskil-artgen [--pictures] [--music] [--sheet FILE] OUTDIR | --icons DIR\n");
        return 2;
    }
    if (!pictures && !music)
        pictures = music = true;
    if (sheet.empty())
        sheet = outDir + "/../docs/contact-sheet.png";  // gfx/ and docs/ are siblings
    if (pictures && !WritePictures(outDir, sheet))
        return 1;
    if (music && !WriteSoundtrack(outDir))
        return 1;
    return 0;
}
