#pragma once
// Rectangles in design pixels (720 x 1280 screen, x to the right, y down) and the slice borders of
// a sprite.

namespace render {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    float CentreX() const { return x + width * 0.5f; }
    float CentreY() const { return y + height * 0.5f; }
    bool IsEmpty() const { return !(width > 0.0f && height > 0.0f); }
};

inline Rect Intersection(Rect a, Rect b) {
    float left = a.x > b.x ? a.x : b.x;
    float top = a.y > b.y ? a.y : b.y;
    float right = a.Right() < b.Right() ? a.Right() : b.Right();
    float bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

// Insets in sprite pixels that stay unscaled when a sprite is drawn 9-sliced.
struct SliceBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

}  // namespace render
