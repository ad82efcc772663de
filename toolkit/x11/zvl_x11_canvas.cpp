// The X11 canvas: paint passes on an off-screen pixmap or on the window,
// shapes through Xlib, text through Xft. Every shape is checked against the
// target before it is sent: the protocol carries 16-bit coordinates and
// sizes, and a wrapped value would paint far from where it was meant to.
#include "zvl_x11_canvas.h"

#include "rtl_clock.h"
#include "rtl_exceptions.h"
#include "zvl_timers.h"
#include "zvl_x11_errors.h"
#include "zvl_x11_font.h"
#include "zvl_x11_image.h"
#include "zvl_utf8.h"

#include "zvl_xlib_app.h"

#include <X11/Xft/Xft.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

struct TzvlX11Canvas::TNative {
    // The display everything below lives on; null when none is held.
    Display* Dpy = nullptr;
    int Depth = 0;
    Colormap Cmap = 0;
    GC Gc = nullptr;
    XftDraw* Draw = nullptr;
    // The context and Xft draw of the back buffer: they stay with the
    // pixmap, so a pass on it creates and frees no server resources.
    GC BufferGc = nullptr;
    XftDraw* BufferDraw = nullptr;
    // Whether the server clips Gc and Draw now, and whether the back
    // buffer's were left clipping by the last pass on them.
    bool Clipped = false;
    bool BufferClipped = false;
    XftColor TextColor{};
    Region Clip = nullptr;
    // The pixel of DrawColor, and the foreground Gc was last given: Gc
    // follows DrawColor only when it draws.
    unsigned long DrawPixel = 0;
    unsigned long GcPixel = 0;
    int PenWidth = 0;
    bool PenSolid = true;
};

// Process-wide bookkeeping of the canvases, each step constant time: the
// live canvases, the queue of pixmaps waiting for release (the first is
// due first) with the one timer that releases them, and the canvas whose
// pixmap the last buffered pass left idle, for the next canvas to take over.
struct TCanvasBook {
    std::unordered_set<TzvlX11Canvas*> Live;
    // Copies back buffers to windows, made once per display.
    Display* CopyDpy = nullptr;
    GC CopyGc = nullptr;
    TzvlX11Canvas* First = nullptr;
    TzvlX11Canvas* Last = nullptr;
    TzvlTimer* Timer = nullptr;
    TzvlX11Canvas* Idle = nullptr;

    static TCanvasBook& Get()
    {
        static auto* B = new TCanvasBook;
        return *B;
    }
    // Shared contexts of one foreground each, in the state a pass starts in
    // (thin solid lines, copy, no clip): a face drawn in four colours then
    // costs no request to switch colours.
    Display* PlainDpy = nullptr;
    std::vector<std::pair<unsigned long, GC>> Plain;
    static constexpr std::size_t MaxPlain = 64;

    // Fires at the due time of the first pixmap; frees every pixmap due.
    static void Release();
    // The context the canvas's next shape draws with, in DrawColor.
    static GC DrawGc(TzvlX11Canvas::TNative& N);
    static void FreePlainGcs();
    // The timer is next due when the first pixmap is.
    static void Arm(std::int64_t ANow);
};

namespace {

// Whoever frees the timer (the canvases never do; the timer list does at
// the end) tells the book.
class TReleaseTimer : public TzvlTimer {
public:
    TReleaseTimer() : TzvlTimer(TzvlX11Canvas::ReleaseDelayMs) { OnTimer = [](TObject*) { TCanvasBook::Release(); }; }
    ~TReleaseTimer() override
    {
        if (TCanvasBook::Get().Timer == this) TCanvasBook::Get().Timer = nullptr;
    }
};

} // namespace

void TCanvasBook::Release()
{
    TCanvasBook& B = Get();
    const std::int64_t Now = zvl::NowMs();
    while (TzvlX11Canvas* C = B.First) {
        if (C->FReleaseDue > Now) break;
        C->LeaveReleaseQueue();
        // A pass still drawing into the pixmap keeps it.
        if (!(C->FActive && C->FDrawable == C->FBackBuffer)) C->FreeBackBuffer();
    }
    Arm(Now);
}

GC TCanvasBook::DrawGc(TzvlX11Canvas::TNative& N)
{
    TCanvasBook& B = Get();
    if (!N.Clipped && N.PenWidth == 0 && N.PenSolid && N.Depth == zvl::x11::App().DefaultDepth) {
        if (B.PlainDpy != N.Dpy) {
            FreePlainGcs();
            B.PlainDpy = N.Dpy;
        }
        for (const auto& [Pixel, G] : B.Plain)
            if (Pixel == N.DrawPixel) return G;
        if (B.Plain.size() < MaxPlain) {
            XGCValues V{};
            V.graphics_exposures = False;
            V.foreground = N.DrawPixel;
            V.cap_style = CapNotLast;
            GC G = XCreateGC(N.Dpy, zvl::x11::App().Root, GCGraphicsExposures | GCForeground | GCCapStyle, &V);
            B.Plain.emplace_back(N.DrawPixel, G);
            return G;
        }
    }
    if (N.GcPixel != N.DrawPixel) {
        XSetForeground(N.Dpy, N.Gc, N.DrawPixel);
        N.GcPixel = N.DrawPixel;
    }
    return N.Gc;
}

