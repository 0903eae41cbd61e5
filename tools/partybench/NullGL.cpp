// OpenGL entry points that do nothing. Defined in the benchmark itself, they take the place
// of the driver's for the scene code linked into this program, so the clock sees only the
// scene's own work: the beat rules, the body steps, the random values and the call overhead.
#include <GL/gl.h>

extern "C" {
void glMatrixMode(GLenum) {}
void glPushMatrix() {}
void glPopMatrix() {}
void glLoadIdentity() {}
void glOrtho(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}
void glTranslatef(GLfloat, GLfloat, GLfloat) {}
void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glScalef(GLfloat, GLfloat, GLfloat) {}
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glClear(GLbitfield) {}
void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glBindTexture(GLenum, GLuint) {}
void glBegin(GLenum) {}
void glEnd() {}
void glTexCoord2f(GLfloat, GLfloat) {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}
void glFlush() {}
}
