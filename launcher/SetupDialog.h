#pragma once
// The setup dialog: the viewer picks a display mode, vertical sync and windowed operation,
// then starts the presentation ("Die!") or leaves ("Demo"). The form object lives until the
// program ends; the program entry hands its settings fields to the host.
#include <cstdint>

#include "settings/DemoSettings.h"

struct DisplayModeRecord;
class Fl_Double_Window;
class Fl_Choice;
class Fl_Check_Button;
class Fl_Button;
class Fl_Return_Button;
class Fl_Box;
class Fl_PNG_Image;

// One line of the resolution box.
struct DisplayModeEntry {
    uint16_t Width;    // pixels
    uint16_t Height;   // pixels
    uint16_t Bits;     // bits per pixel
    uint16_t Refresh;  // Hz
    char Text[41];     // at most 40 characters and the terminator
};

constexpr int MaxDisplayModes = 500;
// The list behind the resolution box: the box's line index is its index here.
struct DisplayModeList {
    DisplayModeEntry Entries[MaxDisplayModes];
    int Count = 0;  // entries in use
};

// The form is a settings record (its fields ScreenWidth ... Aborted) that its widgets fill.
class SetupDialog : public DemoSettings {
public:

    // The widgets exist once the form has been built; a form that is never shown needs no
    // display.
    Fl_Double_Window* Form = nullptr;
    Fl_Box* Image = nullptr;
    Fl_PNG_Image* Picture = nullptr;  // the dialog picture, decoded once by Create; lives as long as the form
    Fl_Choice* ResolutionBox = nullptr;
    Fl_Return_Button* DemoButton = nullptr;
    Fl_Button* CancelButton = nullptr;
    Fl_Box* ResolutionLabel = nullptr;
    Fl_Check_Button* VerticalSyncBox = nullptr;
    Fl_Box* StartDemoLabel = nullptr;
    Fl_Box* ExitLabel = nullptr;
    Fl_Check_Button* WindowedBox = nullptr;

    // The resolution box's lines. They outlive every showing of the form (a second showing
    // only adds new modes); written only by AddDisplayMode.
    DisplayModeList Modes;

    // Builds the widgets (no display needed until the form is shown) and runs FormCreate.
    void Create();
    // Shows the form (FormShow first, centred on the screen) and runs the dialog's event loop
    // until the form is hidden by any way of closing it.
    void Run();

    // The form's events.
    void FormCreate();
    void FormShow();
    void FormClose();
    void DemoButtonClick();
    void CancelButtonClick();

    // The resolution box: the display's modes (then FallbackModes when the display's mode test
    // can be trusted) through AddDisplayMode, and the preselection of the current settings.
    void FillModeList();
    // Appends one mode to Modes when it passes the filter, is new, fits and passes the
    // display's mode test.
    void AddDisplayMode(const DisplayModeRecord& record);
};

// The caption the program entry gives the form.
constexpr const char* SetupCaption = "Invitation to Varnoteskil 2008  -  By Kelvo";

// One row of FallbackModes.
struct FallbackMode {
    uint16_t Width;   // pixels
    uint16_t Height;  // pixels
    uint16_t Bits;    // bits per pixel
};
constexpr int FallbackModeCount = 60;
extern const FallbackMode FallbackModes[FallbackModeCount];
