#pragma once
// The presentation headless: the real window creation, initialisation and frame code on
// SDL's offscreen driver, with the music clock and the random seed's counter replaced so that
// a run is reproducible. Shared by the frame renderer and the scene benchmark.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Run.h"
#include "host/WindowProgram.h"
#include "platform/system/Clock.h"  // UseSeededCounter

// A message sink for headless runs: boxes become lines on stderr, nothing waits for a click.
void PrintMessage(const char* text, const char* caption);

// One headless run. Its caller owns it and keeps it in place from OpenOffscreenPresentation to
// CloseOffscreenPresentation (each presented frame reaches it by its address).
struct OffscreenHarness {
    DemoWindow Window;         // the never-shown window; written by Open and Close
    // The run's sound output: never heard (the dummy driver is refused), but the soundtrack is
    // made on it. Made by the first Open and kept as long as the harness, since the frame
    // renderer's video capture reads the soundtrack's samples after the presentation has closed.
    OwnedAudioOutput Sound;
    PresentationRun Run;       // the run the steps take (its Presentation: Soundtrack, Clock, Canvas)
    // What every presented frame does before its buffers swap (read it back, write it out);
    // empty: nothing. Set by the caller after Open; Close empties it.
    std::function<void()> Sink;
    int32_t FrameWidth = 0;    // pixels; written by Open
    int32_t FrameHeight = 0;   // pixels; written by Open
};

// Opens the window in the chosen mode (windowed, never shown) and runs every loading step.
// Audio output stays closed: the soundtrack is never played here. The seed fixes the sequence the
// high-resolution counter returns. On failure returns false with a message in *error.
bool OpenOffscreenPresentation(OffscreenHarness& harness, int32_t width, int32_t height, uint64_t seed,
                               std::string* error);
void CloseOffscreenPresentation(OffscreenHarness& harness);

// One frame step at the music position `seconds`, as the window program's would be: drawn,
// handed to the sink, presented. False once the timeline has ended the run.
bool StepOffscreenFrame(OffscreenHarness& harness, double seconds);

// The back buffer as SwapBuffers would present it: RGB bytes, top row first.
void ReadOffscreenFrame(const OffscreenHarness& harness, std::vector<uint8_t>& rgb);

// The back buffer as OpenGL keeps it, for a sink that converts and flips by itself: BGRA
// bytes, bottom row first, width x height x 4 bytes at bgra.
void ReadOffscreenFrameBgra(const OffscreenHarness& harness, uint8_t* bgra);
