// lmx_images: the designer's own images: the widget palette, the inspector's
// anchor toggles, the main window's tool buttons and the About logo. Their
// pictures are drawn in images/*.txt and turned into BMP data by the build.
// Every operation registers into the application's image registry (created
// when missing); registering again replaces the images under the same names.
#pragma once

#include "zvl_stdimages.h"

#include <span>

// The 42 palette and designer images, in their fixed order; all but
// "lmx.scrollframe" with the transparent colour of one sample pixel.
void RegisterDesignerImages();
// "lmx.anchorleft", "lmx.anchorright", "lmx.anchortop", "lmx.anchorbottom",
// transparent where pixel (0, 0) is.
void RegisterAnchorImages();
// "lmx.grid", "lmx.tofront", "lmx.select", "lmx.assit", transparent where
// pixel (0, 0) is.
void RegisterMainWindowImages();
// "zorvel_logo1", opaque: the About window paints it on its white face.
void RegisterAboutLogo();

namespace zvl {
// The generated BMP data of every picture in images/, by file name without
// ".txt" (the generator's table, renamed for the designer by the build).
std::span<const TStdImageSource> DesignerImageSources();
} // namespace zvl