void TCanvasBook::FreePlainGcs()
{
    TCanvasBook& B = Get();
    if (B.PlainDpy)
        for (const auto& P : B.Plain) XFreeGC(B.PlainDpy, P.second);
    B.Plain.clear();
    B.PlainDpy = nullptr;
}

void TCanvasBook::Arm(std::int64_t ANow)
{
    TCanvasBook& B = Get();
    if (!B.First) {
        if (B.Timer) B.Timer->SetEnabled(false);
        return;
    }
    if (!B.Timer) B.Timer = New<TReleaseTimer>();
    const std::int64_t Wait = std::clamp<std::int64_t>(B.First->FReleaseDue - ANow, 1, TzvlX11Canvas::ReleaseDelayMs);
    B.Timer->SetInterval(static_cast<std::int32_t>(Wait));
    B.Timer->SetEnabled(true);
}

namespace {

// Shapes whose every coordinate lies in this range go to the server as
// they are; a margin below the protocol's limits leaves room for the pen.
constexpr std::int64_t SafeMin = -32000;
constexpr std::int64_t SafeMax = 32000;
bool Safe(std::int64_t V) { return V >= SafeMin && V <= SafeMax; }
constexpr int FullCircle = 360 * 64;

struct TBox {
    std::int64_t L, T, R, B;  // inclusive edges
};

// [X, X + W) x [Y, Y + H) cut to [0, MaxW) x [0, MaxH); false when empty.
bool CutToTarget(std::int64_t& X, std::int64_t& Y, std::int64_t& W, std::int64_t& H, std::int64_t MaxW, std::int64_t MaxH)
{
    if (W <= 0 || H <= 0) return false;
    const std::int64_t L = std::max<std::int64_t>(X, 0), T = std::max<std::int64_t>(Y, 0);
    const std::int64_t R = std::min(X + W, MaxW), B = std::min(Y + H, MaxH);
    if (R <= L || B <= T) return false;
    X = L;
    Y = T;
    W = R - L;
    H = B - T;
    return true;
}

// Liang-Barsky: the part of the segment inside the box; false when none.
bool ClipSegment(double& X1, double& Y1, double& X2, double& Y2, const TBox& Box)
{
    const double DX = X2 - X1, DY = Y2 - Y1;
    double T0 = 0, T1 = 1;
    const double P[4] = {-DX, DX, -DY, DY};
    const double Q[4] = {X1 - Box.L, Box.R - X1, Y1 - Box.T, Box.B - Y1};
    for (int I = 0; I < 4; ++I) {
        if (P[I] == 0) {
            if (Q[I] < 0) return false;
            continue;
        }
        const double T = Q[I] / P[I];
        if (P[I] < 0) T0 = std::max(T0, T);
        else T1 = std::min(T1, T);
        if (T0 > T1) return false;
    }
    const double SX = X1, SY = Y1;
    X1 = SX + T0 * DX;
    Y1 = SY + T0 * DY;
    X2 = SX + T1 * DX;
    Y2 = SY + T1 * DY;
    return true;
}

struct TFPoint {
    double X, Y;
};

// Sutherland-Hodgman against one edge of the box at a time.
std::vector<TFPoint> ClipPolygon(std::vector<TFPoint> Pts, const TBox& Box)
{
    auto Cut = [&](auto Inside, auto Cross) {
        std::vector<TFPoint> Out;
        for (std::size_t I = 0; I < Pts.size(); ++I) {
            const TFPoint A = Pts[I], B = Pts[(I + 1) % Pts.size()];
            const bool InA = Inside(A), InB = Inside(B);
            if (InA) Out.push_back(A);
            if (InA != InB) Out.push_back(Cross(A, B));
        }
        Pts.swap(Out);
    };
    auto AtX = [](TFPoint A, TFPoint B, double X) { return TFPoint{X, A.Y + (B.Y - A.Y) * (X - A.X) / (B.X - A.X)}; };
    auto AtY = [](TFPoint A, TFPoint B, double Y) { return TFPoint{A.X + (B.X - A.X) * (Y - A.Y) / (B.Y - A.Y), Y}; };
    const double L = double(Box.L), R = double(Box.R), T = double(Box.T), B = double(Box.B);
    Cut([&](TFPoint P) { return P.X >= L; }, [&](TFPoint A, TFPoint C) { return AtX(A, C, L); });
    Cut([&](TFPoint P) { return P.X <= R; }, [&](TFPoint A, TFPoint C) { return AtX(A, C, R); });
    Cut([&](TFPoint P) { return P.Y >= T; }, [&](TFPoint A, TFPoint C) { return AtY(A, C, T); });
    Cut([&](TFPoint P) { return P.Y <= B; }, [&](TFPoint A, TFPoint C) { return AtY(A, C, B); });
    return Pts;
}

short S16(double V) { return static_cast<short>(std::clamp(std::lround(V), -32768L, 32767L)); }

// Degrees to the protocol's 1/64 degree, truncated toward zero; false for
// angles that are no numbers. Starts are taken modulo a turn, sweeps beyond
// one turn are one turn: the shapes are the same.
bool ArcAngles(double AStart, double ASweep, int& A1, int& A2)
{
    if (!std::isfinite(AStart) || !std::isfinite(ASweep)) return false;
    const double S = std::trunc(std::fmod(AStart * 64, double(FullCircle)));
    const double W = std::trunc(std::clamp(ASweep * 64, -double(FullCircle), double(FullCircle)));
    A1 = static_cast<int>(S);
    A2 = static_cast<int>(W);
    return true;
}

} // namespace

