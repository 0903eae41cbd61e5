#include "assets/PNGTexture.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/resources/Resources.h"

// Where libpng's read callback takes its bytes from.
struct PngSource {
    const uint8_t* Data;
    size_t Size;      // bytes
    size_t Position;  // bytes consumed
};

static void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->Size - source->Position)
        png_error(png, "data end early");
    std::memcpy(out, source->Data + source->Position, count);
    source->Position += count;
}

// libpng's default handlers print to stderr; a failure is reported through the message box.
static void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

static void PngWarning(png_structp, png_const_charp)
{
}

static DecodeResult FailPNG(LoadMessage* message, const char* name)
{
    message->Text = std::string("Couldn't load PNG - \"") + name + "\"";
    message->Caption = "BMP Unit";
    return DecodeResult::Failed;
}

// Everything that holds memory across the decoder's longjmp lives here, created before the
// jump target, so that a jump never skips a destructor.
struct PngDecode {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    std::vector<png_bytep> Rows;
    bool OutOfMemory = false;
    uint64_t ImageDataBytes = 0;  // compressed bytes in the IDAT chunks present
};

// Deflate turns one byte into at most 1032 (a 258-byte match in two bits): compressed data
// fewer than this many times smaller than the picture cannot fill it.
constexpr uint64_t DeflateMaxRatio = 1032;

// The bytes of image data the chunks hold, counted by walking the chunk headers (a chunk cut
// short by the end of the data counts what is there).
static uint64_t PngImageDataBytes(const uint8_t* data, size_t size)
{
    uint64_t total = 0;
    size_t position = 8;  // past the signature
    while (size - position >= 8) {
        const uint64_t length = (uint64_t(data[position]) << 24) | (uint32_t(data[position + 1]) << 16) |
                                (uint32_t(data[position + 2]) << 8) | data[position + 3];
        const bool imageData = std::memcmp(data + position + 4, "IDAT", 4) == 0;
        const uint64_t present = std::min<uint64_t>(length, size - position - 8);
        if (imageData)
            total += present;
        if (present < length || size - position - 8 - present < 4)
            break;
        position += 8 + size_t(length) + 4;
    }
    return total;
}

// The libpng part of the decode; false on any decoder error. Kept free of objects with
// destructors so that the longjmp is well defined.
static bool RunPngDecoder(PngDecode& decode, PngSource& source, UploadBuffer* buffer, bool* supported)
{
    png_structp png = decode.Png;
    png_infop info = decode.Info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, ReadPngBytes);
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    png_read_info(png, info);
    // Refused before any pixel buffer exists: a picture beyond what a texture can be, and one
    // whose compressed data are too few to fill it.
    const uint64_t fileWidth = png_get_image_width(png, info);
    const uint64_t fileHeight = png_get_image_height(png, info);
    const uint64_t leastRawBytes = fileWidth * fileHeight * png_get_channels(png, info) * png_get_bit_depth(png, info) / 8;
    if (!PictureSizeAllowed(fileWidth, fileHeight) || decode.ImageDataBytes * DeflateMaxRatio < leastRawBytes)
        png_error(png, "picture too large or data too short");
    const int colourType = png_get_color_type(png, info);
    if (colourType != PNG_COLOR_TYPE_RGB_ALPHA && colourType != PNG_COLOR_TYPE_RGB) {
        *supported = false;
        return true;
    }
    *supported = true;
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const uint32_t width = png_get_image_width(png, info);
    const uint32_t height = png_get_image_height(png, info);
    const uint32_t bytesPerPixel = colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    const size_t rowBytes = size_t(width) * bytesPerPixel;
    if (png_get_rowbytes(png, info) != rowBytes)
        png_error(png, "unexpected row size");
    try {
        buffer->Pixels.resize(rowBytes * height);
        decode.Rows.resize(height);
    } catch (const std::bad_alloc&) {
        decode.OutOfMemory = true;
        return false;
    }
    // Decoder row 0 is the top; the upload wants the bottom row first.
    for (uint32_t y = 0; y < height; y++)
        decode.Rows[y] = buffer->Pixels.data() + size_t(height - 1 - y) * rowBytes;
    png_read_image(png, decode.Rows.data());
    buffer->Width = width;
    buffer->Height = height;
    buffer->Format = bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
    return true;
}

