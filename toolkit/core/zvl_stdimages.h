// zvl_stdimages: the toolkit's standard images (scroll arrows, check-box and
// radio strips, dialog icons, action icons). Their pictures are drawn in
// stdimages/*.txt and turned into BMP data by the build.
#pragma once

#include <cstddef>
#include <span>

class TzvlImages;

namespace zvl {

// Registers the 51 standard images in the registry, in their fixed order.
// The application calls it once, right after creating the registry.
void RegisterStandardImages(TzvlImages* ARegistry);

// The generated BMP data, by source name (the file name without ".txt").
struct TStdImageSource {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};
std::span<const TStdImageSource> StdImageSources();

} // namespace zvl
