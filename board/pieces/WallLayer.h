#pragma once
// The physics layer of the board's walls. The aim guide masks its first cast with this layer (the
// layer named "Wall"), so the walls object, its children and their children are put on it before
// each aim; objects deeper down keep their own layer.

namespace engine {
class Object;
}

class WallLayer {
public:
    static constexpr int kLayer = 9;
    static constexpr const char* kLayerName = "Wall";

    // Puts `walls`, its children and its grandchildren on the wall layer, together with the
    // colliders they carry (a collider keeps the layer it registered with unless told).
    static void Apply(engine::Object& walls);
};
