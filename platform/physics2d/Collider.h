#pragma once
// One collider registered with a World: an outline in its owner's local units, a tag, a layer,
// a trigger flag, an enabled flag, its owner and an opaque object of the game's choosing.
// Made by World::Create; destroying the handle takes it out of the world at once.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/physics2d/ColliderOwner.h"
#include "platform/physics2d/ColliderShape.h"
#include "platform/physics2d/LayerMask.h"
#include "platform/physics2d/PlacedShape.h"

namespace physics2d {

class World;

struct ColliderDefinition {
    ColliderShape shape;
    std::string tag;
    int layer = 0;  // 0..31
    bool trigger = false;
    bool enabled = true;
    ColliderOwner* owner = nullptr;  // required; must outlive the collider
    void* userObject = nullptr;      // handed back in every hit, never read by the world
};

class Collider {
public:
    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    // Refuses (with a log line) a layer outside 0..31 and keeps the old one.
    bool SetLayer(int layer);
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const ColliderShape& Shape() const { return shape_; }
    // Refuses (with a log line) a shape with a Problem() and keeps the old one.
    bool SetShape(const ColliderShape& shape);
    ColliderOwner& Owner() const { return *owner_; }
    void* UserObject() const { return userObject_; }
    void SetUserObject(void* userObject) { userObject_ = userObject; }
    // Order of creation in its world, from 1: breaks ties between hits at equal distances.
    std::uint64_t Serial() const { return serial_; }

    // The owner calls this whenever its pose or activity changes: the world places the collider
    // again before its next query. Without the call the world keeps what it read last.
    void PoseChanged();

    // Enabled, and its owner active in the world, right now.
    bool IsActiveInWorld() const { return enabled_ && owner_->IsActiveInWorld(); }
    // The outline placed by the owner's pose right now.
    PlacedShape PlaceNow() const { return PlacedShape::Place(shape_, owner_->WorldPose()); }

private:
    friend class World;
    friend class ColliderGrid;
    Collider(World* world, ColliderDefinition&& definition, std::uint64_t serial);

    // What the world read at the collider's last placement, and where it filed it.
    struct Cache {
        bool dirty = false;
        bool active = false;  // enabled, owner active and solid when last placed
        bool large = false;   // in the world's list of colliders too large for the grid
        bool filed = false;   // in the grid or the large list
        int minColumn = 0, minRow = 0, maxColumn = 0, maxRow = 0;
        std::uint64_t stamp = 0;  // the last query that looked at it
        PlacedShape placed;
    };

    World* world_;  // null once the world is gone
    ColliderShape shape_;
    std::string tag_;
    int layer_;
    bool trigger_;
    bool enabled_;
    ColliderOwner* owner_;
    void* userObject_;
    std::uint64_t serial_;
    mutable Cache cache_;
};

using ColliderHandle = std::unique_ptr<Collider>;

}  // namespace physics2d
