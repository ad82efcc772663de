// zvl_shapes_canvas: shape helpers that draw on a canvas: polygons turned by
// any angle and fitted into a rectangle (the style's direction arrows), and
// anti-aliased lines blended into what the canvas already shows.
#pragma once

#include "zvl_colors.h"
#include "zvl_rect.h"

#include <cstdint>

class TzvlCanvasBase;

// Fills APoints with an unrotated shape inside the box and returns how many
// it wrote (at most 35).
using TzvlShapeBuilder = int (*)(TPoint ATopLeft, TPoint ABottomRight, TPoint* APoints);

// The shape turned by AAngle (radians, 0 right, pi/2 up), centred in the
// rectangle and scaled to span it in at least one direction; filled in the
// canvas's drawing colour. Draws nothing for a rectangle without extent.
void PaintRotatedShape(TzvlCanvasBase* ACanvas, TPoint ATopLeft, TPoint ABottomRight, TzvlShapeBuilder ABuilder,
                       long double AAngle);
// A triangle pointing in the angle's direction, fitted into (L, T)-(R, B).
void FillArrowTriangle(TzvlCanvasBase* ACanvas, std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B,
                       long double AAngle);

// Mixes the colour into the pixel at (X, Y) by AWeight (0 keeps the pixel, 1
// replaces it) and writes it back opaque; nothing outside the window.
void BlendPixel(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::uint8_t ARed, std::uint8_t AGreen,
                std::uint8_t ABlue, float AWeight);
// Xiaolin Wu's anti-aliased line, both end points drawn. A horizontal or
// vertical line is a plain Line in the colour (end point not drawn), which
// leaves the drawing colour at it.
void DrawWuLine(TzvlCanvasBase* ACanvas, TPoint AFrom, TPoint ATo, TzvlColor AColor);

namespace zvl {

// The corner points PaintRotatedShape fills; 0 when the rectangle or the
// turned shape has no extent in either direction.
int RotatedShapePoints(TPoint ATopLeft, TPoint ABottomRight, TzvlShapeBuilder ABuilder, long double AAngle,
                       TPoint (&APoints)[35]);

} // namespace zvl
