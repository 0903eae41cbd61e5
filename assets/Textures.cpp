#include "assets/Textures.h"

#include <turbojpeg.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/resources/Resources.h"
#include "platform/system/Report.h"

std::string ResourceName(const char* name)
{
    std::string whole = name != nullptr ? name : "";
    return whole.substr(0, whole.find('.'));
}

GLuint CreateTexture(uint16_t width, uint16_t height, uint16_t format, const void* pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // With the default alignment of 4, OpenGL would read every row of a 3-byte picture whose
    // width is not a multiple of 4 as if it were padded, and run off the end of the buffer.
    const uint32_t bytesPerPixel = format == GL_RGBA ? 4 : 3;
    const bool unaligned = (uint32_t(width) * bytesPerPixel) % 4 != 0;
    GLint savedAlignment = 4;
    if (unaligned) {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    // Three components are kept with an opaque alpha, as four: the same pixels under the modulate
    // environment (the alpha is the colour's either way), the same memory in the driver (which
    // pads three bytes to four), and one kind of texture fewer to build ways of drawing for
    // (Mesa's software renderer compiles each draw state anew for each texture format). WebGL
    // takes only a format the pixels have.
#ifdef __EMSCRIPTEN__
    const GLint kept = format == GL_RGBA ? GL_RGBA : GL_RGB;
#else
    const GLint kept = GL_RGBA;
#endif
    if (format == GL_RGBA)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, kept, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    if (unaligned)
        glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    return texture;
}

bool PictureSizeAllowed(uint64_t width, uint64_t height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes, bool* opened)
{
    bytes->clear();
    if (opened != nullptr)
        *opened = false;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return false;
    if (opened != nullptr)
        *opened = true;
    struct stat status {};
    bool ok = fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
              uint64_t(status.st_size) <= MaxPictureFileBytes;
    try {
        if (ok)
            bytes->reserve(size_t(status.st_size));
        uint8_t chunk[65536];
        while (ok) {
            const ssize_t got = read(file, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            // A file that grows while it is read is held to the same limit.
            ok = bytes->size() + size_t(got) <= MaxPictureFileBytes;
            if (ok)
                bytes->insert(bytes->end(), chunk, chunk + got);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    close(file);
    if (!ok) {
        bytes->clear();
        bytes->shrink_to_fit();
    }
    return ok;
}

bool FinishLoad(DecodeResult result, const UploadBuffer& buffer, const LoadMessage& message, GLuint& texture)
{
    if (result == DecodeResult::Failed) {
        ShowMessageBox(message.Text.c_str(), message.Caption.c_str());
        return false;
    }
    if (result == DecodeResult::NoTexture)
        return true;
    texture = CreateTexture(uint16_t(buffer.Width), uint16_t(buffer.Height), uint16_t(buffer.Format),
                            buffer.Pixels.data());
    return true;
}

// Fills the message and returns Failed, so every failure path is one line.
static DecodeResult Fail(LoadMessage* message, std::string text, const char* caption)
{
    message->Text = std::move(text);
    message->Caption = caption;
    return DecodeResult::Failed;
}

// Empties both outputs, so a failed decode never leaves a half picture behind.
void ClearDecodeOutputs(UploadBuffer* buffer, LoadMessage* message)
{
    buffer->Width = 0;
    buffer->Height = 0;
    buffer->Format = 0;
    buffer->Pixels.clear();
    message->Text.clear();
    message->Caption.clear();
}

// A format's decode half over bytes in memory (DecodeBMPData and its kin).
using DecodeDataHalf = DecodeResult (*)(const uint8_t* data, size_t size, const char* name, bool fromResource,
                                        UploadBuffer* buffer, LoadMessage* message);

// What a format says when its source cannot be had; each format words these its own way.
struct SourceFailures {
    const char* MissingResourceCaption;                             // caption of "File not found in resource - "
    DecodeResult (*NotOpened)(LoadMessage* message, const char* name);  // file mode: the path does not open
    DecodeResult (*NotRead)(LoadMessage* message, const char* name);    // file mode: opened, not read whole
};

// Opens the source (the data block named ResourceName(name), or the file at the path name) and
// hands its bytes to the format's decode half.
static DecodeResult OpenAndDecode(const char* name, bool fromResource, DecodeDataHalf decode,
                                  const SourceFailures& failures, UploadBuffer* buffer, LoadMessage* message)
{
    ClearDecodeOutputs(buffer, message);
    if (fromResource) {
        ResourceBlock block{};
        if (!FindResource(ResourceName(name).c_str(), &block))
            return Fail(message, std::string("File not found in resource - ") + name, failures.MissingResourceCaption);
        return decode(block.Data, block.Size, name, true, buffer, message);
    }
    std::vector<uint8_t> bytes;
    bool opened = false;
    if (!ReadWholeFile(name, &bytes, &opened))
        return opened ? failures.NotRead(message, name) : failures.NotOpened(message, name);
    return decode(bytes.data(), bytes.size(), name, false, buffer, message);
}

static uint16_t ReadU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

static uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

/*
 * BMP
 */

// The BMP loader's message for data that end too early or describe no usable picture. In file
// mode the palette has a text of its own; everything else is a bitmap-data failure.
static DecodeResult FailBMPRead(LoadMessage* message, const char* name, bool fromResource, bool palette)
{
    if (fromResource)
        return Fail(message, std::string("Unable to read from resource - ") + name, "BMP Unit");
    return Fail(message, palette ? "Error reading palette" : "Error reading bitmap data", "BMP Unit");
}

// What the BMP loader does not decode: another depth, any compression, a header other than a
// Windows info header. Refused rather than shown as wrong pixels.
static DecodeResult FailBMPKind(LoadMessage* message, const char* name)
{
    return Fail(message, std::string("Couldn't load \"") + name + "\". Only uncompressed 24 bit BMP files supported.",
                "BMP Unit");
}

DecodeResult DecodeBMPData(const uint8_t* data, size_t size, const char* name, bool fromResource,
                           UploadBuffer* buffer, LoadMessage* message)
{
    ClearDecodeOutputs(buffer, message);
    constexpr size_t fileHeaderBytes = 14;
    constexpr size_t infoHeaderBytes = 40;  // the fields read; V4 and V5 headers extend this one
    constexpr uint32_t uncompressed = 0;    // BI_RGB
    if (data == nullptr || size < fileHeaderBytes + infoHeaderBytes)
        return FailBMPRead(message, name, fromResource, false);
    const uint32_t pixelOffset = ReadU32(data + 10);
    const uint8_t* info = data + fileHeaderBytes;
    const uint32_t headerSize = ReadU32(info);
    const int32_t width = int32_t(ReadU32(info + 4));
    const int32_t height = int32_t(ReadU32(info + 8));
    const uint16_t bitCount = ReadU16(info + 14);
    const uint32_t compression = ReadU32(info + 16);
    const uint32_t sizeImage = ReadU32(info + 20);
    const uint32_t clrUsed = ReadU32(info + 32);
    // The 12-byte OS/2 header places its fields elsewhere; its bytes read as these would lie.
    if (data[0] != 'B' || data[1] != 'M' || headerSize < infoHeaderBytes || bitCount != 24 ||
        compression != uncompressed)
        return FailBMPKind(message, name);
    if (headerSize > size - fileHeaderBytes)
        return FailBMPRead(message, name, fromResource, false);
    size_t position = fileHeaderBytes + headerSize;

    const uint64_t paletteBytes = uint64_t(clrUsed) * 4;
    if (paletteBytes > size - position)
        return FailBMPRead(message, name, fromResource, true);
    position += size_t(paletteBytes);
    // The file header says where the pixels start (0, from some old writers: right after the
    // colour table). An offset inside the headers or past the end is a broken file.
    if (pixelOffset != 0) {
        if (pixelOffset < fileHeaderBytes + headerSize || pixelOffset > size)
            return FailBMPRead(message, name, fromResource, false);
        position = pixelOffset;
    }

    // Negative heights (top-down rows), empty pictures and pictures beyond what a texture can
    // be have no upload to make.
    if (width <= 0 || height <= 0 || !PictureSizeAllowed(uint64_t(width), uint64_t(height)))
        return FailBMPRead(message, name, fromResource, false);

    // Rows are padded to whole 32-bit words; a size of 0 means exactly that padded size.
    const uint64_t rowBytes = uint64_t(width) * 3;
    const uint64_t paddedRowBytes = (rowBytes + 3) & ~uint64_t(3);
    const uint64_t pixelBytes = sizeImage != 0 ? sizeImage : paddedRowBytes * uint64_t(height);
    if (pixelBytes > size - position)
        return FailBMPRead(message, name, fromResource, false);
    // Data holding whole padded rows are read row by row; data of unpadded rows (what some
    // writers produce) are read as one run.
    uint64_t stride = 0;
    if (pixelBytes >= paddedRowBytes * uint64_t(height))
        stride = paddedRowBytes;
    else if (pixelBytes >= rowBytes * uint64_t(height))
        stride = rowBytes;
    else
        return FailBMPRead(message, name, fromResource, false);

    try {
        buffer->Pixels.resize(size_t(rowBytes * uint64_t(height)));
    } catch (const std::bad_alloc&) {
        return FailBMPRead(message, name, fromResource, false);
    }
    const uint8_t* source = data + position;
    uint8_t* out = buffer->Pixels.data();
    for (int32_t row = 0; row < height; row++) {
        const uint8_t* in = source + uint64_t(row) * stride;
        for (int32_t x = 0; x < width; x++, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    buffer->Width = uint32_t(width);
    buffer->Height = uint32_t(height);
    buffer->Format = GL_RGB;
    return DecodeResult::Decoded;
}

DecodeResult DecodeBMPPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message)
{
    static constexpr SourceFailures failures = {
        "BMP Texture",
        [](LoadMessage* m, const char* n) { return Fail(m, std::string("Error opening ") + n, "BMP Unit"); },
        [](LoadMessage* m, const char* n) { return FailBMPRead(m, n, false, false); },
    };
    return OpenAndDecode(name, fromResource, DecodeBMPData, failures, buffer, message);
}

bool LoadBMPTexture(const char* name, GLuint& texture, bool fromResource)
{
    UploadBuffer buffer;
    LoadMessage message;
    const DecodeResult result = DecodeBMPPicture(name, fromResource, &buffer, &message);
    return FinishLoad(result, buffer, message, texture);
}

/*
 * JPEG
 */

static DecodeResult FailJPG(LoadMessage* message, const char* name, bool fromResource)
{
    const char* text = fromResource ? "Couldn't load JPG Resource - \"" : "Couldn't load JPG - \"";
    return Fail(message, std::string(text) + name + "\"", "BMP Unit");
}

// True when the frame header (SOF9 to SOF15) says the scans are arithmetic-coded. Walks the
// marker segments up to the first scan; false when there is no such frame header before it.
static bool JpegIsArithmeticCoded(const uint8_t* data, size_t size)
{
    size_t position = 2;  // past SOI
    while (position + 4 <= size) {
        if (data[position] != 0xFF)
            return false;
        const uint8_t marker = data[position + 1];
        if (marker == 0xFF) {  // fill byte
            position++;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length field
            position += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)  // the first scan, or the end
            return false;
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader)
            return marker >= 0xC9;
        position += 2 + size_t((data[position + 2] << 8) | data[position + 3]);
    }
    return false;
}

DecodeResult DecodeJPGData(const uint8_t* data, size_t size, const char* name, bool fromResource,
                           UploadBuffer* buffer, LoadMessage* message)
{
    ClearDecodeOutputs(buffer, message);
    if (data == nullptr || size == 0)
        return FailJPG(message, name, fromResource);
    tjhandle decoder = tjInitDecompress();
    if (decoder == nullptr)
        return FailJPG(message, name, fromResource);
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    // TurboJPEG wants a non-const pointer but only reads through it.
    unsigned char* jpeg = const_cast<unsigned char*>(data);
    bool ok = tjDecompressHeader3(decoder, jpeg, (unsigned long)size, &width, &height, &subsampling,
                                  &colourspace) == 0 &&
              width > 0 && height > 0 && PictureSizeAllowed(uint64_t(width), uint64_t(height));
    // TurboJPEG only takes pictures whose first component is at full resolution, and a
    // Huffman-coded scan spends at least one bit on each of its 8 x 8 blocks: data with fewer
    // bits cannot fill the picture and are refused before its buffer exists. (Arithmetic coding
    // has no such floor; the size limit bounds those.)
    if (ok && !JpegIsArithmeticCoded(data, size)) {
        const uint64_t blocks = (uint64_t(width) + 7) / 8 * ((uint64_t(height) + 7) / 8);
        ok = uint64_t(size) * 8 >= blocks;
    }
    if (ok) {
        try {
            buffer->Pixels.resize(size_t(width) * size_t(height) * 4);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // RGBA output makes TurboJPEG write 255 into every alpha byte, and BOTTOMUP writes the rows
    // in upload order, so the decoder's output is the upload buffer with no second pass. Data
    // that end early or are corrupt make libjpeg warn and fill in grey: a failure here, never a
    // grey picture reported as good.
    if (ok && tjDecompress2(decoder, jpeg, (unsigned long)size, buffer->Pixels.data(), width, 0, height,
                            TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0)
        ok = false;
    tjDestroy(decoder);
    if (!ok) {
        buffer->Pixels.clear();
        buffer->Pixels.shrink_to_fit();
        return FailJPG(message, name, fromResource);
    }
    buffer->Width = uint32_t(width);
    buffer->Height = uint32_t(height);
    buffer->Format = GL_RGBA;
    return DecodeResult::Decoded;
}

DecodeResult DecodeJPGPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message)
{
    // A file that does not open and one that does not read say the same.
    static constexpr SourceFailures failures = {
        "JPG Texture",
        [](LoadMessage* m, const char* n) { return FailJPG(m, n, false); },
        [](LoadMessage* m, const char* n) { return FailJPG(m, n, false); },
    };
    return OpenAndDecode(name, fromResource, DecodeJPGData, failures, buffer, message);
}

bool LoadJPGTexture(const char* name, GLuint& texture, bool fromResource)
{
    UploadBuffer buffer;
    LoadMessage message;
    const DecodeResult result = DecodeJPGPicture(name, fromResource, &buffer, &message);
    return FinishLoad(result, buffer, message, texture);
}

/*
 * TGA
 */

static DecodeResult FailTGAFile(LoadMessage* message, const char* name)
{
    return Fail(message, std::string("Couldn't read file \"") + name + "\".", "TGA File Error");
}

// Data that end before the header or the pixels: the resource text in resource mode.
static DecodeResult FailTGARead(LoadMessage* message, const char* name, bool fromResource)
{
    if (fromResource)
        return Fail(message, std::string("Unable to read from resource - ") + name, "BMP Unit");
    return FailTGAFile(message, name);
}

// Turns the decoded rows upright when the descriptor says the first stored row is the top one.
static void FlipRows(UploadBuffer* buffer, uint32_t bytesPerPixel)
{
    const size_t rowBytes = size_t(buffer->Width) * bytesPerPixel;
    if (rowBytes == 0)
        return;
    std::vector<uint8_t> row(rowBytes);
    uint8_t* pixels = buffer->Pixels.data();
    for (uint32_t top = 0, bottom = buffer->Height - 1; top < bottom; top++, bottom--) {
        std::memcpy(row.data(), pixels + top * rowBytes, rowBytes);
        std::memcpy(pixels + top * rowBytes, pixels + bottom * rowBytes, rowBytes);
        std::memcpy(pixels + bottom * rowBytes, row.data(), rowBytes);
    }
}

DecodeResult DecodeTGAData(const uint8_t* data, size_t size, const char* name, bool fromResource,
                           UploadBuffer* buffer, LoadMessage* message)
{
    ClearDecodeOutputs(buffer, message);
    constexpr size_t headerBytes = 18;
    if (data == nullptr || size < headerBytes)
        return FailTGARead(message, name, fromResource);
    const uint8_t idLength = data[0];
    const uint8_t colourMapType = data[1];
    const uint8_t imageType = data[2];
    const uint32_t width = ReadU16(data + 12);
    const uint32_t height = ReadU16(data + 14);
    const uint8_t depth = data[16];
    const bool topFirst = (data[17] & 0x20) != 0;
    const std::string quoted = std::string("\"") + name + "\"";
    if (imageType != 2 && imageType != 10)
        return Fail(message, "Couldn't load " + quoted + ". Only 24 and 32bit TGA supported.", "TGA File Error");
    if (colourMapType != 0)
        return Fail(message, "Couldn't load " + quoted + ". Colormapped TGA files not supported.", "TGA File Error");
    if (depth != 24 && depth != 32)
        return Fail(message, "Couldn't load " + quoted + ". Only 24 and 32 bit TGA files supported.", "TGA File Error");

    // An empty picture, or one beyond what a texture can be, has no upload to make.
    if (!PictureSizeAllowed(width, height))
        return FailTGARead(message, name, fromResource);
    // The image ID field sits between the header and the pixels.
    if (idLength > size - headerBytes)
        return FailTGARead(message, name, fromResource);
    const uint8_t* in = data + headerBytes + idLength;
    const size_t available = size - headerBytes - idLength;
    const uint32_t bytesPerPixel = depth / 8;
    const uint64_t pixelCount = uint64_t(width) * height;
    const uint64_t imageBytes = pixelCount * bytesPerPixel;

    if (imageType == 2) {
        if (imageBytes > available)
            return FailTGARead(message, name, fromResource);
        try {
            buffer->Pixels.assign(in, in + imageBytes);
        } catch (const std::bad_alloc&) {
            return FailTGARead(message, name, fromResource);
        }
        uint8_t* p = buffer->Pixels.data();
        for (uint64_t i = 0; i < pixelCount; i++, p += bytesPerPixel) {
            const uint8_t blue = p[0];
            p[0] = p[2];
            p[2] = blue;
        }
    } else {
        // A run packet of 1 + bytesPerPixel bytes gives at most 128 pixels; a picture larger
        // than the packets could ever fill is refused before its buffer is allocated.
        if (pixelCount * (1 + bytesPerPixel) > uint64_t(available) * 128)
            return FailTGAFile(message, name);
        try {
            buffer->Pixels.resize(size_t(imageBytes));
        } catch (const std::bad_alloc&) {
            return FailTGARead(message, name, fromResource);
        }
        uint8_t* out = buffer->Pixels.data();
        size_t input = 0;
        uint64_t pixel = 0;
        while (pixel < pixelCount) {
            if (input >= available) {
                buffer->Pixels.clear();
                return FailTGAFile(message, name);
            }
            const uint8_t packet = in[input++];
            const uint32_t count = packet < 128 ? packet + 1u : packet - 127u;
            const uint64_t packetBytes = packet < 128 ? uint64_t(count) * bytesPerPixel : bytesPerPixel;
            // A packet reaching past the picture or past the data is a broken file.
            if (pixel + count > pixelCount || packetBytes > available - input) {
                buffer->Pixels.clear();
                return FailTGAFile(message, name);
            }
            for (uint32_t i = 0; i < count; i++, out += bytesPerPixel) {
                const uint8_t* source = in + input + (packet < 128 ? size_t(i) * bytesPerPixel : 0);
                out[0] = source[2];
                out[1] = source[1];
                out[2] = source[0];
                if (bytesPerPixel == 4)
                    out[3] = source[3];
            }
            input += size_t(packetBytes);
            pixel += count;
        }
    }
    buffer->Width = width;
    buffer->Height = height;
    buffer->Format = bytesPerPixel == 3 ? GL_RGB : GL_RGBA;
    if (topFirst && height > 1)
        FlipRows(buffer, bytesPerPixel);
    return DecodeResult::Decoded;
}

DecodeResult DecodeTGAPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message)
{
    static constexpr SourceFailures failures = {
        "TGA Texture",
        [](LoadMessage* m, const char* n) { return Fail(m, std::string("File not found  - ") + n, "TGA Texture"); },
        FailTGAFile,
    };
    return OpenAndDecode(name, fromResource, DecodeTGAData, failures, buffer, message);
}

bool LoadTGATexture(const char* name, GLuint& texture, bool fromResource)
{
    UploadBuffer buffer;
    LoadMessage message;
    const DecodeResult result = DecodeTGAPicture(name, fromResource, &buffer, &message);
    return FinishLoad(result, buffer, message, texture);
}
