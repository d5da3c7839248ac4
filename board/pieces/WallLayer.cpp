/*
 * Moves an object tree onto the wall layer down to the second level below its root, taking each
 * object's own colliders along.
 */
#include "board/pieces/WallLayer.h"

#include <vector>

#include "platform/colliders/Collider2D.h"
#include "platform/engine/Object.h"

namespace {

void SetLayer(engine::Object& object) {
    object.SetLayer(WallLayer::kLayer);
    // An object without colliders leaves this list empty, and then just its own layer changes.
    std::vector<physics2d::Collider2D*> colliders;
    object.GetComponents(colliders);
    for (physics2d::Collider2D* collider : colliders) collider->SetLayer(WallLayer::kLayer);
}

}  // namespace

void WallLayer::Apply(engine::Object& walls) {
    SetLayer(walls);
    for (int child = 0; child < walls.ChildCount(); ++child) {
        engine::Object& wall = *walls.Child(child);
        SetLayer(wall);
        for (int grandchild = 0; grandchild < wall.ChildCount(); ++grandchild) SetLayer(*wall.Child(grandchild));
    }
}
