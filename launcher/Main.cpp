// The program entry: the guardian, the setup dialog with its defaults, then the demo host.
#include "host/DemoMain.h"
#include "launcher/DemoSetupDia.h"
#include "platform/guardian/Guardian.h"
#include "platform/system/Signals.h"
#include "platform/window/Window.h"

#include <FL/Fl_Double_Window.H>
#include <cfenv>

int main()
{
    // Arithmetic on infinities and divisions by zero must never trap anywhere in the program.
    fedisableexcept(FE_ALL_EXCEPT);

    // Forked before anything opens a display connection, so the child holds none of ours.
    StartDisplayGuardian();
    // A toggle signal that arrives before the demo window exists has no window to go to;
    // without a handler it would end the program in the middle of the dialog.
    WindowInstallToggleSignal();

    // The form lives until the program ends: the host and the canvas read its settings fields.
    static TKelvoDemoSetup form;
    KelvoDemoSetup = &form;
    ChosenSettings = &form;
    form.Create();
    form.Form->label(SetupCaption);
    SetDefaultSettings(form);

    DialogSignalsInstall();
    form.Run();
    DialogSignalsRelease();

    RunDemo();
    return 0;
}
