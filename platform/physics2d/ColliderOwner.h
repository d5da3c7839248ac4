#pragma once
// The object a collider belongs to. The world keeps what it last read from the owner; the owner
// calls Collider::PoseChanged() (or World::MarkDirty) whenever its pose or activity changes, and
// the world asks both calls again before its next query, so activation, deactivation and
// movement are seen by the very next query with no step to synchronise.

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