DecodeResult DecodePNGData(const uint8_t* data, size_t size, const char* name, UploadBuffer* buffer,
                           LoadMessage* message)
{
    ClearDecodeOutputs(buffer, message);
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return FailPNG(message, name);
    PngDecode decode;
    decode.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (decode.Png == nullptr)
        return FailPNG(message, name);
    decode.Info = png_create_info_struct(decode.Png);
    if (decode.Info == nullptr) {
        png_destroy_read_struct(&decode.Png, nullptr, nullptr);
        return FailPNG(message, name);
    }
    decode.ImageDataBytes = PngImageDataBytes(data, size);
    PngSource source{data, size, 0};
    bool supported = false;
    const bool ok = RunPngDecoder(decode, source, buffer, &supported);
    png_destroy_read_struct(&decode.Png, &decode.Info, nullptr);
    if (!ok) {
        *buffer = UploadBuffer{};
        return FailPNG(message, name);
    }
    if (!supported)
        return DecodeResult::NoTexture;
    return DecodeResult::Decoded;
}

DecodeResult DecodePNGPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message)
{
    if (fromResource) {
        ResourceBlock block{};
        FindResource(ResourceName(name).c_str(), &block);
        return DecodePNGData(block.Data, block.Size, name, buffer, message);
    }
    std::vector<uint8_t> bytes;
    ReadWholeFile(name, &bytes);
    return DecodePNGData(bytes.data(), bytes.size(), name, buffer, message);
}

bool LoadPNGTexture(const char* name, GLuint& texture, bool fromResource)
{
    UploadBuffer buffer;
    LoadMessage message;
    const DecodeResult result = DecodePNGPicture(name, fromResource, &buffer, &message);
    return FinishLoad(result, buffer, message, texture);
}

// The loaders by file extension: one row per picture format, read by every dispatch below.
struct PictureLoader {
    const char* Extension;  // upper case, with its dot
    PictureKind Kind;
    DecodeResult (*Decode)(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message);
    bool (*Load)(const char* name, GLuint& texture, bool fromResource);
};
constexpr PictureLoader PictureLoaders[] = {
    {".BMP", PictureKind::BMP, DecodeBMPPicture, LoadBMPTexture},
    {".JPG", PictureKind::JPG, DecodeJPGPicture, LoadJPGTexture},
    {".TGA", PictureKind::TGA, DecodeTGAPicture, LoadTGATexture},
    {".PNG", PictureKind::PNG, DecodePNGPicture, LoadPNGTexture},
};

// The row whose extension ends the name (any case); nullptr for none.
static const PictureLoader* PictureLoaderOf(const char* name)
{
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length < 4)
        return nullptr;
    char tail[5] = {};
    for (int i = 0; i < 4; i++)
        tail[i] = char(std::toupper(static_cast<unsigned char>(name[length - 4 + i])));
    for (const PictureLoader& loader : PictureLoaders)
        if (std::strcmp(tail, loader.Extension) == 0)
            return &loader;
    return nullptr;
}

PictureKind PictureKindOf(const char* name)
{
    const PictureLoader* loader = PictureLoaderOf(name);
    return loader != nullptr ? loader->Kind : PictureKind::None;
}

DecodeResult DecodePicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message)
{
    if (const PictureLoader* loader = PictureLoaderOf(name))
        return loader->Decode(name, fromResource, buffer, message);
    *buffer = UploadBuffer{};
    *message = LoadMessage{};
    return DecodeResult::NoTexture;
}

void LoadTexture(const char* name, GLuint& texture, bool fromResource)
{
    if (const PictureLoader* loader = PictureLoaderOf(name))
        loader->Load(name, texture, fromResource);
}