TzvlX11Canvas::TzvlX11Canvas(TzvlWindowBase* AWindow) : TzvlCanvasBase(AWindow), FX(std::make_unique<TNative>())
{
    TCanvasBook::Get().Live.insert(this);
}

TzvlX11Canvas::~TzvlX11Canvas()
{
    NativeEndPaint();
    FreeBackBuffer();
    TCanvasBook::Get().Live.erase(this);
}

void TzvlX11Canvas::DropDisplayResources()
{
    if (FActive) ReleaseNativeResources();
    FreeBackBuffer();
    FX->Dpy = nullptr;
}

// ---- paint passes --------------------------------------------------------

void TzvlX11Canvas::NativeBeginPaint(TzvlWindowBase* AWindow, bool ABuffered)
{
    NativeEndPaint();
    FFontResource = nullptr;
    TzvlX11Application* A = zvl::x11::Application();
    if (!A || !A->X11().Dpy || !AWindow) return;  // nothing to draw on: the pass draws nothing
    auto* W = dynamic_cast<TzvlX11Window*>(AWindow);
    if (!W || !W->HasNativeWindow()) throw EZorvelException("Window doesn't have a Handle");
    zvl::x11::TAppData& X = A->X11();
    if (FX->Dpy != X.Dpy) {
        FreeBackBuffer();
        FX->Dpy = X.Dpy;
    }
    FX->Depth = X.DefaultDepth;
    FX->Cmap = X.DefaultColormap;
    FPaintWindow = AWindow;
    // The window's size as the client knows it: asking the server would cost a round trip per pass.
    FTargetWidth = W->NativeWidth();
    FTargetHeight = W->NativeHeight();
    if (TCanvasBook::Get().Idle == this) TCanvasBook::Get().Idle = nullptr;
    if (ABuffered) {
        PrepareBackBuffer(FTargetWidth, FTargetHeight);
        StartReleaseTimer();
        FDrawable = FBackBuffer;
    } else {
        FreeBackBuffer();
        FDrawable = W->WinHandle();
    }
    XGCValues V{};
    V.graphics_exposures = False;
    FX->Clipped = false;
    if (!ABuffered) {
        FX->Gc = XCreateGC(X.Dpy, FDrawable, GCGraphicsExposures, &V);
        FX->Draw = XftDrawCreate(X.Dpy, FDrawable, X.DefaultVisual, X.DefaultColormap);
    } else if (!FX->BufferGc) {
        FX->Gc = FX->BufferGc = XCreateGC(X.Dpy, FDrawable, GCGraphicsExposures, &V);
        FX->Draw = FX->BufferDraw = XftDrawCreate(X.Dpy, FDrawable, X.DefaultVisual, X.DefaultColormap);
    } else {
        // Left by an earlier pass, maybe of another canvas: back to the start state.
        FX->Gc = FX->BufferGc;
        FX->Draw = FX->BufferDraw;
        XSetFunction(X.Dpy, FX->Gc, GXcopy);
        if (FX->BufferClipped) {
            XSetClipMask(X.Dpy, FX->Gc, None);
            XftDrawSetClip(FX->Draw, nullptr);
        }
    }
    XSetLineAttributes(X.Dpy, FX->Gc, 0, LineSolid, CapNotLast, JoinMiter);
    FX->PenWidth = 0;
    FX->PenSolid = true;
    // Whatever an earlier pass left in the context, the first shape sets it.
    FX->GcPixel = ~FX->DrawPixel;
    FX->Clip = XCreateRegion();
    FClipSet = false;
    FActive = true;
}

void TzvlX11Canvas::PrepareBackBuffer(std::int32_t W, std::int32_t H)
{
    if (FBackBuffer && FBufferWidth >= W && FBufferHeight >= H) return;
    // Growing past the remembered size leaves room for more; after the timer
    // freed a larger pixmap, the window's own size is enough.
    std::int32_t NewW = W, NewH = H;
    if (FBufferWidth < W || FBufferHeight < H) {
        NewW = std::min(W + 30, 65535);
        NewH = std::min(H + 30, 65535);
    }
    FreeBackBuffer();
    if (TakeIdleBuffer(W, H, NewW, NewH)) return;
    FBackBuffer = XCreatePixmap(FX->Dpy, zvl::x11::App().Root, static_cast<unsigned>(NewW), static_cast<unsigned>(NewH),
                                static_cast<unsigned>(FX->Depth));
    FBufferWidth = NewW;
    FBufferHeight = NewH;
}

