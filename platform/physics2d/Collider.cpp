/*
 * Holds one collider's shape, layer and state, and keeps its world informed: changes of pose,
 * outline or enabled state mark it dirty there, and destruction removes it. The world pointer must
 * be null or point to a living world.
 */
#include "platform/physics2d/Collider.h"

#include "platform/log/Log.h"
#include "platform/physics2d/World.h"

namespace physics2d {

Collider::Collider(World* world, ColliderDefinition&& definition, std::uint64_t serial)
    : world_(world),
      shape_(definition.shape),
      tag_(std::move(definition.tag)),
      layer_(definition.layer),
      trigger_(definition.trigger),
      enabled_(definition.enabled),
      owner_(definition.owner),
      userObject_(definition.userObject),
      serial_(serial) {}

Collider::~Collider() {
    if (world_ != nullptr) world_->Remove(this);
}

// A refused layer leaves the old one in place. The world is not notified of a change.
bool Collider::SetLayer(int layer) {
    if (!IsValidLayer(layer)) {
        logging::Warning("Collider.SetLayer > layer {0} of \"{1}\" is outside 0..31; kept {2}", layer, tag_, layer_);
        return false;
    }
    layer_ = layer;
    return true;
}

void Collider::PoseChanged() {
    if (world_ != nullptr) world_->MarkDirty(*this);
}

void Collider::SetEnabled(bool enabled) {
    // Setting the same state again doesn't mark the collider dirty.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    PoseChanged();
}

bool Collider::SetShape(const ColliderShape& shape) {
    // An empty text means the shape is usable; the check comes first, so a refused shape changes
    // nothing.
    const std::string problem = shape.Problem();
    if (!problem.empty()) {
        logging::Warning("Collider.SetShape > refused for \"{0}\": {1}; the old outline is kept", tag_, problem);
        return false;
    }
    shape_ = shape;
    PoseChanged();
    return true;
}

}  // namespace physics2d
