// The loading bar and the upload of each catalogue picture.
#include "assets/LoadingBar.h"

#include "assets/Catalogue.h"
#include "assets/PNGTexture.h"
#include "draw/Canvas.h"

PictureCover LoadCataloguePicture(LoadAhead* ahead, const char* name, GLuint& texture)
{
    // Decoded ahead on both cores when loading ahead runs, here otherwise; uploaded here.
    DecodeResult result = DecodeResult::NoTexture;
    UploadBuffer buffer;
    LoadMessage message;
    // The cover is worked out beside the decode: ahead, on whichever core decoded the picture.
    PictureCover cover;
    const bool taken = ahead != nullptr && TakeDecodedPicture(*ahead, name, &result, &buffer, &message, &cover);
    if (!taken) {
        result = DecodePicture(name, true, &buffer, &message);
        if (result == DecodeResult::Decoded)
            cover = CoverOfPicture(buffer.Width, buffer.Height, buffer.Format == GL_RGBA, buffer.Pixels.data());
    }
    if (!FinishLoad(result, buffer, message, texture) || result != DecodeResult::Decoded)
        cover = PictureCover{};
    if (taken)
        ReturnPictureStorage(*ahead, std::move(buffer.Pixels));
    return cover;
}

void DrawLoadingBar(int32_t step)
{
    const double width = double(step * 800) / LoadingStepTotal;
    // Each bar goes onto a cleared buffer: a swapped-in back buffer may hold anything, and the
    // bar of the previous step would not be in it anyway once buffers alternate.
    glClear(GL_COLOR_BUFFER_BIT);
    // A flat white bar on the canvas BeginLoading installed, whatever the frame before it drew
    // with (a page keeps its context, and its texturing and colour, from one run to the next):
    // the scenes' flat quad, so that the driver builds one way of drawing for both.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -3.0f);
    DrawSolidQuad(0.0, 240.0, width, 360.0);
}