bool TzvlX11Canvas::TakeIdleBuffer(std::int32_t W, std::int32_t H, std::int32_t NewW, std::int32_t NewH)
{
    TCanvasBook& B = TCanvasBook::Get();
    TzvlX11Canvas* I = B.Idle;
    if (!I || I == this || I->FX->Dpy != FX->Dpy || !I->FBackBuffer || I->FActive) return false;
    // Large enough, and not so much larger that the server holds memory for nothing.
    const std::int64_t Area = std::int64_t(I->FBufferWidth) * I->FBufferHeight;
    if (I->FBufferWidth < W || I->FBufferHeight < H || Area > 2 * std::int64_t(NewW) * NewH) return false;
    FBackBuffer = I->FBackBuffer;
    FBufferWidth = I->FBufferWidth;
    FBufferHeight = I->FBufferHeight;
    FX->BufferGc = std::exchange(I->FX->BufferGc, nullptr);
    FX->BufferDraw = std::exchange(I->FX->BufferDraw, nullptr);
    FX->BufferClipped = std::exchange(I->FX->BufferClipped, false);
    // The other canvas is left as one that never had a pixmap.
    I->LeaveReleaseQueue();
    I->FBackBuffer = 0;
    I->FBufferWidth = I->FBufferHeight = 0;
    B.Idle = nullptr;
    return true;
}

void TzvlX11Canvas::FreeBackBuffer()
{
    if (FX->Dpy) {
        if (FX->BufferDraw) XftDrawDestroy(FX->BufferDraw);
        if (FX->BufferGc) XFreeGC(FX->Dpy, FX->BufferGc);
        const TzvlX11Application* A = zvl::x11::Application();
        if (FBackBuffer && !(A && A->X11().Closing)) XFreePixmap(FX->Dpy, FBackBuffer);
    }
    FX->BufferDraw = nullptr;
    FX->BufferGc = nullptr;
    FX->BufferClipped = false;
    FBackBuffer = 0;
    LeaveReleaseQueue();
    if (TCanvasBook::Get().Idle == this) TCanvasBook::Get().Idle = nullptr;
}

void TzvlX11Canvas::LeaveReleaseQueue()
{
    if (!FQueuedForRelease) return;
    TCanvasBook& B = TCanvasBook::Get();
    (FPrevToRelease ? FPrevToRelease->FNextToRelease : B.First) = FNextToRelease;
    (FNextToRelease ? FNextToRelease->FPrevToRelease : B.Last) = FPrevToRelease;
    FPrevToRelease = FNextToRelease = nullptr;
    FQueuedForRelease = false;
}

void TzvlX11Canvas::StartReleaseTimer()
{
    TCanvasBook& B = TCanvasBook::Get();
    const std::int64_t Now = zvl::NowMs();
    LeaveReleaseQueue();
    FReleaseDue = Now + ReleaseDelayMs;
    // The timer may still be set for pixmaps that went meanwhile: an empty queue sets it anew.
    bool Rearm = !B.First || !B.Timer || !B.Timer->Enabled();
    if (B.Last && B.Last->FReleaseDue > FReleaseDue) {
        // The clock went back: no pixmap waits longer than this one now does.
        for (TzvlX11Canvas* C = B.First; C; C = C->FNextToRelease) C->FReleaseDue = std::min(C->FReleaseDue, FReleaseDue);
        Rearm = true;
    }
    FPrevToRelease = B.Last;
    (B.Last ? B.Last->FNextToRelease : B.First) = this;
    B.Last = this;
    FQueuedForRelease = true;
    if (Rearm) TCanvasBook::Arm(Now);
}

void TzvlX11Canvas::NativeFlushBuffer(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    if (!FActive || !FBackBuffer || FDrawable != FBackBuffer) return;
    auto* Win = dynamic_cast<TzvlX11Window*>(FPaintWindow.Get());
    if (!Win || !Win->HasNativeWindow()) return;
    std::int64_t L = X, T = Y, CW = W, CH = H;
    if (!CutToTarget(L, T, CW, CH, std::min(FTargetWidth, FBufferWidth), std::min(FTargetHeight, FBufferHeight))) return;
    TCanvasBook& B = TCanvasBook::Get();
    if (B.CopyDpy != FX->Dpy || !B.CopyGc) {
        XGCValues V{};
        V.graphics_exposures = False;
        B.CopyGc = XCreateGC(FX->Dpy, zvl::x11::App().Root, GCGraphicsExposures, &V);
        B.CopyDpy = FX->Dpy;
    }
    if (L == 0 && T == 0 && CW >= Win->NativeWidth() && CH >= Win->NativeHeight())
        Win->NoteWholePaint(NextRequest(FX->Dpy));
    XCopyArea(FX->Dpy, FBackBuffer, Win->WinHandle(), B.CopyGc, int(L), int(T), unsigned(CW), unsigned(CH), int(L),
              int(T));
}

void TzvlX11Canvas::NativeEndPaint()
{
    if (!FActive) return;
    // The pixmap of a buffered pass is free for the next canvas that needs one.
    if (FBackBuffer && FDrawable == FBackBuffer) TCanvasBook::Get().Idle = this;
    XDestroyRegion(FX->Clip);
    if (FX->Gc == FX->BufferGc) FX->BufferClipped = FX->Clipped;
    if (FX->Draw != FX->BufferDraw) XftDrawDestroy(FX->Draw);
    if (FX->Gc != FX->BufferGc) XFreeGC(FX->Dpy, FX->Gc);
    FX->Clip = nullptr;
    FX->Draw = nullptr;
    FX->Gc = nullptr;
    FActive = false;
    FPaintWindow = nullptr;
    FDrawable = 0;
    FFontResource = nullptr;
}

