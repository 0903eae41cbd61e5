// The whole timeline through the frame renderer's headless presentation (real artwork, real
// initialisation, real frame code) with glGetError read after the loading and after every
// frame: the presentation must never make an OpenGL error.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/headless/Offscreen.h"

namespace {

// Every error OpenGL has queued, as "where: 0x0503" lines.
void TakeErrors(const std::string& where, std::vector<std::string>* errors)
{
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", unsigned(e));
        errors->push_back(where + ": " + code);
    }
}

TEST(TimelineGL, NoOpenGLErrorFromLoadingToTheEnd)
{
    std::string error;
    OffscreenHarness harness;
    ASSERT_TRUE(OpenOffscreenPresentation(harness, 800, 600, 1, &error)) << error;
    std::vector<std::string> errors;
    TakeErrors("loading", &errors);

    // Four frames a second, a little over two per beat, up to the quit at beat 270.
    constexpr double framesPerSecond = 4.0;
    double lastBeat = 0.0;
    for (int frame = 0; frame < 2000; frame++) {
        const double seconds = frame / framesPerSecond;
        const bool running = StepOffscreenFrame(harness, seconds);
        lastBeat = seconds / BeatLength;
        char where[48];
        std::snprintf(where, sizeof where, "frame at beat %.2f", lastBeat);
        TakeErrors(where, &errors);
        if (!running)
            break;
    }
    CloseOffscreenPresentation(harness);

    EXPECT_GE(lastBeat, 270.0) << "the timeline did not reach its end";
    EXPECT_TRUE(errors.empty()) << errors.size() << " OpenGL errors, the first: " << errors.front();
}

}  // namespace
