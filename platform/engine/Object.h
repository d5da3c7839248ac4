#pragma once
// Object: one node of the scene tree, with a name, a tag, a layer, an active flag, a transform
// (local position, rotation about z in degrees, non-uniform scale; world values through the
// parents) and components. Objects are made with engine::CreateObject and freed by the engine.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Engine;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag = "Untagged";

    int Layer() const { return layer; }
    // Layers are 0..31; anything else is refused with a log line.
    void SetLayer(int value);

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // True from the moment engine::Destroy is called on this object or an ancestor.
    bool IsDestroyed() const { return destroyed; }
    bool IsKeptAcrossScenes() const { return kept; }

    // Hierarchy. keepWorld keeps the world position, rotation and scale; a parent that is this
    // object or one of its descendants is refused.
    void SetParent(Object* newParent, bool keepWorld = true);
    Object* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object* Child(int index) const;
    int SiblingIndex() const;
    // Relative path of child names, "Group_Content/Button_OK"; inactive children are found too.
    Object* Find(std::string_view path) const;
    // "Root/Child/Leaf" from the top.
    std::string Path() const;

    // Transform.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 position) {
        localPosition = position;
        if (placementListeners > 0) NotifyPlacementChanged();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degreesZ) {
        localRotation = degreesZ;
        if (placementListeners > 0) NotifyPlacementChanged();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale) {
        localScale = scale;
        if (placementListeners > 0) NotifyPlacementChanged();
    }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    float WorldRotation() const;
    void SetWorldRotation(float degreesZ);
    Vec3 LossyScale() const;
    Vec2 Up() const;
    Vec2 Right() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Rotation only (no scale, no translation).
    Vec3 TransformDirection(Vec3 local) const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... arguments) {
        return AddComponentWithSetup<T>([](T&) {}, std::forward<Args>(arguments)...);
    }
    // `setup` runs on the new component before any of its hooks (a singleton stores itself there).
    template <typename T, typename Setup, typename... Args>
    T* AddComponentWithSetup(Setup&& setup, Args&&... arguments) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(arguments)...);
        T* added = component.get();
        Attach(std::move(component), detail::FrameHooksOf<T>());
        setup(*added);
        RunOrDeferCreate(added);
        return added;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Object* at = this; at != nullptr; at = at->parent) {
            if (!includeInactive && !at->activeInHierarchy) continue;
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component* ComponentAt(int index) const;

    detail::AliveToken* Token() const { return token; }

private:
    friend class Engine;
    friend class Component;

    Object(Engine& owner, std::string objectName);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents(out);
        for (const auto& child : children) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks);
    void RunOrDeferCreate(Component* component);
    // Recomputes activeInHierarchy below the parent's value and runs the activation hooks.
    void RefreshActive(bool parentActive);
    bool IsSelfOrAncestorOf(const Object* other) const;
    // Tells the listening components of this subtree that their world placement or activity may
    // have changed (Component::OnPlacementChanged).
    void NotifyPlacementChanged();
    // Adds `count` listeners to this object and every ancestor.
    void AddPlacementListeners(int count);

    Engine& engine;
    detail::AliveToken* token;
    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale = Vec3::One();
    int layer = 0;
    // Components in this subtree that asked for placement changes: a subtree without any costs one
    // test per transform change.
    int placementListeners = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    bool tornDown = false;
    bool kept = false;
};

// The object functions work on the current engine's active scene.
Object* CreateObject(std::string name, Object* parent = nullptr);
// Tears the object and its subtree down at the end of this frame; its routines and delayed calls
// stop at once.
void Destroy(Object* object);
// Root objects only: they survive scene loads.
void KeepAcrossScenes(Object* object);
// "Root/Child" among the active scene's and the kept objects; only objects active in the hierarchy.
Object* FindObject(std::string_view path);

}  // namespace engine
