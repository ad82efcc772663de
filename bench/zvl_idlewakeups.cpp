// zvl_idlewakeups: how often the main loop wakes with nothing to do. Shows
// a form with a button, lets it settle, then counts the loop's turns over
// 10 idle seconds: one timer starts the count, a second one ends the run;
// the turn that ends it is not counted.
//   zvl_idlewakeups [SECONDS]   (default 10; the display comes from DISPLAY)
#include "zvl_button.h"
#include "zvl_form.h"
#include "zvl_main.h"
#include "zvl_startup.h"
#include "zvl_timers.h"
#include "rtl_fileutils.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    zvl::SetProgramArguments(argc, argv);
    zvl::Startup();
    TzvlApplication* App = zvlApplication();
    App->Initialize();
    TzvlForm* Form = nullptr;
    App->CreateForm(Form);
    Form->SetPosition(10, 10, 300, 200);
    auto* B = New<TzvlButton>(Form);
    B->SetPosition(10, 10, 100, 24);
    Form->Show();

    long Turns = 0;
    bool Counting = false;
    App->OnIdle = [&](TObject*) { Turns += Counting; };
    // One second for the first paints and their pixmaps' release.
    auto* Start = New<TzvlTimer>(1000);
    auto* Stop = New<TzvlTimer>(1000 + Seconds * 1000);
    Start->OnTimer = [&](TObject*) {
        Start->SetEnabled(false);
        Counting = true;
        Turns = 0;
    };
    Stop->OnTimer = [&](TObject*) {
        Stop->SetEnabled(false);
        Counting = false;
        --Turns;  // the turn that slept until this timer
        App->Terminate();
    };
    Start->SetEnabled(true);
    Stop->SetEnabled(true);
    App->Run();
    std::printf("idle turns over %d s: %ld (%.1f a second)\n", Seconds, Turns, double(Turns) / Seconds);
    zvl::Shutdown();
    return 0;
}
