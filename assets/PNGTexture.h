#pragma once
// The PNG loader (libpng, rows decoded straight into bottom-up order) and LoadTexture, the one
// entry point the presentation uses: it picks a loader by the name's extension.
#include "assets/Textures.h"

// Decode half over bytes in memory: colour type 6 gives GL_RGBA, 2 gives GL_RGB, every other
// colour type gives NoTexture.
DecodeResult DecodePNGData(const uint8_t* data, size_t size, const char* name, UploadBuffer* buffer,
                           LoadMessage* message);
// Decode half that first opens the data block ResourceName(name) or the file name.
DecodeResult DecodePNGPicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message);

// False only when the decoder failed; a PNG of another colour type makes no texture and is true.
bool LoadPNGTexture(const char* name, GLuint& texture, bool fromResource);

// Which loader a name's last four characters choose (case-insensitive).
enum class PictureKind { None, BMP, JPG, TGA, PNG };
PictureKind PictureKindOf(const char* name);

// Decode half of whichever loader the extension picks; NoTexture for an unknown extension.
DecodeResult DecodePicture(const char* name, bool fromResource, UploadBuffer* buffer, LoadMessage* message);

// Loads name with the loader its extension picks; an unknown extension loads nothing, silently.
void LoadTexture(const char* name, GLuint& texture, bool fromResource);
