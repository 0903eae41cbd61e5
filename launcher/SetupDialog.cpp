// The setup dialog on FLTK 1.3: a fixed 625 by 500 form over its picture, the resolution box
// filled from the display's modes, two check boxes and the two buttons.
#include "launcher/SetupDialog.h"

#include "platform/display/DisplayModes.h"
#include "platform/resources/Resources.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Return_Button.H>
#include <cstdio>
#include <cstdlib>


// Tried when the display refuses the impossible probe mode, so that its mode test means
// something. Resolution-major; the filter drops the rows under 24 bits.
const FallbackMode FallbackModes[FallbackModeCount] = {
    {320, 200, 8}, {320, 200, 15}, {320, 200, 16}, {320, 200, 24}, {320, 200, 32},
    {320, 240, 8}, {320, 240, 15}, {320, 240, 16}, {320, 240, 24}, {320, 240, 32},
    {320, 350, 8}, {320, 350, 15}, {320, 350, 16}, {320, 350, 24}, {320, 350, 32},
    {320, 400, 8}, {320, 400, 15}, {320, 400, 16}, {320, 400, 24}, {320, 400, 32},
    {320, 480, 8}, {320, 480, 15}, {320, 480, 16}, {320, 480, 24}, {320, 480, 32},
    {360, 200, 8}, {360, 200, 15}, {360, 200, 16}, {360, 200, 24}, {360, 200, 32},
    {360, 240, 8}, {360, 240, 15}, {360, 240, 16}, {360, 240, 24}, {360, 240, 32},
    {360, 350, 8}, {360, 350, 15}, {360, 350, 16}, {360, 350, 24}, {360, 350, 32},
    {360, 400, 8}, {360, 400, 15}, {360, 400, 16}, {360, 400, 24}, {360, 400, 32},
    {360, 480, 8}, {360, 480, 15}, {360, 480, 16}, {360, 480, 24}, {360, 480, 32},
    {400, 300, 8}, {400, 300, 15}, {400, 300, 16}, {400, 300, 24}, {400, 300, 32},
    {512, 384, 8}, {512, 384, 15}, {512, 384, 16}, {512, 384, 24}, {512, 384, 32},
};

// Refresh rates each fallback row is tried at, in this order.
constexpr uint32_t FallbackRefreshRates[5] = {50, 60, 70, 75, 80};

// The mode no display can have: a display whose test accepts it accepts anything.
constexpr DisplayModeRecord ProbeMode = {8, 42, 37, 50};

// Form geometry, client coordinates (left, top, width, height).
struct FormRect {
    int Left, Top, Width, Height;
};
constexpr FormRect FormSize            = {0,   0,   625, 500};
constexpr FormRect ImageRect           = {0,   0,   625, 500};
constexpr FormRect ResolutionLabelRect = {112, 195, 54,  13};
constexpr FormRect ResolutionRect      = {184, 192, 201, 21};
constexpr FormRect VerticalSyncRect    = {184, 219, 121, 17};
constexpr FormRect WindowedRect        = {184, 242, 121, 17};
constexpr FormRect DemoButtonRect      = {113, 288, 75,  25};
constexpr FormRect StartDemoLabelRect  = {120, 319, 61,  13};
constexpr FormRect CancelButtonRect    = {286, 288, 75,  25};
constexpr FormRect ExitLabelRect       = {311, 319, 26,  13};

// Tahoma at 8 point on a 96 dpi screen is 11 pixels high.
constexpr int FormFontSize = 11;


// FLTK callbacks carry the form as their user data.
static void OnDemoButton(Fl_Widget*, void* form)
{
    static_cast<SetupDialog*>(form)->DemoButtonClick();
}

static void OnCancelButton(Fl_Widget*, void* form)
{
    static_cast<SetupDialog*>(form)->CancelButtonClick();
}

// The close box, Alt+F4 and an Escape no widget took all end here.
static void OnFormClose(Fl_Widget*, void* form)
{
    static_cast<SetupDialog*>(form)->FormClose();
}

// A text label in the form's font. DejaVu Sans runs wide, so the text may spill past its box
// rather than be cut.
static Fl_Box* MakeLabel(const FormRect& rect, const char* caption, bool opaque)
{
    Fl_Box* label = new Fl_Box(rect.Left, rect.Top, rect.Width, rect.Height, caption);
    label->box(opaque ? FL_FLAT_BOX : FL_NO_BOX);
    label->color(FL_WHITE);
    label->labelsize(FormFontSize);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    return label;
}

