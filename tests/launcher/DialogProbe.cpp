// The setup dialog alone, built as the program entry builds it, for the tests under Xvfb. After
// the dialog closes it prints the settings fields and the picked line.
//   launcher_dialog_probe keys          waits for the keyboard (xdotool)
//   launcher_dialog_probe die LINE      picks LINE and presses "Die!" from a timer
//   launcher_dialog_probe demo|close    presses "Demo" / the close box from a timer
#include "launcher/SetupDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Button.H>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// What the timer does once the dialog runs.
struct Action {
    const char* Name;
    int Line;
    SetupDialog* Form;  // the dialog's form
};

// Fired from the dialog's event loop, as a click would be.
static void Press(void* data)
{
    const Action* action = static_cast<const Action*>(data);
    SetupDialog& form = *action->Form;
    if (std::strcmp(action->Name, "die") == 0) {
        form.ResolutionBox->value(action->Line);
        form.DemoButton->do_callback();
    } else if (std::strcmp(action->Name, "demo") == 0) {
        form.CancelButton->do_callback();
    } else {
        form.Form->do_callback();  // what the window manager's close request does
    }
}

int main(int argc, char** argv)
{
    static SetupDialog form;
    form.Create();
    form.Form->label(SetupCaption);
    SetDefaultSettings(form);

    static Action action{argc > 1 ? argv[1] : "keys", argc > 2 ? std::atoi(argv[2]) : 0, &form};
    if (std::strcmp(action.Name, "keys") != 0) {
        Fl::add_timeout(0.3, Press, &action);
    }
    form.Run();
    std::printf("shown=%d x=%d y=%d w=%d h=%d\n", form.Form->shown() ? 1 : 0, form.Form->x(), form.Form->y(),
                form.Form->w(), form.Form->h());
    std::printf("lines=%d selected=%d\n", form.Modes.Count, form.ResolutionBox->value());
    // The resolution box's lines as the widget holds them.
    for (int i = 0; i + 1 < form.ResolutionBox->size(); ++i)
        std::printf("line=%s\n", form.ResolutionBox->menu()[i].label());
    std::printf("Aborted=%d ScreenWidth=%d ScreenHeight=%d ColorDepth=%d RefreshRate=%d VerticalSync=%d Windowed=%d\n",
                form.Aborted ? 1 : 0, form.ScreenWidth, form.ScreenHeight, form.ColorDepth, form.RefreshRate,
                form.VerticalSync ? 1 : 0, form.Windowed ? 1 : 0);
    return 0;
}
