/*
 * Implements the scene tree: each parent owns its children and components, while the link upwards
 * is a plain pointer. World values are not stored but worked out on demand by walking up the
 * parents. Activity is cached on each object, so a change of flag or parent is pushed down by
 * RefreshActive. Changes of placement are pushed down by NotifyPlacementChanged, which skips
 * subtrees whose listener count is zero.
 */
#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/HookGuard.h"
#include "platform/log/Log.h"

namespace engine {
namespace detail {

// The object holds the first reference and each Ref adds one, so the token outlives its object for
// as long as a Ref still has to read the flag.
void AliveToken::Release() {
    if (--references == 0) delete this;
}

AliveToken* TokenOf(const Object* object) { return object->Token(); }
// A component has no token of its own and shares its object's. Without an object there is none,
// and a Ref made then reads as null.
AliveToken* TokenOf(const Component* component) {
    return component->GetObject() != nullptr ? component->GetObject()->Token() : nullptr;
}

}  // namespace detail

namespace {

// A scale of zero cannot be undone; the axis collapses to 0 instead of becoming infinite or NaN.
float DivideOrZero(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

}  // namespace

Object::Object(Engine& owner, std::string objectName)
    : name(std::move(objectName)), engine(owner), token(detail::AliveToken::Make()) {}

Object::~Object() {
    // Cleared before the members are destroyed, so a Ref to this object already reads null while
    // its components and children are being freed.
    token->alive = false;
    token->Release();
}

void Object::SetLayer(int value) {
    if (value < 0 || value > 31) {
        logging::Warning("Object.SetLayer > {0}: layer {1} is outside 0..31", name, value);
        return;
    }
    layer = value;
}

void Object::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    // The object's own flag is only half the answer: switched on under an inactive parent, it
    // stays inactive in the hierarchy and no OnActivate runs.
    RefreshActive(parent == nullptr || parent->activeInHierarchy);
    if (placementListeners > 0) NotifyPlacementChanged();
}

void Object::NotifyPlacementChanged() {
    // Walks by index because a hook may add a component, and growing the vector would invalidate
    // iterators.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->listensForPlacement) continue;
        detail::RunGuarded("OnPlacementChanged", component, [component] { component->OnPlacementChanged(); });
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->placementListeners > 0) children[i]->NotifyPlacementChanged();
    }
}

void Object::AddPlacementListeners(int count) {
    // Each count is the total for a whole subtree, so a change has to reach every ancestor or
    // NotifyPlacementChanged would stop above the listener.
    for (Object* at = this; at != nullptr; at = at->parent) at->placementListeners += count;
}

void Object::RefreshActive(bool parentActive) {
    bool now = activeSelf && parentActive;
    // Descendants depend on this object only through activeInHierarchy, so if it is unchanged the
    // whole subtree can be skipped.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // All components are relisted before the first hook runs, so no hook runs with part of this
    // object still to be relisted.
    for (std::size_t i = 0; i < components.size(); ++i) engine.Relist(components[i].get());
    if (!destroyed) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (!component->created) continue;
            if (now) {
                if (component->enabled) {
                    detail::RunGuarded("OnActivate", component, [component] { component->OnActivate(); });
                }
            } else if (component->runningRoutines > 0) {
                // Deactivation ends routines even on a disabled component. The count test above
                // spares a search through all the scheduler's records.
                engine.Routines().StopAllOf(component);
            }
        }
    }
    // Passes the field and not `now`, because a hook above may have called SetActive and changed
    // it.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive(activeInHierarchy);
}