TzvlRect TzvlX11Canvas::NativeGetWindowRect()
{
    TzvlRect R;
    TzvlWindowBase* Win = FActive ? FPaintWindow.Get() : GetWindow();
    auto* W = dynamic_cast<TzvlX11Window*>(Win);
    if (zvl::x11::Application() && W && W->HasNativeWindow())
        R.Init(0, 0, W->NativeWidth(), W->NativeHeight());
    else if (Win)
        R.Init(0, 0, Win->Width(), Win->Height());
    return R;
}

// ---- state ----------------------------------------------------------------

unsigned long TzvlX11Canvas::PixelOf(TzvlColor AColor)
{
    const std::uint32_t C = ResolveColor(AColor);
    if (FX->Depth >= 24) return C & 0xFFFFFFu;
    if (FX->Depth == 16) return ((C & 0xF80000u) >> 8) | ((C & 0xFC00u) >> 5) | ((C & 0xF8u) >> 3);
    if (FX->Depth == 15) return ((C & 0xF80000u) >> 9) | ((C & 0xF800u) >> 6) | ((C & 0xF8u) >> 3);
    XColor XC{};
    XC.red = static_cast<unsigned short>(((C >> 16) & 0xFF) << 8);
    XC.green = static_cast<unsigned short>(((C >> 8) & 0xFF) << 8);
    XC.blue = static_cast<unsigned short>((C & 0xFF) << 8);
    XAllocColor(FX->Dpy, FX->Cmap, &XC);
    return XC.pixel;
}

void TzvlX11Canvas::NativeSelectFont(TzvlFontResourceBase* AResource)
{
    FFontResource = dynamic_cast<TzvlX11FontResource*>(AResource);
}

void TzvlX11Canvas::NativeSetFontColor(TzvlColor AColor)
{
    if (!FActive) return;
    const std::uint32_t C = ResolveColor(AColor);
    // Text is always opaque; the colour's alpha byte plays no part.
    FX->TextColor.color.red = static_cast<unsigned short>(((C >> 16) & 0xFF) << 8);
    FX->TextColor.color.green = static_cast<unsigned short>(((C >> 8) & 0xFF) << 8);
    FX->TextColor.color.blue = static_cast<unsigned short>((C & 0xFF) << 8);
    FX->TextColor.color.alpha = 0xFFFF;
    FX->TextColor.pixel = PixelOf(AColor);
}

void TzvlX11Canvas::NativeSetDrawColor(TzvlColor AColor)
{
    if (!FActive) return;
    FX->DrawPixel = PixelOf(AColor);
}

void TzvlX11Canvas::NativeSetPen(std::int32_t AWidth, TzvlLineStyle AStyle)
{
    if (!FActive) return;
    static const char Dash[] = {4, 2};
    static const char Dot[] = {1, 1};
    static const char DashDot[] = {4, 1, 1, 1};
    static const char DashDotDot[] = {4, 1, 1, 1, 1, 1};
    // Width 1 is the server's fast thin line, which covers the same pixels.
    const int W = AWidth == 1 ? 0 : std::clamp(AWidth, 0, 32767);
    FX->PenWidth = W;
    FX->PenSolid = AStyle == lsSolid;
    XSetLineAttributes(FX->Dpy, FX->Gc, unsigned(W), AStyle == lsSolid ? LineSolid : LineOnOffDash, CapNotLast, JoinMiter);
    switch (AStyle) {
    case lsDash: XSetDashes(FX->Dpy, FX->Gc, 0, Dash, 2); break;
    case lsDot: XSetDashes(FX->Dpy, FX->Gc, 0, Dot, 2); break;
    case lsDashDot: XSetDashes(FX->Dpy, FX->Gc, 0, DashDot, 4); break;
    case lsDashDotDot: XSetDashes(FX->Dpy, FX->Gc, 0, DashDotDot, 6); break;
    default: break;
    }
}

// ---- shapes ---------------------------------------------------------------

namespace {

// The box shapes are cut to when they reach past the protocol's range: the
// target and a margin wider than the pen, so cut edges stay out of sight.
TBox CutBox(std::int32_t TW, std::int32_t TH, int PenWidth)
{
    const std::int64_t M = 4 + PenWidth;
    return {-M, -M, TW + M, TH + M};
}

// A shape's box as the server may take it: as it is when every edge is in
// range, else clamped to CutBox; false when it lies wholly outside that.
bool FitBox(TBox& E, std::int32_t TW, std::int32_t TH, int PenWidth)
{
    if (Safe(E.L) && Safe(E.T) && Safe(E.R) && Safe(E.B)) return true;
    const TBox C = CutBox(TW, TH, PenWidth);
    if (E.R < C.L || E.L > C.R || E.B < C.T || E.T > C.B) return false;
    E = {std::clamp(E.L, C.L, C.R), std::clamp(E.T, C.T, C.B), std::clamp(E.R, C.L, C.R), std::clamp(E.B, C.T, C.B)};
    return true;
}

} // namespace

