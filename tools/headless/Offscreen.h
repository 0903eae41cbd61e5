#pragma once
// The presentation headless: the real window creation, initialisation and frame code on
// SDL's offscreen driver, with the music clock and the random seed's counter replaced so that
// a run is reproducible. Shared by the frame renderer and the scene benchmark.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Run.h"
#include "platform/system/Clock.h"  // UseSeededCounter

// A message sink for headless runs: boxes become lines on stderr, nothing waits for a click.
void PrintMessage(const char* text, const char* caption);

// Opens the window in the chosen mode (windowed, never shown) and runs every loading step.
// Audio output stays closed: the soundtrack is never played here. The seed fixes the sequence the
// high-resolution counter returns. On failure returns false with a message in *error.
bool OpenOffscreenPresentation(int32_t width, int32_t height, uint64_t seed, std::string* error);
void CloseOffscreenPresentation();

// The presentation the steps run on (its Soundtrack, its Clock), and its run.
Presentation& OffscreenPresentation();
PresentationRun& OffscreenPresentationRun();

// What every presented frame does before its buffers swap (read it back, write it out);
// nullptr: nothing. The loading bar's frames go through it too.
void SetOffscreenFrameSink(std::function<void()> sink);

// One frame step at the music position `seconds`, as the window program's would be: drawn,
// handed to the sink, presented. False once the timeline has ended the run.
bool StepOffscreenFrame(double seconds);

// The back buffer as SwapBuffers would present it: RGB bytes, top row first.
void ReadOffscreenFrame(std::vector<uint8_t>& rgb);

// The back buffer as OpenGL keeps it, for a sink that converts and flips by itself: BGRA
// bytes, bottom row first, width x height x 4 bytes at bgra.
void ReadOffscreenFrameBgra(uint8_t* bgra);
