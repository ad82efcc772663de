// fltk_buttons: the N-button program in FLTK 1.3, timed beside the
// toolkit's own: a 1000x800 window, N push buttons captioned Button<i> in
// 10 columns of 99 px and rows of 26 px wrapping at 780, every button drawn
// once, then exit.
//   fltk_buttons [N]   (default 500; the display comes from DISPLAY)
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdlib>
#include <string>

namespace {

// Drawing the window draws every child, covered ones included.
class TDrawnWindow : public Fl_Window {
public:
    using Fl_Window::Fl_Window;
    bool Drawn = false;
    void draw() override
    {
        Fl_Window::draw();
        Drawn = true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int N = argc > 1 ? std::atoi(argv[1]) : 500;
    TDrawnWindow Win(0, 0, 1000, 800, "bench");
    for (int I = 0; I < N; ++I) {
        auto* B = new Fl_Button(5 + (I % 10) * 99, 5 + (I / 10) * 26 % 780, 95, 24);
        B->copy_label(("Button" + std::to_string(I)).c_str());
    }
    Win.end();
    Win.show();
    // Fl::wait draws before it sleeps: flush after each wake-up, or the
    // drawing waits for an event that never comes.
    while (!Win.Drawn && Fl::first_window()) {
        Fl::wait();
        Fl::flush();
    }
    XSync(fl_display, False);
    return 0;
}
