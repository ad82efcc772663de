// zvl_buttons: N push buttons in a 1000x800 form, shown, every button
// painted once, then exit: the same work as the peer programs of other
// toolkits (same window, places and captions), timed as a whole process.
//   zvl_buttons [N]   (default 500; the display comes from DISPLAY)
#include "zvl_button.h"
#include "zvl_form.h"
#include "zvl_main.h"
#include "zvl_messages.h"
#include "zvl_startup.h"
#include "rtl_fileutils.h"

#include "zvl_xlib_app.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The buttons paint as their exposures come in; those wholly covered by
// later ones (past 300 the places repeat) get none and are painted
// directly (as an exposure would, the output going out at the end), since
// the peers draw every button.
void PaintAll(TzvlApplication* App, const std::vector<TzvlButton*>& Buttons, const std::vector<bool>& Painted)
{
    Display* D = zvl::x11::App().Dpy;
    XSync(D, False);
    // Events already read first: asking the connection for each would read it every time.
    while (XEventsQueued(D, QueuedAlready) > 0 || XPending(D) > 0) App->WaitWindowMessage(0);
    for (std::size_t I = 0; I < Buttons.size(); ++I)
        if (!Painted[I]) SendMessage(nullptr, Buttons[I], ZVL_MSG_PAINT);
}

int main(int argc, char** argv)
{
    const int N = argc > 1 ? std::atoi(argv[1]) : 500;
    zvl::SetProgramArguments(argc, argv);
    zvl::Startup();
    int Result = 0;
    try {
        TzvlApplication* App = zvlApplication();
        App->Initialize();
        TzvlForm* Form = nullptr;
        App->CreateForm(Form);
        Form->SetWindowTitle("bench");
        Form->SetPosition(0, 0, 1000, 800);
        std::vector<bool> Painted(static_cast<std::size_t>(N));
        std::vector<TzvlButton*> Buttons;
        for (int I = 0; I < N; ++I) {
            auto* B = New<TzvlButton>(Form);
            Buttons.push_back(B);
            B->SetText("Button" + std::to_string(I));
            B->SetPosition(5 + (I % 10) * 99, 5 + (I / 10) * 26 % 780, 95, 24);
            B->OnPaint = [&, I](TObject*) {
                Painted[static_cast<std::size_t>(I)] = true;
            };
        }
        Form->Show();
        PaintAll(App, Buttons, Painted);
        XSync(zvl::x11::App().Dpy, False);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        Result = 1;
    }
    zvl::Shutdown();
    return Result;
}
