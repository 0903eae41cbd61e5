#pragma once
// The GL state a quad needs, stated by the draw itself: textured or flat, with which picture,
// blended or not. Every primitive of draw/ applies the whole of it before its quad, so that no
// picture depends on what the draw before it left switched on or bound (a scene drawn after
// the loading bar, a replay drawn after the last run's last frame, a layer after another).
// The colour and the model-view matrix a quad is drawn with are set by the layer that draws it,
// at its start, for the same reason. The driver skips a change to what is already set, so no
// record of the current state is kept here.
#include <GL/gl.h>

#include <vector>

struct DrawState {
    bool Textured = false;  // GL_TEXTURE_2D on, Texture bound; off: a flat quad in the colour
    GLuint Texture = 0;     // the picture; 0 (a picture that failed to load) draws flat
    bool Blended = true;    // source-alpha blending; off for a source known to be opaque
};

// A blended quad of the picture, and a blended flat quad: what nearly every draw uses.
constexpr DrawState PictureState(GLuint texture)
{
    return {true, texture, true};
}
constexpr DrawState FlatState = {false, 0, true};

// Sets texturing, the bound texture and blending as the state says.
void ApplyDrawState(const DrawState& state);

// Every draw state there is, given one texture of each kind of picture (each upload format):
// flat and each of those textures, blended and then not, flat first. A driver builds a way of
// drawing for each state on its first use (the loading steps draw each once, host/FrameStep.h);
// a field added to DrawState adds its values here.
std::vector<DrawState> EveryDrawState(const std::vector<GLuint>& textures);
