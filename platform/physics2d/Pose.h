#pragma once
// World pose of the object that owns a collider: a local point p lands at
// position + Rotate(rotationDegrees, (p.x * scaleX, p.y * scaleY)), rotation counter-clockwise.

namespace physics2d {

struct Pose {
    double x = 0.0;
    double y = 0.0;
    double rotationDegrees = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

}  // namespace physics2d
