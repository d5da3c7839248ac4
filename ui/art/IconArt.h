#pragma once
// The white icons by name, for art that carries an icon on a button or a badge.

#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/ShapePainter.h"

namespace art {

// The 64-pixel icon's shape; a shape that paints nothing for a name the table lacks.
render::Shape IconShape(std::string_view name);
// The icon centred on (centreX, centreY) at `size` pixels, with its dark halo.
void PaintIconAt(render::Image& image, std::string_view name, float centreX, float centreY, float size);

}  // namespace art
