#pragma once
// A small headless stage for the scene routines: the headless OpenGL drawing area with the GL
// state the initialisation sets, flat-coloured stand-in textures whose colours tell the layers apart,
// and the scene bodies at their start values. Frames are drawn through the frame step's
// DrawTimelineFrame with a simulated music clock, on a presentation the stage owns.
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/FrameStep.h"
#include "tools/headless/HeadlessGL.h"


// Stand-in colours (RGB bytes), one per texture the three scenes draw.
namespace StageColour {
constexpr std::array<uint8_t, 3> Picture = {200, 100, 50};    // GFX_FAGLAR
constexpr std::array<uint8_t, 3> Sky = {0, 0, 200};           // GFX_DAGBAKGRUND
constexpr std::array<uint8_t, 3> SunRay = {255, 255, 0};      // GFX_SOL's one ray
constexpr std::array<uint8_t, 3> Hills = {0, 160, 0};         // GFX_BAKGRUNDS2, lower half
constexpr std::array<uint8_t, 3> HillsEdge = {255, 0, 0};     // its first texel column
constexpr std::array<uint8_t, 3> Tumbleweed = {255, 0, 255};  // GFX_OKENBUSKE
constexpr std::array<std::array<uint8_t, 3>, 3> Car = {{{255, 128, 0}, {128, 0, 255}, {0, 255, 255}}};
constexpr std::array<uint8_t, 3> Black = {0, 0, 0};
}  // namespace StageColour

// The headless drawing area the scenes draw into.
using Stage = HeadlessGL;

// The presentation the stage draws: its clock, pictures, world and canvas, set by hand.
Presentation& SceneRun();

// Opens the stage at width x height (the chosen mode); false when no context can be made.
bool OpenStage(Stage& stage, int width, int height);
void CloseStage(Stage& stage);

// Puts the clock at 0 and every body, box, path and counter the scenes use at its start value.
void ResetSceneState();

// Draws one frame with MusicTime = seconds, as the frame step would (without presenting it);
// false once the timeline has ended.
bool DrawFrameAt(double seconds);

// Draws every frame of a clock that starts at 0 and ticks 1/fps while it is before `beat`,
// then one frame at exactly that beat. After a frame has been drawn it goes on from the next
// tick after MusicTime.
void RunToBeat(double beat, int fps);

// The back buffer as RGB bytes, bottom row first.
std::vector<uint8_t> ReadBackBuffer(const Stage& stage);
std::array<uint8_t, 3> PixelAt(const std::vector<uint8_t>& rgb, const Stage& stage, int x, int y);
// The pixel under a canvas point.
std::array<uint8_t, 3> CanvasPixelAt(const std::vector<uint8_t>& rgb, const Stage& stage, double x, double y);