// Builds the widgets (no display needed until the form is shown) and runs FormCreate.
void SetupDialog::Create()
{
    if (Form == nullptr) {
        Form = new Fl_Double_Window(FormSize.Width, FormSize.Height);
        Form->color(FL_WHITE);
        Form->size_range(FormSize.Width, FormSize.Height, FormSize.Width, FormSize.Height);
        Form->callback(OnFormClose, this);

        // First child, so everything else is drawn over it.
        Image = new Fl_Box(ImageRect.Left, ImageRect.Top, ImageRect.Width, ImageRect.Height);
        Image->box(FL_NO_BOX);
        ResourceBlock picture{};
        if (Picture == nullptr && FindResource("SETUP_IMAGE", &picture)) {
            Picture = new Fl_PNG_Image("SETUP_IMAGE", picture.Data, static_cast<int>(picture.Size));
        }
        if (Picture != nullptr && Picture->w() > 0) {
            Image->image(Picture);
        }

        ResolutionBox = new Fl_Choice(ResolutionRect.Left, ResolutionRect.Top, ResolutionRect.Width,
                                      ResolutionRect.Height);
        ResolutionBox->textsize(FormFontSize);
        ResolutionBox->labelsize(FormFontSize);

        DemoButton = new Fl_Return_Button(DemoButtonRect.Left, DemoButtonRect.Top, DemoButtonRect.Width,
                                          DemoButtonRect.Height, "Die!");
        DemoButton->labelsize(FormFontSize);
        DemoButton->callback(OnDemoButton, this);

        CancelButton = new Fl_Button(CancelButtonRect.Left, CancelButtonRect.Top, CancelButtonRect.Width,
                                     CancelButtonRect.Height, "Demo");
        CancelButton->labelsize(FormFontSize);
        CancelButton->shortcut(FL_Escape);
        CancelButton->callback(OnCancelButton, this);

        ResolutionLabel = MakeLabel(ResolutionLabelRect, "Resolution:", false);

        VerticalSyncBox = new Fl_Check_Button(VerticalSyncRect.Left, VerticalSyncRect.Top, VerticalSyncRect.Width,
                                              VerticalSyncRect.Height, "Use Vertical Sync");
        VerticalSyncBox->labelsize(FormFontSize);
        VerticalSyncBox->value(1);

        StartDemoLabel = MakeLabel(StartDemoLabelRect, "(Start demo)", true);
        ExitLabel = MakeLabel(ExitLabelRect, "(Exit)", true);

        WindowedBox = new Fl_Check_Button(WindowedRect.Left, WindowedRect.Top, WindowedRect.Width,
                                          WindowedRect.Height, "Windowed");
        WindowedBox->labelsize(FormFontSize);
        WindowedBox->value(0);

        Form->end();
    }
    FormCreate();
}

// Shows the form centred on the screen and runs the event loop until it is hidden.
void SetupDialog::Run()
{
    if (Form == nullptr) {
        Create();
    }
    // Asking the screen size opens the display; without one FLTK says so and ends the program
    // here, before the mode list would bring up SDL for nothing. With no display named at all
    // its line would end in an empty name, so that case is told in words, ending the same way.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        std::fprintf(stderr, "Can't open display: no display is set (the DISPLAY variable is empty)\n");
        std::exit(1);
    }
    Form->position((Fl::w() - FormSize.Width) / 2, (Fl::h() - FormSize.Height) / 2);
    FormShow();
    Form->show();
    Fl::run();
    // The hidden window's unmap must reach the server before the demo window appears.
    Fl::flush();
}

// The form exists: nothing may start until "Die!" says so.
void SetupDialog::FormCreate()
{
    Aborted = true;
}

// The form is about to appear: list the modes.
void SetupDialog::FormShow()
{
    FillModeList();
}

// Every way of closing passes here; the form object lives on.
void SetupDialog::FormClose()
{
    if (Form != nullptr) {
        Form->hide();
    }
}

// "Die!": take the selected line's mode and the two options, and start. With an empty
// resolution box there is no line to take, so the settings keep their values (the defaults).
void SetupDialog::DemoButtonClick()
{
    const int line = ResolutionBox != nullptr ? ResolutionBox->value() : -1;
    if (line >= 0 && line < Modes.Count) {
        const DisplayModeEntry& entry = Modes.Entries[line];
        ScreenWidth = entry.Width;
        ScreenHeight = entry.Height;
        ColorDepth = entry.Bits;
        RefreshRate = entry.Refresh;
    }
    if (VerticalSyncBox != nullptr) {
        VerticalSync = VerticalSyncBox->value() != 0;
    }
    if (WindowedBox != nullptr) {
        Windowed = WindowedBox->value() != 0;
    }
    Aborted = false;
    FormClose();
}

