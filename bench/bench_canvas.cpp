// One paint pass of 10,000 small framed, filled, labelled rectangles through
// the canvas, beside the same drawing done with Xlib and Xft directly, on a
// private X server. The last line gives the canvas's time over the direct one.
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"

#include <X11/Xft/Xft.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// All the cells lie in one 800 x 600 window, so the 10,000 rectangles overdraw each other many
// times.
constexpr int Count = 10000;
constexpr int WinW = 800, WinH = 600;
constexpr int CellW = 40, CellH = 16;
constexpr TzvlColor Face = 0xFFD5D2CD, Edge = 0xFF848284, Text = 0xFF000000;
constexpr char FontName[] = "Liberation Sans-8";

// The pointers are freed in main and not by a destructor: the scene is a static, so a destructor
// would run after main, when the X server has already been stopped.
struct TScene {
    TzvlWindow* Win = nullptr;
    TzvlFont* Font = nullptr;
    std::vector<std::string> Labels;
};

// Built on the first call and shared by both benchmarks, so they draw the same labels into the
// same window and neither times the set-up.
TScene& Scene()
{
    static TScene S;
    if (!S.Win) {
        zvltest::StartXvfb();
        TzvlApplication* A = zvlApplication();
        A->Initialize();
        S.Win = New<TzvlWindow>(nullptr);
        S.Win->ResizeTo(WinW, WinH);
        S.Win->SetNativeVisible(true);
        // Waits until the server has handled the requests that create and show the window, which
        // keeps that work out of the first timed pass.
        XSync(zvl::x11::App().Dpy, False);
        S.Font = A->AcquireFont(FontName);
        for (int I = 0; I < Count; ++I) S.Labels.push_back(std::string("R").append(std::to_string(I)));
    }
    return S;
}

// The cells wrap around the window; every rectangle lands inside it.
int CellX(int I) { return (I * CellW) % (WinW - CellW); }
// The integer division gives the row: 760 / 40 makes 19 cells a row, so cell 19 is at X 0, Y 16.
// Row 37 wraps from 592 to 8, and the later rows fall half a cell off the first ones.
int CellY(int I) { return ((I * CellW) / (WinW - CellW) * CellH) % (WinH - CellH); }

void BM_Canvas(benchmark::State& State)
{
    TScene& S = Scene();
    TzvlCanvasBase* C = S.Win->GetCanvas();
    for (auto _ : State) {
        C->BeginPaint();
        C->SelectFont(S.Font);
        // Font and text colour hold for the whole pass, while the drawing colour changes twice for
        // each cell.
        C->SetFontColor(Text);
        for (int I = 0; I < Count; ++I) {
            const int X = CellX(I), Y = CellY(I);
            C->SetDrawColor(Face);
            C->FillRect(X, Y, CellW, CellH);
            C->SetDrawColor(Edge);
            C->FrameRect(X, Y, CellW, CellH);
            C->TextOut(X + 3, Y + 1, S.Labels[std::size_t(I)]);
        }
        C->EndPaint();
        // Xlib only queues requests, so without this wait the time would leave out the server's
        // drawing. The direct version ends its pass the same way.
        XSync(zvl::x11::App().Dpy, False);
    }
}
BENCHMARK(BM_Canvas)->Unit(benchmark::kMillisecond);

void BM_RawXlibXft(benchmark::State& State)
{
    TScene& S = Scene();
    zvl::x11::TAppData& X = zvl::x11::App();
    Display* D = X.Dpy;
    const Window W = S.Win->WinHandle();
    // Kept between passes, as the canvas keeps its back buffer.
    const Pixmap Buf = XCreatePixmap(D, W, WinW, WinH, unsigned(X.DefaultDepth));
    XftFont* Font = XftFontOpenName(D, X.Screen, FontName);
    XftColor Ink{};
    // Xft colour channels are 16 bits wide, so this is opaque black, the same ink as Text.
    Ink.color = {0, 0, 0, 0xFFFF};
    for (auto _ : State) {
        GC G = XCreateGC(D, Buf, 0, nullptr);
        XSetLineAttributes(D, G, 0, LineSolid, CapNotLast, JoinMiter);
        XftDraw* Draw = XftDrawCreate(D, Buf, X.DefaultVisual, X.DefaultColormap);
        for (int I = 0; I < Count; ++I) {
            const int PX = CellX(I), PY = CellY(I);
            const std::string& L = S.Labels[std::size_t(I)];
            // The mask drops the alpha byte, 0xFFD5D2CD becoming 0xD5D2CD, because the core
            // protocol takes a plain pixel value.
            XSetForeground(D, G, Face & 0xFFFFFF);
            XFillRectangle(D, Buf, G, PX, PY, CellW, CellH);
            XSetForeground(D, G, Edge & 0xFFFFFF);
            // XDrawRectangle covers one pixel more than the width and height it is given, so 39 x
            // 15 frames exactly the 40 x 16 filled above.
            XDrawRectangle(D, Buf, G, PX, PY, CellW - 1, CellH - 1);
            // Xft places text by its baseline, hence the ascent added to the top edge.
            XftDrawStringUtf8(Draw, &Ink, Font, PX + 3, PY + 1 + Font->ascent,
                              reinterpret_cast<const FcChar8*>(L.data()), int(L.size()));
        }
        XftDrawDestroy(Draw);
        XCopyArea(D, Buf, W, G, 0, 0, WinW, WinH, 0, 0);
        XFreeGC(D, G);
        XSync(D, False);
    }
    XftFontClose(D, Font);
    XFreePixmap(D, Buf);
}
BENCHMARK(BM_RawXlibXft)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of every run for the ratio.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        // Aggregate rows and runs without iterations are passed over, the latter to avoid dividing
        // by zero. The accumulated time covers all iterations: 2 s over 40 of them is stored as
        // 0.05. A repeated run replaces the earlier value under its name.
        for (const Run& R : Runs)
            if (R.run_type == Run::RT_Iteration && R.iterations > 0)
                Times[R.benchmark_name()] = R.real_accumulated_time / double(R.iterations);
        ConsoleReporter::ReportRuns(Runs);
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    const auto C = Reporter.Times.find("BM_Canvas"), R = Reporter.Times.find("BM_RawXlibXft");
    // A filter that leaves out either benchmark leaves out this line too. With 30 ms for the
    // canvas and 20 ms for the direct drawing it prints 1.50.
    if (C != Reporter.Times.end() && R != Reporter.Times.end() && R->second > 0)
        std::printf("canvas / raw Xlib+Xft: %.2f\n", C->second / R->second);
    if (TScene& S = Scene(); S.Win) {
        Free(S.Font);
        Free(S.Win);
    }
    // The font and window go first, while the toolkit and its display still exist, and the server
    // stops last.
    zvl::DoneMainUnit();
    zvltest::StopXvfb();
    benchmark::Shutdown();
    return 0;
}