bool Object::IsSelfOrAncestorOf(const Object* other) const {
    for (const Object* at = other; at != nullptr; at = at->parent) {
        if (at == this) return true;
    }
    return false;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
    if (newParent == parent) return;
    // The test includes the object itself, so it also refuses an object as its own parent. A cycle
    // would make every walk up the parents endless.
    if (newParent != nullptr && IsSelfOrAncestorOf(newParent)) {
        logging::Warning("Object.SetParent > {0} cannot go under its own descendant {1}", name, newParent->name);
        return;
    }
    if (destroyed || (newParent != nullptr && newParent->destroyed)) {
        logging::Warning("Object.SetParent > {0}: a destroyed object takes no new parent", name);
        return;
    }
    // World values have to be read while the old parent is still linked, since they are computed
    // through it.
    Vec3 worldPosition = WorldPosition();
    float worldRotation = WorldRotation();
    Vec3 lossyScale = LossyScale();

    auto& from = engine.SiblingsOf(this);
    auto at = std::find_if(from.begin(), from.end(), [this](const std::unique_ptr<Object>& o) { return o.get() == this; });
    // Ownership is taken out before the erase; erasing a filled slot would delete this object.
    std::unique_ptr<Object> self = std::move(*at);
    from.erase(at);
    // The subtree's listeners move as one sum. With 3 of them, the old parent and its ancestors
    // each lose 3, and the new parent and its ancestors each gain 3.
    const int listeners = placementListeners;
    if (parent != nullptr && listeners > 0) parent->AddPlacementListeners(-listeners);
    parent = newParent;
    if (parent != nullptr && listeners > 0) parent->AddPlacementListeners(listeners);
    if (newParent != nullptr) {
        // Only a root can be kept across scenes, so the mark is lost under a parent.
        kept = false;
        newParent->children.push_back(std::move(self));
    } else {
        engine.roots.push_back(std::move(self));
    }

    if (keepWorld) {
        if (parent != nullptr) {
            Vec3 parentScale = parent->LossyScale();
            // Solves for the local values that give the old world values: a world rotation of 90
            // under a parent at 30 becomes 60, and a world scale of 2 under a parent scale of 4
            // becomes 0.5.
            localRotation = worldRotation - parent->WorldRotation();
            localScale = {DivideOrZero(lossyScale.x, parentScale.x), DivideOrZero(lossyScale.y, parentScale.y),
                          DivideOrZero(lossyScale.z, parentScale.z)};
        } else {
            localRotation = worldRotation;
            localScale = lossyScale;
        }
        // Position comes last because this call may notify listeners, which should find the new
        // rotation and scale in place.
        SetWorldPosition(worldPosition);
    }
    RefreshActive(parent == nullptr || parent->activeInHierarchy);
    if (placementListeners > 0) NotifyPlacementChanged();
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<std::size_t>(index)].get();
}

int Object::SiblingIndex() const {
    const auto& siblings = parent != nullptr ? parent->children : engine.roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// Follows the first child that matches each part and never backtracks: with two children named A,
// "A/B" fails if only the second has a B. An empty path gives nullptr, and one trailing slash is
// ignored.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Object* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

std::string Object::Path() const { return parent != nullptr ? parent->Path() + "/" + name : name; }

Component* Object::ComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return components[static_cast<std::size_t>(index)].get();
}

// Scales, rotates, then translates, one level at a time up to the root. With scale 2, rotation 180
// and position (5, 0), the point (1, 0) becomes (2, 0), (-2, 0), then (3, 0).
Vec3 Object::TransformPoint(Vec3 local) const {
    Vec3 inParent = RotateZ(Scale(local, localScale), localRotation) + localPosition;
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down, with the steps reversed: (3, 0) becomes (-2, 0), (2,
// 0), then (1, 0). An axis with zero scale comes back as 0, so it does not round-trip.
Vec3 Object::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    Vec3 unrotated = RotateZ(inParent - localPosition, -localRotation);
    return {DivideOrZero(unrotated.x, localScale.x), DivideOrZero(unrotated.y, localScale.y),
            DivideOrZero(unrotated.z, localScale.z)};
}

Vec3 Object::TransformDirection(Vec3 local) const { return RotateZ(local, WorldRotation()); }

Vec3 Object::WorldPosition() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Object::SetWorldPosition(Vec3 position) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    if (placementListeners > 0) NotifyPlacementChanged();
}

float Object::WorldRotation() const {
    // Angles are summed without wrapping, so 270 under 180 reads as 450.
    return parent != nullptr ? parent->WorldRotation() + localRotation : localRotation;
}

void Object::SetWorldRotation(float degreesZ) {
    localRotation = parent != nullptr ? degreesZ - parent->WorldRotation() : degreesZ;
    if (placementListeners > 0) NotifyPlacementChanged();
}

// Multiplies axis by axis and ignores rotation between levels, so it is only approximate for a
// rotated child of a non-uniformly scaled parent.
Vec3 Object::LossyScale() const { return parent != nullptr ? Scale(parent->LossyScale(), localScale) : localScale; }

Vec2 Object::Up() const { return RotateZ(Vec2::Up(), WorldRotation()); }
Vec2 Object::Right() const { return RotateZ(Vec2::Right(), WorldRotation()); }

void Object::Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks) {
    component->owner = this;
    component->frameHooks = frameHooks;
    // Must precede the push_back, which moves ownership away and leaves `component` null.
    engine.RegisterComponent(component.get());
    components.push_back(std::move(component));
}

// Object.h only forward-declares Engine, so the AddComponent templates reach it through this call.
void Object::RunOrDeferCreate(Component* component) { engine.RunOrDeferCreate(component); }

Object* CreateObject(std::string name, Object* parent) { return Engine::Current().CreateObject(std::move(name), parent); }
void Destroy(Object* object) { Engine::Current().Destroy(object); }
void KeepAcrossScenes(Object* object) { Engine::Current().KeepAcrossScenes(object); }
Object* FindObject(std::string_view path) { return Engine::Current().FindObject(path); }

}  // namespace engine
