/* xlib_limit: the floor of the N-button program: plain Xlib and Xft draw the
 * same framed, captioned boxes (10 columns of 99 px, rows of 26 px wrapping
 * at 780, captions Button<i>) into one 1000x800 window once it is exposed,
 * then exit.
 *   xlib_limit [N]   (default 500; the display comes from DISPLAY) */
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    const int n = argc > 1 ? atoi(argv[1]) : 500;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    const int s = DefaultScreen(d);
    Visual* vis = DefaultVisual(d, s);
    Colormap cmap = DefaultColormap(d, s);
    const unsigned long face = 0xD4D0C8, light = 0xFFFFFF, dark = 0x808080;
    Window w = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, 1000, 800, 0, 0, face);
    XStoreName(d, w, "bench");
    XSelectInput(d, w, ExposureMask);
    XMapWindow(d, w);
    XEvent e;
    do XNextEvent(d, &e);
    while (e.type != Expose);
    GC gc = XCreateGC(d, w, 0, NULL);
    XftDraw* draw = XftDrawCreate(d, w, vis, cmap);
    XftFont* font = XftFontOpenName(d, s, "Liberation Sans-10:antialias=true");
    XftColor text;
    XRenderColor black = {0, 0, 0, 0xFFFF};
    XftColorAllocValue(d, vis, cmap, &black, &text);
    for (int i = 0; i < n; ++i) {
        const int x = 5 + (i % 10) * 99, y = 5 + (i / 10) * 26 % 780, bw = 95, bh = 24;
        XSetForeground(d, gc, face);
        XFillRectangle(d, w, gc, x, y, bw, bh);
        XSetForeground(d, gc, light);
        XDrawLine(d, w, gc, x, y + bh - 1, x, y);
        XDrawLine(d, w, gc, x, y, x + bw - 1, y);
        XSetForeground(d, gc, dark);
        XDrawLine(d, w, gc, x + bw - 1, y, x + bw - 1, y + bh - 1);
        XDrawLine(d, w, gc, x + bw - 1, y + bh - 1, x, y + bh - 1);
        char caption[32];
        snprintf(caption, sizeof caption, "Button%d", i);
        if (font) {
            XGlyphInfo ext;
            XftTextExtentsUtf8(d, font, (const FcChar8*)caption, (int)strlen(caption), &ext);
            XftDrawStringUtf8(draw, &text, font, x + (bw - ext.xOff) / 2, y + (bh - font->height) / 2 + font->ascent,
                              (const FcChar8*)caption, (int)strlen(caption));
        }
    }
    XSync(d, False);
    XftDrawDestroy(draw);
    XFreeGC(d, gc);
    XCloseDisplay(d);
    return 0;
}
