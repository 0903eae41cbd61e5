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

// The part of a name before its first '.' ("GFX_FONT.PNG" -> "GFX_FONT").
std::string ResourceName(const char* name);

// Uploads the buffer as a new texture, linear filtering, repeat wrap. Returns the texture name;
// the texture stays bound.
GLuint CreateTexture(uint16_t width, uint16_t height, uint16_t format, const void* pixels);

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

// Shared by both loader units: reads a whole file. False when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes);
// Shared by both loader units: uploads a decode result into texture, or shows its message.
bool FinishLoad(DecodeResult result, const UploadBuffer& buffer, const LoadMessage& message, GLuint& texture);
