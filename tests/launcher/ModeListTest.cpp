// The resolution box against a display the test controls: what is listed, in which order, what
// is tested, what is preselected, and what "Die!" and "Demo" leave in the settings fields. The
// widgets are built but never shown, so no display is needed.
#include "launcher/SetupDialog.h"
#include "platform/display/DisplayModes.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_PNG_Image.H>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The fake display: what it enumerates, what its test accepts, and every record it was asked
// to test, in order.
std::vector<DisplayModeRecord> Enumerated;
std::vector<DisplayModeRecord> Accepted;  // besides the enumerated ones
bool AcceptsAnything = false;
std::vector<DisplayModeRecord> Tested;
int HighestIndexAsked = -1;

bool Same(const DisplayModeRecord& a, const DisplayModeRecord& b)
{
    return a.BitsPerPixel == b.BitsPerPixel && a.Width == b.Width && a.Height == b.Height &&
           a.RefreshRate == b.RefreshRate;
}

bool FakeList(int index, DisplayModeRecord* mode)
{
    HighestIndexAsked = std::max(HighestIndexAsked, index);
    if (index < 0 || index >= static_cast<int>(Enumerated.size())) {
        return false;
    }
    *mode = Enumerated[index];
    return true;
}

bool FakeTest(const DisplayModeRecord& mode)
{
    Tested.push_back(mode);
    if (AcceptsAnything) {
        return true;
    }
    for (const auto& m : Enumerated) {
        if (Same(m, mode)) return true;
    }
    for (const auto& m : Accepted) {
        if (Same(m, mode)) return true;
    }
    return false;
}

bool FakeCurrent(DisplayModeRecord* mode)
{
    *mode = {32, 1280, 1024, 60};
    return true;
}

const DisplayModeSource FakeDisplay = {FakeList, FakeTest, FakeCurrent};

class ModeList : public ::testing::Test {
protected:
    SetupDialog form;

    void SetUp() override
    {
        Enumerated.clear();
        Accepted.clear();
        Tested.clear();
        AcceptsAnything = false;
        HighestIndexAsked = -1;
        SetDisplayModeSource(&FakeDisplay);
        form.Create();
        // The program entry's defaults.
        form.ScreenWidth = 800;
        form.ScreenHeight = 600;
        form.ColorDepth = 32;
        form.RefreshRate = 60;
        form.VerticalSync = true;
    }
    // The program keeps its one form until it ends; each case here drops its own.
    void TearDown() override
    {
        SetDisplayModeSource(nullptr);
        delete form.Form;
        delete form.Picture;
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < form.Modes.Count; ++i) lines.emplace_back(form.Modes.Entries[i].Text);
        return lines;
    }
    // size() counts the terminator of a non-empty menu.
    int BoxLines() const { return form.ResolutionBox->size() > 0 ? form.ResolutionBox->size() - 1 : 0; }
};

bool IsProbe(const DisplayModeRecord& m)
{
    return m.Width == 42 && m.Height == 37 && m.BitsPerPixel == 8 && m.RefreshRate == 50;
}

// What the fallback table tries where the display refuses the impossible probe: every size at
// 24 and 32 bits (8, 15 and 16 never get in) and at 50, 60, 70, 75 and 80 Hz, resolution-major,
// 24 before 32.
std::vector<DisplayModeRecord> DeepFallbackModes()
{
    const uint32_t sizes[12][2] = {{320, 200}, {320, 240}, {320, 350}, {320, 400}, {320, 480}, {360, 200},
                                   {360, 240}, {360, 350}, {360, 400}, {360, 480}, {400, 300}, {512, 384}};
    std::vector<DisplayModeRecord> modes;
    for (const auto& size : sizes)
        for (uint32_t bits : {24u, 32u})
            for (uint32_t rate : {50u, 60u, 70u, 75u, 80u}) modes.push_back({bits, size[0], size[1], rate});
    return modes;
}

