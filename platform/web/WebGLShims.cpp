// The fixed-function calls the loading bar makes that emscripten's OpenGL emulation lacks.
#include <GL/gl.h>

// Double-precision vertices as single precision, as desktop OpenGL stores them anyway.
extern "C" void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    glVertex3f(GLfloat(x), GLfloat(y), GLfloat(z));
}