void TzvlX11Canvas::NativeFillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    if (!FActive) return;
    std::int64_t L = X, T = Y, CW = W, CH = H;
    if (!CutToTarget(L, T, CW, CH, FTargetWidth, FTargetHeight)) return;
    XFillRectangle(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), int(L), int(T), unsigned(CW), unsigned(CH));
}

void TzvlX11Canvas::NativeXorRect(TzvlColor AColor, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    if (!FActive) return;
    std::int64_t L = X, T = Y, CW = W, CH = H;
    if (!CutToTarget(L, T, CW, CH, FTargetWidth, FTargetHeight)) return;
    XSetForeground(FX->Dpy, FX->Gc, PixelOf(AColor));
    XSetFunction(FX->Dpy, FX->Gc, GXxor);
    XFillRectangle(FX->Dpy, FDrawable, FX->Gc, int(L), int(T), unsigned(CW), unsigned(CH));
    XSetFunction(FX->Dpy, FX->Gc, GXcopy);
    // The next fill without a colour of its own draws in DrawColor.
    FX->GcPixel = ~FX->DrawPixel;
}

void TzvlX11Canvas::NativeFrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    if (!FActive || W <= 0 || H <= 0) return;
    if (W == 1 && H == 1) {
        // A thin line of length one sets its first pixel only.
        if (Safe(X) && Safe(Y)) XDrawLine(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), X, Y, X + 1, Y + 1);
        return;
    }
    // The outline of (X, Y, W - 1, H - 1) covers exactly W x H pixels.
    TBox E{X, Y, std::int64_t(X) + W - 1, std::int64_t(Y) + H - 1};
    if (!FitBox(E, FTargetWidth, FTargetHeight, FX->PenWidth)) return;
    XDrawRectangle(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), int(E.L), int(E.T), unsigned(E.R - E.L), unsigned(E.B - E.T));
}

void TzvlX11Canvas::NativeLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (!FActive) return;
    if (Safe(X1) && Safe(Y1) && Safe(X2) && Safe(Y2)) {
        XDrawLine(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), X1, Y1, X2, Y2);
        return;
    }
    // Cut to the box around the target: a cut end lies outside the target,
    // so the end point that is never drawn stays out of sight too.
    double A = X1, B = Y1, C = X2, D = Y2;
    if (!ClipSegment(A, B, C, D, CutBox(FTargetWidth, FTargetHeight, FX->PenWidth))) return;
    XDrawLine(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), S16(A), S16(B), S16(C), S16(D));
}

void TzvlX11Canvas::NativePaintTriangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                        std::int32_t X3, std::int32_t Y3)
{
    const TPoint P[3] = {{X1, Y1}, {X2, Y2}, {X3, Y3}};
    NativeFillPolygon(P, 3, true);
}

void TzvlX11Canvas::NativeFillPolygon(const TPoint* APoints, int ACount, bool)
{
    if (!FActive || !APoints || ACount < 1) return;
    std::vector<XPoint> Out;
    const bool AllSafe = std::all_of(APoints, APoints + ACount, [](const TPoint& P) { return Safe(P.X) && Safe(P.Y); });
    if (AllSafe) {
        Out.reserve(std::size_t(ACount));
        for (int I = 0; I < ACount; ++I) Out.push_back({short(APoints[I].X), short(APoints[I].Y)});
    } else {
        std::vector<TFPoint> F;
        F.reserve(std::size_t(ACount));
        for (int I = 0; I < ACount; ++I) F.push_back({double(APoints[I].X), double(APoints[I].Y)});
        for (const TFPoint& P : ClipPolygon(std::move(F), CutBox(FTargetWidth, FTargetHeight, 0)))
            Out.push_back({S16(P.X), S16(P.Y)});
        if (Out.empty()) return;
    }
    // The server's even-odd rule, whatever the winding flag says.
    XFillPolygon(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), Out.data(), int(Out.size()), Complex, CoordModeOrigin);
}

void TzvlX11Canvas::NativeArc(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart,
                              double ASweep)
{
    int A1 = 0, A2 = 0;
    if (!FActive || W <= 0 || H <= 0 || !ArcAngles(AStart, ASweep, A1, A2)) return;
    TBox E{X, Y, std::int64_t(X) + W - 1, std::int64_t(Y) + H - 1};
    if (!FitBox(E, FTargetWidth, FTargetHeight, FX->PenWidth)) return;
    XDrawArc(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), int(E.L), int(E.T), unsigned(E.R - E.L), unsigned(E.B - E.T), A1, A2);
}

void TzvlX11Canvas::NativeFillPie(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart,
                                  double ASweep)
{
    int A1 = 0, A2 = 0;
    if (!FActive || W <= 0 || H <= 0 || !ArcAngles(AStart, ASweep, A1, A2)) return;
    TBox E{X, Y, std::int64_t(X) + W, std::int64_t(Y) + H};
    if (!FitBox(E, FTargetWidth, FTargetHeight, 0)) return;
    XFillArc(FX->Dpy, FDrawable, TCanvasBook::DrawGc(*FX), int(E.L), int(E.T), unsigned(E.R - E.L), unsigned(E.B - E.T), A1, A2);
}

