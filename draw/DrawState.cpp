// The whole draw state, applied.
#include "draw/DrawState.h"

// Sets both switches on every call, on or off, so nothing carries over; call it before glBegin,
// since GL rejects these changes inside a batch.
void ApplyDrawState(const DrawState& state)
{
    if (state.Textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, state.Texture);
    } else {
        // The old binding stays, unused while texturing is off.
        glDisable(GL_TEXTURE_2D);
    }
    if (state.Blended)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

std::vector<DrawState> EveryDrawState(const std::vector<GLuint>& textures)
{
    // n textures give 2 x (n + 1) states: two give six, none gives the two flat ones.
    std::vector<DrawState> states;
    for (const bool blended : {true, false}) {
        states.push_back({false, 0, blended});
        for (const GLuint texture : textures)
            states.push_back({true, texture, blended});
    }
    return states;
}
