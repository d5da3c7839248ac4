#pragma once
// What one frame put on the screen, as the canvas was asked to draw it: every call with the widget
// that made it (none for calls that no widget made, such as particles), and the questions the
// player-view checks ask of it.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/Canvas.h"
#include "platform/render/Rect.h"
#include "platform/ui/Widget.h"

namespace visual {

struct Drawn {
    render::DrawCall::Kind kind = render::DrawCall::Kind::Sprite;
    std::string name;
    render::Rect rect;
    std::optional<render::Rect> clip;
    float rotation = 0.0f;
    engine::Color colour = engine::Color::White();
    float alpha = 1.0f;
    bool missing = false;
    const ui::Widget* widget = nullptr;

    // The part of the rect that the clip lets through.
    render::Rect Shown() const { return clip ? render::Intersection(rect, *clip) : rect; }
    // How opaque it reaches the screen: the tree's alpha times the tint's.
    float Opacity() const { return alpha * colour.a; }
    bool Visible(float least = 0.05f) const { return Opacity() >= least && !Shown().IsEmpty(); }
    const engine::Object* Object() const { return widget != nullptr ? widget->GetObject() : nullptr; }
    bool FromUnder(const engine::Object* ancestor) const {
        for (const engine::Object* at = Object(); at != nullptr; at = at->Parent()) {
            if (at == ancestor) return true;
        }
        return false;
    }
};

struct DrawnFrame {
    std::vector<Drawn> draws;

    const Drawn* Of(const ui::Widget* widget) const {
        if (widget == nullptr) return nullptr;
        for (const Drawn& drawn : draws) {
            if (drawn.widget == widget) return &drawn;
        }
        return nullptr;
    }
    // Whether anything under `ancestor` reached the screen at least this opaque.
    bool ShowsAnythingUnder(const engine::Object* ancestor, float least) const {
        return std::any_of(draws.begin(), draws.end(),
                           [&](const Drawn& drawn) { return drawn.FromUnder(ancestor) && drawn.Visible(least); });
    }
};

inline std::string Describe(const render::Rect& rect) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f) %.0f x %.0f", rect.x, rect.y, rect.width, rect.height);
    return text;
}

inline bool Inside(const render::Rect& inner, const render::Rect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance && inner.Right() <= outer.Right() + tolerance &&
           inner.Bottom() <= outer.Bottom() + tolerance;
}

inline bool Contains(const render::Rect& rect, engine::Vec2 point, float tolerance) {
    return point.x >= rect.x - tolerance && point.x <= rect.Right() + tolerance && point.y >= rect.y - tolerance &&
           point.y <= rect.Bottom() + tolerance;
}

inline float Overlap(const render::Rect& a, const render::Rect& b) {
    const render::Rect both = render::Intersection(a, b);
    return both.IsEmpty() ? 0.0f : both.width * both.height;
}

inline engine::Vec2 Centre(const render::Rect& rect) { return {rect.CentreX(), rect.CentreY()}; }

inline float PixelsBetween(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The two ends of a line drawn as a rotated strip (its length along its own up direction), in
// design pixels (y down); the rotation turns counter-clockwise as the game's transforms do.
struct Segment {
    engine::Vec2 a, b;
};
inline Segment StripEnds(const Drawn& strip) {
    const float radians = strip.rotation * 3.14159265f / 180.0f;
    const engine::Vec2 up{-std::sin(radians), -std::cos(radians)};
    const engine::Vec2 centre = Centre(strip.rect);
    const float half = strip.rect.height * 0.5f;
    return {{centre.x - up.x * half, centre.y - up.y * half}, {centre.x + up.x * half, centre.y + up.y * half}};
}

}  // namespace visual