TEST_F(ModeList, FilterKeepsOnlyDeepFastModesAndTestsNothingElse)
{
    struct Case {
        uint32_t Bits, Refresh;
        bool Listed;
    };
    const Case cases[] = {
        {32, 60, true},  {24, 60, true},  {16, 60, false}, {15, 60, false}, {8, 60, false},
        {32, 50, true},  {32, 49, false}, {32, 1, false},
        {32, 0, true},   {24, 0, true},   {16, 0, false},  // 0 Hz: the display does not say
        {0xFFFFFFFFu, 60, true},  // unsigned comparison: a huge value is not "below 24"
    };
    AcceptsAnything = true;  // the probe passes: only enumerated modes count
    uint32_t width = 100;
    for (const Case& c : cases) Enumerated.push_back({c.Bits, width++, 100, c.Refresh});
    form.FillModeList();

    ASSERT_EQ(form.Modes.Count, 6);
    int listed = 0;
    width = 100;
    for (const Case& c : cases) {
        const uint32_t w = width++;
        bool found = false;
        for (int i = 0; i < form.Modes.Count; ++i) found = found || form.Modes.Entries[i].Width == w;
        EXPECT_EQ(found, c.Listed) << c.Bits << " bits at " << c.Refresh << " Hz";
        bool tested = false;
        for (const auto& t : Tested) tested = tested || (t.Width == w && !IsProbe(t));
        EXPECT_EQ(tested, c.Listed) << "a filtered mode reached the display's test";
        listed += c.Listed;
    }
    EXPECT_EQ(listed, form.Modes.Count);
}

TEST_F(ModeList, DuplicatesYieldOneLineAndRefusedModesNone)
{
    Enumerated = {{32, 800, 600, 60}, {32, 800, 600, 60}, {32, 1024, 768, 60}, {32, 800, 600, 60},
                  {32, 800, 600, 75}, {24, 800, 600, 60}};
    form.FillModeList();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"800 x 600 x 60 Hz, 32 bpp", "1024 x 768 x 60 Hz, 32 bpp",
                                                 "800 x 600 x 75 Hz, 32 bpp", "800 x 600 x 60 Hz, 24 bpp"}));
    EXPECT_EQ(BoxLines(), 4);

    // Enumerated but refused by the test: left out silently.
    form.Modes = DisplayModeList{};
    Enumerated = {{32, 640, 480, 60}};
    AcceptsAnything = false;
    const DisplayModeSource refusing = {FakeList, [](const DisplayModeRecord&) { return false; }, FakeCurrent};
    SetDisplayModeSource(&refusing);
    form.FillModeList();
    EXPECT_EQ(form.Modes.Count, 0);
    EXPECT_EQ(BoxLines(), 0);
}

TEST_F(ModeList, NeverMoreThan500AndEnumerationStopsThere)
{
    for (uint32_t i = 0; i < 600; ++i) Enumerated.push_back({32, 1000 + i, 700, 60});
    form.FillModeList();
    EXPECT_EQ(form.Modes.Count, 500);
    EXPECT_EQ(BoxLines(), 500);
    EXPECT_EQ(HighestIndexAsked, 499);
    EXPECT_EQ(form.Modes.Entries[499].Width, 1499);
}

TEST_F(ModeList, ProbeAcceptedMeansNoFallbackModes)
{
    AcceptsAnything = true;
    Enumerated = {{32, 1280, 1024, 60}};
    form.FillModeList();
    EXPECT_EQ(Lines(), std::vector<std::string>{"1280 x 1024 x 60 Hz, 32 bpp"});
    ASSERT_EQ(Tested.size(), 2u);
    EXPECT_TRUE(IsProbe(Tested[1]));
}

TEST_F(ModeList, ProbeRefusedTriesEveryDeepFallbackRowAtFiveRates)
{
    Enumerated = {{32, 1280, 1024, 60}};
    Accepted = {{32, 512, 384, 75}, {24, 320, 240, 50}, {16, 320, 240, 60}, {32, 320, 200, 85}};
    form.FillModeList();

    // Enumerated first, then the table order; 16 bits and 85 Hz never get in.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1280 x 1024 x 60 Hz, 32 bpp", "320 x 240 x 50 Hz, 24 bpp",
                                                 "512 x 384 x 75 Hz, 32 bpp"}));

    // After the enumerated mode and the probe: the deep fallback modes, in their order.
    const std::vector<DisplayModeRecord> expected = DeepFallbackModes();
    ASSERT_EQ(Tested.size(), 2 + expected.size());
    EXPECT_TRUE(IsProbe(Tested[1]));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Same(Tested[2 + i], expected[i]))
            << "test " << i << ": " << Tested[2 + i].Width << "x" << Tested[2 + i].Height << "x"
            << Tested[2 + i].BitsPerPixel << "@" << Tested[2 + i].RefreshRate;
}

