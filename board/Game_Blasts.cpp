// Game: the blasts of bomb bricks, and the lowest and highest objects on the board.

#include <string_view>
#include <vector>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "board/NonVisualEffect_Effect_Item.h"
#include "core/profile/Account.h"
#include "platform/colliders/Collider2D.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/CurrentWorld.h"
#include "play/Game.h"

namespace {

constexpr float kCellSize9 = 78.0f;
constexpr float kCellSize11 = 64.0f;

float CellSize() { return Account::Instance()->m_ingame_create9 ? kCellSize11 : kCellSize9; }

Brick* BrickOf(const physics2d::Collider* collider) {
    engine::Object* object = physics2d::Collider2D::ObjectOf(collider);
    return object != nullptr ? object->GetComponent<Brick>() : nullptr;
}

// The effect layer of the game panel, found on first use.
engine::Object* EffectLayer(Game& game) {
    if (!game._temppanel) {
        if (engine::Object* center = game._anchor_center.Get()) game._temppanel = center->Find("Panel_temp");
    }
    return game._temppanel.Get();
}

void StrikeBrick(Game& game, Brick* brick, int strike) {
    if (brick == nullptr) return;
    brick->Damage(strike, false, game.volley.m_defaultballsize, 0);
    if (!brick->IsDead()) game.PlayDamageEffect(brick, 1.0f);
}

void ShowBlastEffect(Game& game, std::string_view name, engine::Vec3 at, bool playClip) {
    NonVisualEffect_Effect_Item* effect =
        GameUnitFactory::Instance()->CreateNonVisualEffect_Item(name, at, false, EffectLayer(game));
    // An empty pool gives no effect: the blast itself has already struck.
    if (effect == nullptr) return;
    game.board.m_thisturn_useeffect6.emplace_back(effect);
    effect->CheckSound();
    if (playClip) effect->PlayAni(name);
}

// Every brick the segment crosses, struck in the order the hits come. The hits are gathered before
// the first strike, so a chained blast cannot change what this one strikes.
void StrikeAlong(Game& game, physics2d::Vec2 from, physics2d::Vec2 to) {
    const std::vector<physics2d::CastHit> hits = physics2d::Current().LineCastAll(from, to);
    for (const physics2d::CastHit& hit : hits) StrikeBrick(game, BrickOf(hit.collider), Brick::kLineStrike);
}

void RowBlast(Game& game, engine::Vec3 bomb, float cell) {
    const engine::Vec3 boardScale = game.board.brickBoard ? game.board.brickBoard->LossyScale() : engine::Vec3::One();
    // Fixed in the world: measured from where the container stood at the scene's start.
    const float startX = game.board.brickPosition.x - cell * boardScale.x;
    const float length = static_cast<float>(Game::BOARD_COLUMN_COUNT_BOMB) * cell * boardScale.x;
    StrikeAlong(game, {startX, bomb.y}, {startX + length, bomb.y});
    ShowBlastEffect(game, "Block_X", {0.0f, bomb.y, bomb.z}, true);
}

void ColumnBlast(Game& game, engine::Vec3 bomb, float cell) {
    const engine::Vec3 boardScale = game.board.brickBoard ? game.board.brickBoard->LossyScale() : engine::Vec3::One();
    const float startY = game.board.brickPosition.y;
    const float length = static_cast<float>(Game::BOARD_ROW_COUNT) * cell * boardScale.y;
    StrikeAlong(game, {bomb.x, startY}, {bomb.x, startY - length});
    ShowBlastEffect(game, "Block_Y", {bomb.x, game.board.effect_XYAttack1_YPos, bomb.z}, true);
}

void SurroundBlast(Game& game, engine::Vec3 bomb, float cell) {
    const float containerScale = game.board.brickContainer ? game.board.brickContainer->LossyScale().x : 1.0f;
    const std::vector<const physics2d::Collider*> touched =
        physics2d::Current().OverlapCircleAll({bomb.x, bomb.y}, cell * containerScale);
    // The list is complete before the first strike: a neighbour that a chained blast removes is
    // still struck, and takes nothing because it is dead.
    std::vector<Brick*> neighbours;
    for (const physics2d::Collider* collider : touched) {
        engine::Object* object = physics2d::Collider2D::ObjectOf(collider);
        if (object == nullptr || object->tag != "Brick") continue;
        if (Brick* brick = object->GetComponent<Brick>()) neighbours.push_back(brick);
    }
    for (Brick* brick : neighbours) StrikeBrick(game, brick, Brick::kSurroundStrike);
    game.aim.lastBrickTouchTime = static_cast<float>(engine::Time::GameTime());
    ShowBlastEffect(game, "Bomb", bomb, false);
}

// "Better" for the board queries: strictly higher when looking for the highest, strictly lower
// when looking for the lowest.
bool Better(const engine::Object* candidate, const engine::Object* choice, bool highest) {
    const float y = candidate->WorldPosition().y;
    const float chosenY = choice->WorldPosition().y;
    return highest ? y > chosenY : y < chosenY;
}

}  // namespace

void Game::OnBrickDestroyRange(Brick* d_brick) {
    if (d_brick == nullptr || !IsBomb(d_brick->brickType)) return;
    const engine::Vec3 bomb = d_brick->GetObject()->WorldPosition();
    const float cell = CellSize();
    switch (d_brick->brickType) {
        case BrickType::HorizontalBomb: RowBlast(*this, bomb, cell); break;
        case BrickType::VerticalBomb: ColumnBlast(*this, bomb, cell); break;
        case BrickType::SurroundBomb: SurroundBlast(*this, bomb, cell); break;
        case BrickType::HoriVerticalBomb:
            RowBlast(*this, bomb, cell);
            ColumnBlast(*this, bomb, cell);
            break;
        default: break;
    }
}

engine::Object* Game::GetBlockChildFirst() {
    engine::Object* choice = nullptr;
    if (const engine::Object* container = board.brickContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (choice == nullptr || Better(child, choice, false)) choice = child;
        }
    }
    // Only the moving bricks held on a fixed block this turn, not the fixed blocks themselves.
    if (const engine::Object* container = board.wallContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            const Brick* brick = child->GetComponent<Brick>();
            if (brick == nullptr || IsFixedBlock(brick->brickType)) continue;
            if (choice == nullptr || Better(child, choice, false)) choice = child;
        }
    }
    return choice;
}

engine::Object* Game::GetBlockChildFirst2(bool updown) {
    engine::Object* choice = nullptr;
    if (const engine::Object* container = board.brickContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (choice == nullptr || Better(child, choice, updown)) choice = child;
        }
    }
    // The lowest query counts an item only while no brick is on the moving board.
    if (const engine::Object* container = board.itemContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (choice == nullptr || (updown && Better(child, choice, updown))) choice = child;
        }
    }
    if (const engine::Object* container = board.wallContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (child->GetComponent<Brick>() == nullptr) continue;
            if (choice == nullptr || Better(child, choice, updown)) choice = child;
        }
    }
    return choice;
}

engine::Object* Game::GetBlockChildFirst2(bool updown, bool checkactive) {
    engine::Object* choice = nullptr;
    const auto consider = [&](engine::Object* child) {
        if (choice != nullptr && !Better(child, choice, updown)) return;
        if (child->ActiveSelf() == checkactive) choice = child;
    };
    if (const engine::Object* container = board.brickContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) consider(container->Child(index));
    }
    if (const engine::Object* container = board.wallContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (child->GetComponent<Brick>() != nullptr) consider(child);
        }
    }
    return choice;
}