// ---- text -----------------------------------------------------------------

void TzvlX11Canvas::NativeTextOut(std::int32_t X, std::int32_t Y, const std::string& AText)
{
    if (!FActive || AText.empty() || !FFontResource || !FFontResource->Handle()) return;
    auto* Font = static_cast<XftFont*>(FFontResource->Handle());
    // Text starting past the target or ending above it shows nothing.
    if (X >= FTargetWidth || Y >= FTargetHeight || std::int64_t(Y) + Font->height <= 0) return;
    if (!Safe(Y)) return;
    // Run by run, and only the runs that reach into the target.
    std::string Buffer;
    std::int64_t PenX = X;
    FFontResource->ForEachRun(Utf8Displayable(AText, Buffer), [&](std::string_view Run, std::int32_t Advance) {
        if (PenX + Advance > 0 && Safe(PenX))
            XftDrawStringUtf8(FX->Draw, &FX->TextColor, Font, int(PenX), Y + Font->ascent,
                              reinterpret_cast<const FcChar8*>(Run.data()), int(Run.size()));
        PenX += Advance;
        return PenX < FTargetWidth;
    });
}

// ---- clipping -------------------------------------------------------------

namespace {

// A region of one rectangle cut to the target; empty for an empty rectangle.
Region RectRegion(const TzvlRect& R, std::int32_t TW, std::int32_t TH)
{
    Region Rgn = XCreateRegion();
    std::int64_t X = R.Left, Y = R.Top, W = R.Width, H = R.Height;
    if (CutToTarget(X, Y, W, H, TW, TH)) {
        XRectangle XR{short(X), short(Y), static_cast<unsigned short>(W), static_cast<unsigned short>(H)};
        XUnionRectWithRegion(&XR, Rgn, Rgn);
    }
    return Rgn;
}

} // namespace

void TzvlX11Canvas::ApplyClip()
{
    // A region holding the whole target clips nothing the window shows:
    // the server is told only to stop clipping, when it does.
    if (FTargetWidth > 0 && FTargetHeight > 0 &&
        XRectInRegion(FX->Clip, 0, 0, unsigned(FTargetWidth), unsigned(FTargetHeight)) == RectangleIn) {
        if (!FX->Clipped) return;
        XSetClipMask(FX->Dpy, FX->Gc, None);
        XftDrawSetClip(FX->Draw, nullptr);
        FX->Clipped = false;
        return;
    }
    XSetRegion(FX->Dpy, FX->Gc, FX->Clip);
    XftDrawSetClip(FX->Draw, FX->Clip);
    FX->Clipped = true;
}

void TzvlX11Canvas::NativeClipTo(const TzvlRect& R)
{
    FClipRect = R;
    if (!FActive) return;
    XDestroyRegion(FX->Clip);
    FX->Clip = RectRegion(R, FTargetWidth, FTargetHeight);
    FClipSet = true;
    ApplyClip();
}

void TzvlX11Canvas::NativeIntersectClip(const TzvlRect& R)
{
    // The rectangle given is kept, not the intersection.
    FClipRect = R;
    if (!FActive) return;
    Region Rect = RectRegion(R, FTargetWidth, FTargetHeight);
    if (FClipSet) {
        XIntersectRegion(FX->Clip, Rect, FX->Clip);
        XDestroyRegion(Rect);
    } else {
        // Nothing clipped yet: the whole window is the region to intersect.
        XDestroyRegion(FX->Clip);
        FX->Clip = Rect;
    }
    FClipSet = true;
    ApplyClip();
}

void TzvlX11Canvas::NativeResetClip() { NativeClipTo(NativeGetWindowRect()); }

// ---- images and pixels ----------------------------------------------------