TEST_F(ModeList, FallbackRowsStopAt500)
{
    for (uint32_t i = 0; i < 498; ++i) Enumerated.push_back({32, 1000 + i, 700, 60});
    const DisplayModeSource probeRefused = {
        FakeList, [](const DisplayModeRecord& m) { return !IsProbe(m); }, FakeCurrent};
    SetDisplayModeSource(&probeRefused);
    form.FillModeList();
    EXPECT_EQ(form.Modes.Count, 500);
    EXPECT_EQ(std::string(form.Modes.Entries[498].Text), "320 x 200 x 50 Hz, 24 bpp");
    EXPECT_EQ(std::string(form.Modes.Entries[499].Text), "320 x 200 x 60 Hz, 24 bpp");
}

TEST_F(ModeList, PreselectsTheSettingsModeOrTheFirstLine)
{
    struct Case {
        std::vector<DisplayModeRecord> Modes;
        int32_t Width, Height, Refresh, Bits;
        int Selected;
    };
    const Case cases[] = {
        {{{32, 640, 480, 60}, {32, 1024, 768, 60}, {32, 800, 600, 60}}, 800, 600, 60, 32, 2},
        {{{32, 640, 480, 60}, {32, 800, 600, 75}, {24, 800, 600, 60}}, 800, 600, 60, 32, 0},
        {{{32, 640, 480, 60}, {32, 1024, 768, 75}, {32, 1024, 768, 60}}, 1024, 768, 75, 32, 1},
    };
    AcceptsAnything = true;
    for (const Case& c : cases) {
        form.Modes.Count = 0;
        Enumerated = c.Modes;
        form.ScreenWidth = c.Width;
        form.ScreenHeight = c.Height;
        form.RefreshRate = c.Refresh;
        form.ColorDepth = c.Bits;
        form.FillModeList();
        EXPECT_EQ(form.ResolutionBox->value(), c.Selected) << c.Width << "x" << c.Height << "@" << c.Refresh;
        // Showing the list changes no settings field.
        EXPECT_EQ(form.ScreenWidth, c.Width);
        EXPECT_EQ(form.RefreshRate, c.Refresh);
    }
}

TEST_F(ModeList, LineTextIsCutAt40Characters)
{
    AcceptsAnything = true;
    Enumerated = {{32, 800, 600, 60}, {32, 2000000000, 2000000000, 2000000000}};
    form.FillModeList();
    ASSERT_EQ(form.Modes.Count, 2);
    EXPECT_STREQ(form.Modes.Entries[0].Text, "800 x 600 x 60 Hz, 32 bpp");
    EXPECT_STREQ(form.Modes.Entries[1].Text, "2000000000 x 2000000000 x 2000000000 Hz,");
    EXPECT_EQ(std::string(form.Modes.Entries[1].Text).size(), 40u);
    EXPECT_STREQ(form.ResolutionBox->text(1), "2000000000 x 2000000000 x 2000000000 Hz,");
}

TEST_F(ModeList, ShowingAgainAddsOnlyNewModesAndRefillsTheBox)
{
    AcceptsAnything = true;
    Enumerated = {{32, 640, 480, 60}, {32, 800, 600, 60}};
    form.FillModeList();
    Enumerated = {{32, 1024, 768, 60}, {32, 640, 480, 60}};
    form.FillModeList();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"640 x 480 x 60 Hz, 32 bpp", "800 x 600 x 60 Hz, 32 bpp",
                                                 "1024 x 768 x 60 Hz, 32 bpp"}));
    EXPECT_EQ(BoxLines(), 3);
    EXPECT_EQ(form.ResolutionBox->value(), 1);
}

