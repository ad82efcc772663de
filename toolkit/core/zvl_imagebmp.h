// zvl_imagebmp: the reader of BMP file data held in memory (1, 4, 8, 24 and
// 32 bits per pixel, uncompressed). The data may come from anywhere, so every
// read is checked against the size given: data that is truncated, claims
// another size, or has an impossible size or offset leaves the image empty,
// never read past its end.
#pragma once

#include "zvl_imagebase.h"

#include <cstddef>

namespace zvl {

// Empties the image, then loads the data and uploads it. Standard data starts
// with a 14-byte file header whose size field must equal ASize, and rows are
// stored bottom-up (top-down for a negative height). Data starting with "bM"
// is the core variant: 16-bit width and height, 3-byte palette entries, no
// size field. A monochrome image gets the mask of its 1 bits (0 bits of the
// file become opaque 1 bits in the pixels and the mask). False when the data
// was refused. Another bit count raises "Unsupported BMP format!" once the
// image has its (zeroed) buffers.
bool LoadBMP(TzvlImageBase& AImage, const void* AData, std::size_t ASize);

} // namespace zvl
