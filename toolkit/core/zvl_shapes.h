// zvl_shapes: drawing helpers beside the canvas. Here: the grey filter that
// gives an image its disabled look, and the point arithmetic the rotated
// shapes are built from. Rounding is to nearest with ties to even, as the
// processor's default mode gives.
#pragma once

#include "zvl_rect.h"

class TzvlImageBase;

// Every pixel of a depth-32 image becomes its brightened grey (alpha kept,
// mask untouched), then the image is uploaded. Black becomes $666666, white
// stays white. Monochrome images keep their pixels.
void GreyFilterImage(TzvlImageBase* AImage);

// Turns each point about the centre by the angle in radians (0 points right,
// pi/2 up; screen y grows downwards).
void RotatePoints(TPoint* APoints, int ACount, TPoint ACentre, long double AAngle);
// (min x, min y), (min x, max y), (max x, max y), (max x, min y); four
// (0, 0) points for an empty list.
void PointsBoundingBox(const TPoint* APoints, int ACount, TPoint ABox[4]);
