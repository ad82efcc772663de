// zvl_example: the smallest toolkit program. It opens one titled top-level
// window and ends when the window manager asks that window to close. Until
// forms exist the window answers the close message itself.
#include "zvl_main.h"
#include "zvl_messages.h"

#include <cstdio>

namespace {

class TExampleWindow : public TzvlWindow {
    using Base = TzvlWindow;

public:
    using TzvlWindow::TzvlWindow;

    void InitNativeWindow() override { SetNativeTitle("Formwright \xE2\x80\x93 Zorvel toolkit"); }

    void Dispatch(TzvlMessage& Msg) override
    {
        if (Msg.Code == ZVL_MSG_CLOSE) zvlApplication()->Terminate();
        else Base::Dispatch(Msg);
    }
};

} // namespace

int main()
{
    TzvlApplication* App = zvlApplication();
    int Result = 0;
    try {
        App->Initialize();
        auto* W = New<TExampleWindow>(nullptr);
        W->SetWindowFlags({wfSizeable, wfScreenCenter});
        W->ResizeTo(480, 320);
        W->SetNativeVisible(true);
        App->Run();
        Free(W);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        Result = 1;
    }
    zvl::DoneMainUnit();
    return Result;
}
