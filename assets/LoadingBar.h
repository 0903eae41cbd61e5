#pragma once
// The loading bar: a white bar across the middle of the canvas that grows by one equal share
// per loading step of InitDemo and is presented after every step. It works on CurrentWindow
// and LoadingStep of the InitDemo run that calls it.
#include <GL/gl.h>

#include <cstdint>

// Loads one catalogue picture from the data blocks (for example "GFX_FONT.PNG"), then advances.
void LoadTextureStep(const char* name, GLuint& texture);

// Counts one step done and shows the longer bar.
void AdvanceLoading();

// Shows the bar for `step` steps done: x 0 to 800 x step / LoadingStepTotal, y 240 to 360.
void DrawLoadingBar(int32_t step);
