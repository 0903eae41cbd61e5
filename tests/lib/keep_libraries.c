/* Linked into every program of a sanitizer build (VARNOTESKIL_SANITIZE): a dlclose that keeps
   the library loaded. Mesa's EGL is unloaded when SDL lets the GL go, and the leak report at
   exit then shows its frames without a library name, which no suppression can match; with the
   library still loaded, the frames keep their names. */
#include <dlfcn.h>

int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
