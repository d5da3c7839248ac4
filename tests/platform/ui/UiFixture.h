#pragma once
// A fresh engine with one UI root, and small builders for the widgets the tests touch.

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace ui::testing {

class UiFixture {
public:
    UiFixture() {
        world.Build([this] {
            rootObject = engine::CreateObject("UI Root");
            root = rootObject->AddComponent<ui::UIRoot>();
        });
    }

    engine::Object* MakePanel(const std::string& name, int depth, engine::Object* parent = nullptr) {
        engine::Object* object = engine::CreateObject(name, parent != nullptr ? parent : rootObject);
        object->AddComponent<ui::Panel>()->SetDepth(depth);
        return object;
    }

    // A touchable sprite of the given size at a local position.
    engine::Object* MakeSprite(const std::string& name, engine::Object* parent, engine::Vec2 at, float width,
                               float height, int depth = 0) {
        engine::Object* object = engine::CreateObject(name, parent);
        object->SetLocalPosition(engine::Vec3(at));
        auto* sprite = object->AddComponent<ui::Sprite>();
        sprite->SetSize(width, height);
        sprite->SetDepth(depth);
        object->AddComponent<ui::Collider>();
        return object;
    }

    engine::testing::TestEngine world;
    engine::Object* rootObject = nullptr;
    ui::UIRoot* root = nullptr;
};

}  // namespace ui::testing
