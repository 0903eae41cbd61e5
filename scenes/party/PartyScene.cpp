// Placeholder until the scene is written: a cleared frame.
#include "scenes/Scenes.h"

#include <GL/gl.h>

void DrawPartyScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
