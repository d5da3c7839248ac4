#pragma once
// The object a collider belongs to. The world asks it at every query, so activation,
// deactivation and movement are seen by the very next query with no step to synchronise.
// Both calls run once per collider near a query: keep them cheap (a cached world transform).

#include "platform/physics2d/Pose.h"

namespace physics2d {

class ColliderOwner {
public:
    virtual ~ColliderOwner() = default;
    // The object is active in the hierarchy and its collider component is enabled.
    virtual bool IsActiveInWorld() const = 0;
    virtual Pose WorldPose() const = 0;
};

}  // namespace physics2d
