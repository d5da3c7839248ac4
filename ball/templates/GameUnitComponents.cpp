/*
 * Binds the game's component classes to callbacks that each add one to a given root object, and
 * registers the unit templates with them.
 */
#include "ball/templates/GameUnitComponents.h"

#include "ball/Ball.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "board/effects/Item_Get.h"
#include "platform/engine/Object.h"

UnitComponents GameUnitComponents() {
    UnitComponents components;
    components.brick = [](engine::Object& root) { root.AddComponent<Brick>(); };
    components.item = [](engine::Object& root) { root.AddComponent<Item>(); };
    components.itemGet = [](engine::Object& root) { root.AddComponent<Item_Get>(); };
    components.ball = [](engine::Object& root) { root.AddComponent<Ball>(); };
    return components;
}

// The argument selects the overload taking the callbacks, so this does not recurse.
void RegisterUnitTemplates() { RegisterUnitTemplates(GameUnitComponents()); }