TEST_F(ModeList, ButtonsSetTheSettingsFields)
{
    AcceptsAnything = true;
    Enumerated = {{32, 640, 480, 60}, {32, 800, 600, 60}, {24, 1024, 768, 75}};
    form.FormCreate();
    EXPECT_TRUE(form.Aborted);
    form.FormShow();
    // The check boxes start checked and unchecked whatever the fields say.
    EXPECT_EQ(form.VerticalSyncBox->value(), 1);
    EXPECT_EQ(form.WindowedBox->value(), 0);

    form.ResolutionBox->value(2);
    form.VerticalSyncBox->value(0);
    form.WindowedBox->value(1);
    form.DemoButtonClick();
    EXPECT_FALSE(form.Aborted);
    EXPECT_EQ(form.ScreenWidth, 1024);
    EXPECT_EQ(form.ScreenHeight, 768);
    EXPECT_EQ(form.ColorDepth, 24);
    EXPECT_EQ(form.RefreshRate, 75);
    EXPECT_FALSE(form.VerticalSync);
    EXPECT_TRUE(form.Windowed);

    form.CancelButtonClick();
    EXPECT_TRUE(form.Aborted);
}

// A display that gives no rates (Xvfb as it starts, many VNC servers): its modes are offered
// under a caption that claims no rate, and "Die!" takes the rate as unknown (0: the display's
// own rate when switching).
TEST_F(ModeList, ModesOfUnknownRateAreOfferedWithoutARate)
{
    AcceptsAnything = true;
    Enumerated = {{32, 1280, 1024, 0}, {24, 800, 600, 0}};
    form.FormShow();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1280 x 1024, 32 bpp", "800 x 600, 24 bpp"}));
    ASSERT_EQ(BoxLines(), 2);
    EXPECT_EQ(form.ResolutionBox->value(), 0);
    form.ResolutionBox->value(1);
    form.DemoButtonClick();
    EXPECT_EQ(form.ScreenWidth, 800);
    EXPECT_EQ(form.ScreenHeight, 600);
    EXPECT_EQ(form.ColorDepth, 24);
    EXPECT_EQ(form.RefreshRate, 0);
}

TEST_F(ModeList, DieWithAnEmptyBoxKeepsTheDefaults)
{
    form.FillModeList();  // the fake display lists nothing and refuses every fallback row
    ASSERT_EQ(form.Modes.Count, 0);
    form.DemoButtonClick();
    EXPECT_FALSE(form.Aborted);
    EXPECT_EQ(form.ScreenWidth, 800);
    EXPECT_EQ(form.ScreenHeight, 600);
    EXPECT_EQ(form.ColorDepth, 32);
    EXPECT_EQ(form.RefreshRate, 60);
    EXPECT_TRUE(form.VerticalSync);
}

// What the box offers from the fallback modes alone, on a display that enumerates nothing and
// accepts every real mode: where it refuses the impossible probe, the deep fallback modes in
// their order; where it accepts the probe, its tests say nothing and the box stays empty.
TEST_F(ModeList, FallbackModesOfferedOnlyWhereTheProbeIsRefused)
{
    std::vector<std::string> deepModes;
    for (const DisplayModeRecord& m : DeepFallbackModes())
        deepModes.push_back(std::to_string(m.Width) + " x " + std::to_string(m.Height) + " x " +
                            std::to_string(m.RefreshRate) + " Hz, " + std::to_string(m.BitsPerPixel) + " bpp");
    const DisplayModeSource probeRefused = {
        FakeList, [](const DisplayModeRecord& m) { return !IsProbe(m); }, FakeCurrent};
    const DisplayModeSource probeAccepted = {FakeList, [](const DisplayModeRecord&) { return true; }, FakeCurrent};
    struct Case {
        const char* Name;
        const DisplayModeSource* Display;
        std::vector<std::string> Offered;
    };
    const Case cases[] = {{"probe refused", &probeRefused, deepModes}, {"probe accepted", &probeAccepted, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        form.Modes.Count = 0;
        SetDisplayModeSource(c.Display);
        form.FillModeList();
        std::vector<std::string> box;
        for (int i = 0; i < BoxLines(); ++i) box.emplace_back(form.ResolutionBox->text(i));
        EXPECT_EQ(box, c.Offered);
    }
}

}  // namespace
