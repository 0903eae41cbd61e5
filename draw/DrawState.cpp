// The whole draw state, applied.
#include "draw/DrawState.h"

// Sets each switch explicitly on or off; must run before glBegin, since GL rejects these calls
// inside.
void ApplyDrawState(const DrawState& state)
{
    if (state.Textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, state.Texture);
    } else {
        // Texture is ignored here and the earlier binding stays.
        glDisable(GL_TEXTURE_2D);
    }
    if (state.Blended)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}
