/*
 * Ties a component's lifetime to one collider in the physics world. Register gathers shape, tag,
 * layer and trigger flag into a definition; setters called earlier only store their value for it,
 * while later ones also pass it to the live collider. The component is the collider's owner, which
 * is how ComponentOf and ObjectOf find their way back.
 */
#include "platform/colliders/Collider2D.h"

#include "platform/log/Log.h"
#include "platform/physics2d/CurrentWorld.h"

namespace physics2d {

Collider2D::~Collider2D() = default;

std::string Collider2D::Tag() const {
    if (tagOverride) return *tagOverride;
    return GetObject() != nullptr ? GetObject()->tag : std::string();
}

void Collider2D::SetTag(std::string tag) {
    tagOverride = std::move(tag);
    // Reads the stored copy because `tag` has been moved from.
    if (collider) collider->SetTag(*tagOverride);
}

int Collider2D::Layer() const {
    if (layerOverride) return *layerOverride;
    return GetObject() != nullptr ? GetObject()->Layer() : 0;
}

bool Collider2D::SetLayer(int layer) {
    if (!IsValidLayer(layer)) {
        logging::Warning("Collider2D.SetLayer > layer {0} is outside 0..31; kept {1}", layer, Layer());
        return false;
    }
    layerOverride = layer;
    if (collider) collider->SetLayer(layer);
    return true;
}

void Collider2D::SetTrigger(bool isTrigger) {
    trigger = isTrigger;
    if (collider) collider->SetTrigger(isTrigger);
}

Collider2D* Collider2D::ComponentOf(const Collider* collider) {
    // The cast yields nullptr when the owner is some other kind of ColliderOwner.
    return collider != nullptr ? dynamic_cast<Collider2D*>(&collider->Owner()) : nullptr;
}

engine::Object* Collider2D::ObjectOf(const Collider* collider) {
    Collider2D* component = ComponentOf(collider);
    return component != nullptr ? component->GetObject() : nullptr;
}

bool Collider2D::IsActiveInWorld() const { return IsActiveAndEnabled(); }

Pose Collider2D::WorldPose() const {
    const engine::Object& object = Transform();
    const engine::Vec3 position = object.WorldPosition();
    const engine::Vec3 scale = object.LossyScale();
    return {position.x, position.y, object.WorldRotation(), scale.x, scale.y};
}

void Collider2D::OnCreate() {
    // Set before registering and kept even if no collider results, so a later outline change can
    // try again.
    registrationDue = true;
    ListenForPlacementChanges();
    Register();
}

void Collider2D::OnTeardown() {
    // Without this, a setter called after teardown would register a new collider.
    registrationDue = false;
    collider.reset();
}

void Collider2D::OnPlacementChanged() {
    if (collider) collider->PoseChanged();
}

void Collider2D::OutlineChanged() {
    if (collider) {
        collider->SetShape(Outline());
    } else if (registrationDue) {
        // No collider exists although one is due, so the new outline gets a full registration.
        Register();
    }
}

void Collider2D::Register() {
    ColliderDefinition definition;
    definition.shape = Outline();
    definition.tag = Tag();
    definition.layer = Layer();
    definition.trigger = trigger;
    definition.owner = this;
    definition.userObject = GetObject();
    collider = Current().Create(std::move(definition));
}

}  // namespace physics2d
