#pragma once
// Collider2D: the base of the collider components of engine objects (BoxCollider2D,
// CircleCollider2D, PolygonCollider2D). In OnCreate it registers one collider with the current
// physics world (physics2d::Current(), the one world of the process) and takes it out again in
// OnTeardown (or when the component is freed without teardown at the engine's end, so the world
// must outlive the engine's objects).
//
// The collider counts while the object is active in the hierarchy, not destroyed, and this
// component is enabled. The engine tells the component of every change of its object's world
// transform or activity (its own or an ancestor's) and of its enabled flag; the component marks its
// collider dirty, and the world places it again before its next query, in the same frame.
//
// Tag and layer are the object's when the collider registers, unless set on the component.
// A hit's collider leads back to its object: Collider2D::ObjectOf(hit.collider), or its
// UserObject(), which is the engine::Object.

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/Collider.h"
#include "platform/physics2d/ColliderOwner.h"
#include "platform/physics2d/World.h"

namespace physics2d {

class Collider2D : public engine::Component, public ColliderOwner {
public:
    ~Collider2D() override;

    // The object's tag (at registration) unless set here.
    std::string Tag() const;
    void SetTag(std::string tag);
    // The object's layer (at registration) unless set here; a layer outside 0..31 is refused.
    int Layer() const;
    bool SetLayer(int layer);
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool isTrigger);

    // The registered collider: none before OnCreate, after teardown, or while its outline is refused.
    const Collider* Body() const { return collider.get(); }

    // The component or object that made `collider`; nullptr for a collider of another kind of owner.
    static Collider2D* ComponentOf(const Collider* collider);
    static engine::Object* ObjectOf(const Collider* collider);

    // ColliderOwner.
    bool IsActiveInWorld() const override;
    Pose WorldPose() const override;

    void OnCreate() override;
    void OnTeardown() override;
    void OnPlacementChanged() override;

protected:
    Collider2D() = default;
    // The outline in the object's local units.
    virtual ColliderShape Outline() const = 0;
    // Subclasses call this from their setters: the live collider takes the new outline (a refused
    // outline is logged and the old one kept).
    void OutlineChanged();

private:
    void Register();

    std::optional<std::string> tagOverride;
    std::optional<int> layerOverride;
    bool trigger = false;
    bool registrationDue = false;  // from OnCreate to OnTeardown
    ColliderHandle collider;
};

}  // namespace physics2d
