#pragma once
// The shapes and painters that several families of the game's art share: arrows, stars, crosses,
// raised buttons, rounded panels and white icons with their halo.

#include <cstdint>

#include "platform/render/Image.h"
#include "platform/render/ShapePainter.h"

namespace art {

inline constexpr float kPi = 3.14159265358979f;

inline render::Rgba White(float alpha = 1.0f) { return render::Hex(0xFFFFFF, alpha); }

render::Point OnCircle(float centreX, float centreY, float radius, float degrees);

render::Shape Arrow(render::Point from, render::Point to, float thickness, float head);
render::Shape DoubleArrow(render::Point centre, float halfLength, bool vertical, float thickness, float head);
render::Shape Star(float centreX, float centreY, float outer, float inner);
render::Shape Cross(float centreX, float centreY, float half, float thickness);
render::Shape Plus(float centreX, float centreY, float half, float thickness);
// `shape` drawn `scale` times larger with its origin moved to (dx, dy).
render::Shape Scaled(render::Shape shape, float scale, float dx, float dy);

// A raised button: darker lip below a lighter face.
void PaintButton(render::Image& image, render::Rgba colour, bool circle);
// A rounded panel piece: fill, rim and an optional fine inner line.
void PaintPanel(render::Image& image, float radius, render::Paint fill, render::Rgba rim, float rimWidth, float inset = 2.0f);
// Icons are white so that a widget's colour tints them; the dark halo keeps them readable on light art.
void PaintIcon(render::Image& image, const render::Shape& shape);

}  // namespace art
