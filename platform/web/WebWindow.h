#pragma once
// The window layer in the browser: the page's canvas with a WebGL 1 context (drawn through
// emscripten's fixed-function emulation), sized to the browser window or to a still's size,
// Escape and the window's resize as the page's frame step reads them. A browser presents a
// frame when the frame step returns, at the pace it gives: there is no swap and no interval.
#include <cstdint>

// Creates the WebGL context on the page's canvas (once; later calls reuse it) and makes it
// current: no alpha channel (blended areas must not let the page show through), no depth
// buffer (nothing tests depth), no antialiasing. False when the browser gives no WebGL.
bool WebWindowOpen();

// Sizes the drawing area to the browser window (fill: all of a window at least as wide as 4:3,
// else a 4:3 band across its width; within a pixel budget, see WebPlatform.js) or to width x
// height device pixels, and says what it got.
void WebWindowFit(bool fill, int32_t width, int32_t height, int32_t* gotWidth, int32_t* gotHeight);

// True once after the browser window changed size (the page then fits the canvas again).
bool WebWindowTakeResize();

// True once after Escape was pressed (however short the press).
bool WebWindowTakeEscape();
