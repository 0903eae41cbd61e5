// The window layer in the browser, on emscripten's html5.h.
#include "platform/web/WebWindow.h"

#include <emscripten/html5.h>

#include <cstring>


extern "C" {
// WebPlatform.js
int WebGLCreate();
// Fills size[0] with the width and size[1] with the height it reached.
void WebCanvasFit(int32_t width, int32_t height, int fill, int32_t* size);
}

namespace {

// Written by the event callbacks, read and cleared by the frame step.
bool EscapePressed = false;
bool Resized = false;
bool Opened = false;  // the context exists

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*)
{
    if (std::strcmp(event->key, "Escape") == 0) {
        EscapePressed = true;
        // EM_TRUE marks the event as handled, which suppresses the browser's default action; other
        // keys return EM_FALSE and keep theirs.
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*)
{
    // A flag, not a count: several resizes between two frame steps lead to one refit.
    Resized = true;
    return EM_FALSE;
}

}  // namespace

bool WebWindowOpen()
{
    if (Opened)
        return true;
    if (WebGLCreate() == 0)
        return false;
    // Set only after success, so a failed call can be tried again and the callbacks are registered
    // once.
    Opened = true;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    return true;
}

void WebWindowFit(bool fill, int32_t width, int32_t height, int32_t* gotWidth, int32_t* gotHeight)
{
    // Stays 0 x 0 for the caller if the call below writes nothing.
    int32_t size[2] = {0, 0};
    WebCanvasFit(width, height, fill ? 1 : 0, size);
    *gotWidth = size[0];
    *gotHeight = size[1];
}

bool WebWindowTakeResize()
{
    const bool resized = Resized;
    // Callbacks share the page's one thread, so no event can fall between the read and this clear.
    Resized = false;
    return resized;
}

bool WebWindowTakeEscape()
{
    const bool pressed = EscapePressed;
    EscapePressed = false;
    return pressed;
}
