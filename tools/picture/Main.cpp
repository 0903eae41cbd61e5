// varnoteskil-picture [--help] [--] FILE...: checks pictures before they go into gfx/. Each file is decoded
// by the presentation's own loaders in file mode (no window, no OpenGL) and gets one line:
//   NAME WIDTH HEIGHT GL_RGB|GL_RGBA CRC32      the upload buffer the texture would be made from
//   NAME: CAPTION: TEXT                         the message box the loader would show
//   NAME: no texture made (...)                 a PNG of another colour type, or an unknown extension
// Exit status 0 when every file gave a texture, 1 otherwise.
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "assets/PNGTexture.h"

// Decodes one file and prints its line; true when a texture would be made.
static bool CheckPicture(const char* path)
{
    UploadBuffer buffer;
    LoadMessage message;
    const DecodeResult result = DecodePicture(path, false, &buffer, &message);
    if (result == DecodeResult::Failed) {
        std::printf("%s: %s: %s\n", path, message.Caption.c_str(), message.Text.c_str());
        return false;
    }
    if (result == DecodeResult::NoTexture) {
        if (PictureKindOf(path) == PictureKind::PNG)
            std::printf("%s: no texture made (PNG colour type is neither 2 nor 6)\n", path);
        else
            std::printf("%s: no texture made (the name ends in none of .bmp .jpg .tga .png)\n", path);
        return false;
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; feed large buffers in pieces.
    const uint8_t* p = buffer.Pixels.data();
    size_t left = buffer.Pixels.size();
    while (left > 0) {
        const uInt piece = left > (1u << 30) ? (1u << 30) : uInt(left);
        crc = crc32(crc, p, piece);
        p += piece;
        left -= piece;
    }
    std::printf("%s %u %u %s %08lx\n", path, buffer.Width, buffer.Height,
                buffer.Format == GL_RGBA ? "GL_RGBA" : "GL_RGB", crc);
    return true;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 1;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::printf("usage: %s [--] FILE...\n"
                    "Decodes each picture as the presentation would and prints one line for it: its size,\n"
                    "texture format and CRC-32, or the loader's message. Status 0 when every file gave a\n"
                    "texture. A name that starts with a dash goes after --.\n", argv[0]);
        if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
            return 0;
        std::fprintf(stderr, "varnoteskil-picture: write error: %s\n", std::strerror(errno));
        return 1;
    }
    bool allLoaded = true;
    const int first = std::strcmp(argv[1], "--") == 0 ? 2 : 1;
    for (int i = first; i < argc; i++)
        allLoaded = CheckPicture(argv[i]) && allLoaded;
    return allLoaded ? 0 : 1;
}
