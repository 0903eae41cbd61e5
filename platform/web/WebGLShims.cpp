// The fixed-function calls the program makes that emscripten's OpenGL emulation lacks or
// passes on to WebGL unchanged where WebGL has no such thing.
#include <GL/gl.h>
#include <emscripten.h>

// Double-precision vertices as single precision, as desktop OpenGL stores them anyway.
extern "C" void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    glVertex3f(GLfloat(x), GLfloat(y), GLfloat(z));
}

// WebGL interpolates with perspective always and knows no GL_PERSPECTIVE_CORRECTION_HINT: the
// emulation would pass it on and WebGL would log an invalid-enum warning. It is left out here;
// every other hint goes on to the emulation.
extern "C" void emscripten_glHint(GLenum target, GLenum mode);
extern "C" void glHint(GLenum target, GLenum mode)
{
    if (target == GL_PERSPECTIVE_CORRECTION_HINT)
        return;
    emscripten_glHint(target, mode);
}

// The emulation keeps the current colour but does not hand it out: GL_CURRENT_COLOR would go on
// to WebGL, which knows no such thing. Read here from the emulation's own record; every other
// query goes on to the emulation.
extern "C" void emscripten_glGetFloatv(GLenum pname, GLfloat* params);
extern "C" void glGetFloatv(GLenum pname, GLfloat* params)
{
    if (pname == GL_CURRENT_COLOR) {
        EM_ASM({ HEAPF32.set(GLImmediate.clientColor, $0 >> 2); }, params);
        return;
    }
    emscripten_glGetFloatv(pname, params);
}
