// Which video driver SDL may start: SDL 2.26's wayland driver dies on a compositor without an
// input seat, so that one case goes to the X display or is refused; every other case is left to
// SDL. A table of sessions; no display needed.
#include "platform/display/VideoDriver.h"

#include <gtest/gtest.h>

namespace {

struct Session {
    const char* Requested;  // SDL_VIDEODRIVER, nullptr when unset
    bool XReachable;
    int WaylandSeat;        // -1 no compositor, 0 no seat, 1 a seat
    VideoDriverChoice Expected;
};

constexpr Session Sessions[] = {
    {nullptr,        true,  1,  VideoDriverChoice::AsRequested},  // X11 desktop or XWayland
    {nullptr,        true,  0,  VideoDriverChoice::AsRequested},  // SDL takes X11 first
    {nullptr,        false, 1,  VideoDriverChoice::AsRequested},  // Wayland only, with a seat
    {nullptr,        false, 0,  VideoDriverChoice::Refuse},       // Wayland only, no seat
    {nullptr,        false, -1, VideoDriverChoice::AsRequested},  // nothing: SDL fails cleanly
    {"",             false, 0,  VideoDriverChoice::Refuse},
    {"wayland",      true,  1,  VideoDriverChoice::AsRequested},
    {"wayland",      true,  0,  VideoDriverChoice::ForceX11},
    {"wayland",      false, 0,  VideoDriverChoice::Refuse},
    {"wayland,x11",  true,  0,  VideoDriverChoice::ForceX11},
    {"wayland",      true,  -1, VideoDriverChoice::AsRequested},  // no compositor: SDL says so
    {"x11",          true,  0,  VideoDriverChoice::AsRequested},
    {"x11,wayland",  false, 0,  VideoDriverChoice::AsRequested},
    {"offscreen",    false, 0,  VideoDriverChoice::AsRequested},
    {"waylandx",     false, 0,  VideoDriverChoice::AsRequested},
};

TEST(VideoDriver, OnlyASeatlessWaylandDriverIsAvoided)
{
    for (const Session& s : Sessions) {
        SCOPED_TRACE(testing::Message() << (s.Requested ? s.Requested : "(unset)") << " x=" << s.XReachable
                                        << " seat=" << s.WaylandSeat);
        EXPECT_EQ(ChooseVideoDriver(s.Requested, s.XReachable, s.WaylandSeat), s.Expected);
    }
}

}  // namespace