void TzvlX11Canvas::NativePutImagePart(std::int32_t X, std::int32_t Y, TzvlImageBase* AImage, std::int32_t XI,
                                       std::int32_t YI, std::int32_t W, std::int32_t H)
{
    auto* Img = dynamic_cast<TzvlX11Image*>(AImage);
    if (!FActive || !Img) return;
    auto* Pixels = static_cast<XImage*>(Img->NativePixels());
    if (!Pixels) return;
    // The part must lie inside the image (Xlib would read past its buffer)
    // and is cut to the target; each cut moves both sides alike.
    std::int64_t SX = XI, SY = YI, DX = X, DY = Y, CW = W, CH = H;
    auto CutSide = [](std::int64_t& S, std::int64_t& D, std::int64_t& Len, std::int64_t SMax, std::int64_t DMax) {
        const std::int64_t Lead = std::max({std::int64_t(0), -S, -D});
        S += Lead;
        D += Lead;
        Len -= Lead;
        Len = std::min({Len, SMax - S, DMax - D});
        return Len > 0;
    };
    if (CW <= 0 || CH <= 0) return;
    if (!CutSide(SX, DX, CW, Img->Width(), FTargetWidth) || !CutSide(SY, DY, CH, Img->Height(), FTargetHeight)) return;
    const int sx = int(SX), sy = int(SY), dx = int(DX), dy = int(DY);
    const unsigned cw = unsigned(CW), ch = unsigned(CH);
    auto* Mask = Img->Masked() ? static_cast<XImage*>(Img->NativeMask()) : nullptr;
    if (!Mask) {
        XPutImage(FX->Dpy, FDrawable, FX->Gc, Pixels, sx, sy, dx, dy, cw, ch);
        return;
    }
    // The mask part goes into a one-bit pixmap through the canvas's clip
    // (moved to the pixmap's origin), so the image keeps to both.
    Display* D = FX->Dpy;
    Pixmap Bits = XCreatePixmap(D, zvl::x11::App().Root, cw, ch, 1);
    GC BitGc = XCreateGC(D, Bits, 0, nullptr);
    XSetForeground(D, BitGc, 0);
    XFillRectangle(D, Bits, BitGc, 0, 0, cw, ch);
    if (FClipSet) {
        Region Moved = XCreateRegion();
        XUnionRegion(FX->Clip, Moved, Moved);
        XOffsetRegion(Moved, -dx, -dy);
        XSetRegion(D, BitGc, Moved);
        XDestroyRegion(Moved);
    }
    // A bitmap image sets its 1 bits in the foreground and 0 bits in the background.
    XSetForeground(D, BitGc, 1);
    XSetBackground(D, BitGc, 0);
    XPutImage(D, Bits, BitGc, Mask, sx, sy, 0, 0, cw, ch);
    GC PutGc = XCreateGC(D, FDrawable, 0, nullptr);
    XSetClipMask(D, PutGc, Bits);
    XSetClipOrigin(D, PutGc, dx, dy);
    XPutImage(D, FDrawable, PutGc, Pixels, sx, sy, dx, dy, cw, ch);
    XFreeGC(D, PutGc);
    XFreeGC(D, BitGc);
    XFreePixmap(D, Bits);
}

TzvlColor TzvlX11Canvas::ReadPixel(std::int32_t X, std::int32_t Y)
{
    if (!FActive) return 0;
    const bool OnBuffer = FDrawable == FBackBuffer;
    const std::int32_t MaxW = OnBuffer ? FBufferWidth : FTargetWidth;
    const std::int32_t MaxH = OnBuffer ? FBufferHeight : FTargetHeight;
    if (X < 0 || Y < 0 || X >= MaxW || Y >= MaxH) throw EZorvelException("Tebok/X11: Invalid XImage");
    XImage* Img = nullptr;
    {
        // An unmapped or covered window has no pixels to give.
        zvl::x11::TErrorTrap Trap(FX->Dpy);
        Img = XGetImage(FX->Dpy, FDrawable, X, Y, 1, 1, AllPlanes, ZPixmap);
    }
    if (!Img) throw EZorvelException("Tebok/X11: Invalid XImage");
    XColor C{};
    C.pixel = XGetPixel(Img, 0, 0);
    XDestroyImage(Img);
    XQueryColor(FX->Dpy, FX->Cmap, &C);
    // The high byte of each 16-bit channel is the 8-bit value on every visual;
    // the low byte matches it only at 24 bits.
    return (TzvlColor(C.red >> 8) << 16) | (TzvlColor(C.green >> 8) << 8) | TzvlColor(C.blue >> 8);
}

void TzvlX11Canvas::WritePixel(std::int32_t X, std::int32_t Y, TzvlColor AColor)
{
    if (!FActive || X < 0 || Y < 0 || X >= FTargetWidth || Y >= FTargetHeight) return;
    XSetForeground(FX->Dpy, FX->Gc, PixelOf(AColor));
    XDrawPoint(FX->Dpy, FDrawable, FX->Gc, X, Y);
    FX->GcPixel = ~FX->DrawPixel;
}

void TzvlX11Canvas::CopyArea(std::int32_t X, std::int32_t Y, TzvlCanvasBase* ASource, const TzvlRect& ASourceRect)
{
    auto* Src = dynamic_cast<TzvlX11Canvas*>(ASource);
    if (!Src) {
        Base::CopyArea(X, Y, ASource, ASourceRect);
        return;
    }
    if (!FActive || !Src->FActive || Src->FX->Dpy != FX->Dpy) return;
    std::int64_t SX = ASourceRect.Left, SY = ASourceRect.Top, W = ASourceRect.Width, H = ASourceRect.Height;
    if (W <= 0 || H <= 0 || !Safe(SX) || !Safe(SY) || !Safe(X) || !Safe(Y) || W > 65535 || H > 65535) return;
    XCopyArea(FX->Dpy, Src->FDrawable, FDrawable, FX->Gc, int(SX), int(SY), unsigned(W), unsigned(H), X, Y);
}

namespace zvl::x11 {

void ReleaseDrawingResources()
{
    TCanvasBook& B = TCanvasBook::Get();
    for (TzvlX11Canvas* C : B.Live) C->DropDisplayResources();
    if (B.CopyGc && B.CopyDpy) XFreeGC(B.CopyDpy, B.CopyGc);
    TCanvasBook::FreePlainGcs();
    B.CopyGc = nullptr;
    B.CopyDpy = nullptr;
    CloseAllFontHandles();
}

} // namespace zvl::x11
