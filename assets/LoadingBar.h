#pragma once
// The loading bar and the picture each loading step brings: a white bar across the middle of
// the canvas that grows by one equal share per loading step. Presenting it is left to the
// loading step that draws it.
#include <GL/gl.h>

#include <cstdint>

#include "assets/LoadAhead.h"
#include "draw/PictureCover.h"

// Loads one catalogue picture from the data blocks (for example "GFX_FONT.PNG") into texture:
// the decode `ahead` made of it, or a decode here (also when ahead is nullptr).
// Returns the picture's cover (unknown when it failed or made no texture).
PictureCover LoadCataloguePicture(LoadAhead* ahead, const char* name, GLuint& texture);

// Draws the bar for `step` steps done onto a cleared buffer: x 0 to 800 x step /
// LoadingStepTotal, y 240 to 360, flat white (texturing off) in the current translation.
void DrawLoadingBar(int32_t step);
