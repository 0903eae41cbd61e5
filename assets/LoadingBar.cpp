// The loading bar and the upload of each catalogue picture.
#include "assets/LoadingBar.h"

#include "assets/Catalogue.h"
#include "assets/PNGTexture.h"
#include "draw/DrawState.h"

void LoadCataloguePicture(LoadAhead* ahead, const char* name, GLuint& texture)
{
    // Decoded ahead on both cores when loading ahead runs; uploaded here either way.
    DecodeResult result = DecodeResult::NoTexture;
    UploadBuffer buffer;
    LoadMessage message;
    if (ahead != nullptr && TakeDecodedPicture(*ahead, name, &result, &buffer, &message)) {
        FinishLoad(result, buffer, message, texture);
        ReturnPictureStorage(*ahead, std::move(buffer.Pixels));
    } else {
        LoadTexture(name, texture, true);
    }
}

void DrawLoadingBar(int32_t step)
{
    const double width = double(step * 800) / LoadingStepTotal;
    // Each bar goes onto a cleared buffer: a swapped-in back buffer may hold anything, and the
    // bar of the previous step would not be in it anyway once buffers alternate.
    glClear(GL_COLOR_BUFFER_BIT);
    // A flat white bar on the canvas BeginLoading installed, whatever the frame before it drew
    // with (a page keeps its context, and its texturing and colour, from one run to the next).
    ApplyDrawState(FlatState);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -3.0f);
    glBegin(GL_QUADS);
    glVertex3d(0.0, 240.0, 0.0);
    glVertex3d(width, 240.0, 0.0);
    glVertex3d(width, 360.0, 0.0);
    glVertex3d(0.0, 360.0, 0.0);
    glEnd();
}
