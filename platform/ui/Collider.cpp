/*
 * Tests points against a rectangle in the object's local space, or leaves the shape to the
 * object's widget when both sizes are zero.
 */
#include "platform/ui/Collider.h"

#include "platform/engine/Object.h"
#include "platform/ui/Widget.h"

namespace ui {

bool Collider::ContainsWorldPoint(engine::Vec2 world) const {
    if (size.x == 0.0f && size.y == 0.0f) {
        const Widget* widget = GetObject()->GetComponent<Widget>();
        return widget != nullptr && widget->ContainsWorldPoint(world);
    }
    const engine::Vec2 local = GetObject()->InverseTransformPoint(engine::Vec3(world)).XY() - center;
    // Edges count as inside: size.x 100 with center.x 10 covers local x from -40 to 60.
    return local.x >= -size.x * 0.5f && local.x <= size.x * 0.5f && local.y >= -size.y * 0.5f &&
           local.y <= size.y * 0.5f;
}

engine::Vec2 Collider::WorldCenter() const {
    engine::Vec2 local = center;
    if (size.x == 0.0f && size.y == 0.0f) {
        // Without a widget, `center` is used.
        if (const Widget* widget = GetObject()->GetComponent<Widget>()) {
            const auto corners = widget->LocalCorners();
            local = (corners[0] + corners[2]) * 0.5f;
        }
    }
    return GetObject()->TransformPoint(engine::Vec3(local)).XY();
}

}  // namespace ui
