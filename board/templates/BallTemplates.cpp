// The ball templates of "Prefab/Unit/NewBall": the fired ball "Ball" and the three launcher balls.
//
//   Ball                        PooledObject, sprite "ball_1" 24 x 24, (Ball)

#include <array>
#include <string>

#include "board/pools/PooledObject.h"
#include "board/templates/TemplateParts.h"
#include "board/templates/UnitTemplates.h"
#include "platform/engine/Templates.h"

// The four templates are built alike and differ only in name, sharing the sprite "ball_1"; the key
// is the folder plus the name, as in "Prefab/Unit/NewBall/ball_waiting".
void RegisterBallTemplates(const UnitComponents& components) {
    for (const char* name : {"Ball", "ball_firstdown", "ball_refelct", "ball_waiting"}) {
        // The builder can run after this function has returned, so it holds its own copies of the
        // name and the components.
        engine::Templates::Register(std::string("Prefab/Unit/NewBall/") + name,
                                    [name = std::string(name), components](engine::Object* parent) {
                                        engine::Object* root = engine::CreateObject(name, parent);
                                        root->AddComponent<PooledObject>();
                                        template_parts::AddSprite(root, "ball_1", 24.0f, 24.0f);
                                        // Runs last, so that the hook finds the mark and the
                                        // sprite already in place; an unset hook is skipped.
                                        if (components.ball) components.ball(*root);
                                        return root;
                                    });
    }
}
