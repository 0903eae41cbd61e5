#pragma once
// Pictures into textures. Every loader works in two halves: a decode half that turns the bytes
// of a BMP, JPEG, TGA or PNG into an upload buffer in plain memory (no OpenGL, so tools, tests
// and fuzzers call it directly), and CreateTexture, which uploads that buffer. The pictures come
// either from the data blocks linked into the executable (resource mode, the presentation's
// only use) or from loose files (file mode, used by the tools).
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A decoded picture ready for glTexImage2D.
struct UploadBuffer {
    uint32_t Width = 0;          // pixels
    uint32_t Height = 0;         // pixels
    uint32_t Format = 0;         // GL_RGB (3 bytes a pixel) or GL_RGBA (4); 0 when nothing decoded
    std::vector<uint8_t> Pixels; // rows bottom-up, Width x bytes a pixel each, no padding
};

// What a loader would show in its message box. Empty Text: nothing to show.
struct LoadMessage {
    std::string Text;
    std::string Caption;
};

// The outcome of a decode half.
enum class DecodeResult {
    Decoded,     // Buffer holds a picture to upload
    NoTexture,   // a PNG of a colour type that makes no texture; not a failure, nothing shown
    Failed,      // Message tells why
};

// The largest picture any loader accepts, checked before a pixel buffer is allocated. OpenGL 1.x
// here takes textures of at most 16384 pixels a side; the pixel budget (2048 x 2048, four times the
// largest picture the presentation carries) keeps one upload buffer at or under 16 MiB, so that a
// header claiming gigabytes is refused at once instead of being allocated and filled.
constexpr uint32_t MaxPictureSide = 16384;          // pixels
constexpr uint64_t MaxPicturePixels = 2048 * 2048;  // pixels
// Larger files are not read at all: the biggest picture within the budget is a 16 MiB TGA.
constexpr uint64_t MaxPictureFileBytes = 32u << 20;  // bytes

// True when a picture of this size fits the limits above (and is not empty).
bool PictureSizeAllowed(uint64_t width, uint64_t height);

// The part of a name before its first '.' ("GFX_FONT.PNG" -> "GFX_FONT").
std::string ResourceName(const char* name);

// Uploads the buffer as a new texture, linear filtering, repeat wrap; three components are
// kept as four with an opaque alpha (but in WebGL). Returns the texture name; the texture stays
// bound.
GLuint CreateTexture(uint16_t width, uint16_t height, uint16_t format, const void* pixels);

// Empties a decode's outputs. The buffer keeps its storage: every decode half fills a buffer
// handed in again without a new allocation when the picture fits what it held before.
void ClearDecodeOutputs(UploadBuffer* buffer, LoadMessage* message);

// Decode halves over bytes already in memory. name is only used in the messages; fromResource
// picks the resource-mode or the file-mode texts.
DecodeResult DecodeBMPData(const uint8_t* data, size_t size, const char* name, bool fromResource,
                           UploadBuffer* buffer, LoadMessage* message);
DecodeResult DecodeJPGData(const uint8_t* data, size_t size, const char* name, bool fromResource,
                           UploadBuffer* buffer, LoadMessage* message);
DecodeResult DecodeTGAData(const uint8_t* data, size_t size, const char* name, bool fromResource,
                           UploadBuffer* buffer, LoadMessage* message);

// Decode halves that first open the source: the data block named ResourceName(name), or the
// file at the path name.
DecodeResult DecodeBMPPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message);
DecodeResult DecodeJPGPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message);
DecodeResult DecodeTGAPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message);

// The loaders: decode, upload, store the name in texture. On failure the message is shown,
// texture keeps its value and the result is false.
bool LoadBMPTexture(const char* name, GLuint& texture, bool fromResource);
bool LoadJPGTexture(const char* name, GLuint& texture, bool fromResource);
bool LoadTGATexture(const char* name, GLuint& texture, bool fromResource);

// Shared by both loader units: reads a whole regular file. False when it cannot be opened, is
// not a regular file (a FIFO, a directory, a device: refused at once, never waited on), is
// larger than MaxPictureFileBytes or cannot be read. *opened (when given) tells whether the path
// could be opened at all, so loaders can tell a missing file from an unreadable one.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes, bool* opened = nullptr);
// Shared by both loader units: uploads a decode result into texture, or shows its message.
bool FinishLoad(DecodeResult result, const UploadBuffer& buffer, const LoadMessage& message, GLuint& texture);
