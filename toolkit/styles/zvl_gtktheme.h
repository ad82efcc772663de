// zvl_gtktheme: the desktop theme's colours, read from GTK 2 at run time.
// The program does not link GTK: the library is opened by name on the first
// reading and kept open to the end, because GTK cannot be closed and started
// again in one process. Without it the palette keeps its defaults.
#pragma once

// True when the library is open with every entry point the reading calls.
// Tried once: a failure is remembered.
bool LoadGtkLibrary();

// Stores 22 of the theme's colours into the named-colour palette; assigns
// nothing when GTK is missing or cannot start. The process locale and the X
// error handlers are the same afterwards.
void ReadGtkThemeColors();