// "Demo": leave without starting.
void SetupDialog::CancelButtonClick()
{
    Aborted = true;
    if (Form != nullptr) {
        Form->hide();
    }
    FormClose();
}

// Appends one mode to Modes when it passes the filter, is new, fits and passes the
// display's mode test.
void SetupDialog::AddDisplayMode(const DisplayModeRecord& record)
{
    // Refresh 0 is a display that does not say (Xvfb, VNC servers, virtual GPUs report every
    // mode so): unknown, not slow, so offered, and switched to at whatever rate the display
    // runs it. A rate that is known must be 50 Hz or more (1, a hardware default, is dropped).
    if (record.BitsPerPixel < 24 || (record.RefreshRate < 50 && record.RefreshRate != 0)) {
        return;
    }
    for (int i = 0; i < Modes.Count; ++i) {
        const DisplayModeEntry& listed = Modes.Entries[i];
        if (listed.Width == record.Width && listed.Height == record.Height &&
            listed.Bits == record.BitsPerPixel && listed.Refresh == record.RefreshRate) {
            return;
        }
    }
    if (Modes.Count == MaxDisplayModes) {
        return;
    }
    if (!TestDisplayMode(record)) {
        return;
    }
    DisplayModeEntry& entry = Modes.Entries[Modes.Count];
    entry.Width = static_cast<uint16_t>(record.Width);
    entry.Height = static_cast<uint16_t>(record.Height);
    entry.Bits = static_cast<uint16_t>(record.BitsPerPixel);
    entry.Refresh = static_cast<uint16_t>(record.RefreshRate);
    // The buffer holds 40 characters and the terminator, so snprintf cuts the line at 40. A
    // mode of unknown rate claims none.
    if (record.RefreshRate == 0)
        std::snprintf(entry.Text, sizeof entry.Text, "%d x %d, %d bpp", static_cast<int>(record.Width),
                      static_cast<int>(record.Height), static_cast<int>(record.BitsPerPixel));
    else
        std::snprintf(entry.Text, sizeof entry.Text, "%d x %d x %d Hz, %d bpp", static_cast<int>(record.Width),
                      static_cast<int>(record.Height), static_cast<int>(record.RefreshRate),
                      static_cast<int>(record.BitsPerPixel));
    ++Modes.Count;
}

// The resolution box: the display's modes (then FallbackModes when the display's mode test can
// be trusted) through AddDisplayMode, and the preselection of the current settings.
void SetupDialog::FillModeList()
{
    if (ResolutionBox != nullptr) {
        ResolutionBox->clear();
    }
    int selected = 0;

    DisplayModeRecord record{};
    for (int index = 0; Modes.Count < MaxDisplayModes && ListDisplayMode(index, &record); ++index) {
        AddDisplayMode(record);
    }

    // Where the display's test is only a lookup in the list just enumerated, a fallback mode
    // passes only when listed, and then the box holds it already: nothing is tried in vain.
    if (!TestDisplayMode(ProbeMode) && !DisplayModeTestOnlyListed()) {
        for (const FallbackMode& row : FallbackModes) {
            if (Modes.Count >= MaxDisplayModes) {
                break;
            }
            for (uint32_t refresh : FallbackRefreshRates) {
                AddDisplayMode(DisplayModeRecord{row.Bits, row.Width, row.Height, refresh});
            }
        }
    }

    for (int i = 0; i < Modes.Count; ++i) {
        const DisplayModeEntry& entry = Modes.Entries[i];
        if (ResolutionBox != nullptr) {
            // add() would read '/', '&' and '_' as menu syntax; the line is taken as it stands.
            ResolutionBox->add("-");
            ResolutionBox->replace(i, entry.Text);
        }
        if (entry.Width == ScreenWidth && entry.Height == ScreenHeight && entry.Bits == ColorDepth &&
            entry.Refresh == RefreshRate) {
            selected = i;
        }
    }
    if (ResolutionBox != nullptr && Modes.Count > 0) {
        ResolutionBox->value(selected);
    }
}
