// Board: the blasts of bomb bricks, the damage effect of a hit, and the lowest and highest objects
// on the board.

#include <string_view>
#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "platform/colliders/Collider2D.h"
#include "platform/physics2d/CurrentWorld.h"

namespace {

Brick* BrickOf(const physics2d::Collider* collider) {
    engine::Object* object = physics2d::Collider2D::ObjectOf(collider);
    return object != nullptr ? object->GetComponent<Brick>() : nullptr;
}

// The board and its controller, as one blast sees them.
struct Blast {
    Board& board;
    BoardContext& context;
};

void StrikeBrick(Blast& blast, Brick* brick, int strike) {
    if (brick == nullptr) return;
    brick->Damage(strike, false, blast.context.DefaultBallSize(), 0);
    if (!brick->IsDead()) blast.board.PlayDamageEffect(brick, 1.0f);
}

void ShowBlastEffect(Blast& blast, std::string_view name, engine::Vec3 at, bool playClip) {
    NonVisualEffect_Effect_Item* effect =
        GameUnitFactory::Instance()->CreateNonVisualEffect_Item(name, at, false, blast.context.EffectLayer());
    // An empty pool gives no effect: the blast itself has already struck.
    if (effect == nullptr) return;
    blast.board.m_thisturn_useeffect6.emplace_back(effect);
    effect->CheckSound();
    if (playClip) effect->PlayAni(name);
}

// Every brick the segment crosses, struck in the order the hits come. The hits are gathered before
// the first strike, so a chained blast cannot change what this one strikes.
void StrikeAlong(Blast& blast, physics2d::Vec2 from, physics2d::Vec2 to) {
    const std::vector<physics2d::CastHit> hits = physics2d::Current().LineCastAll(from, to);
    for (const physics2d::CastHit& hit : hits) StrikeBrick(blast, BrickOf(hit.collider), Brick::kLineStrike);
}

void RowBlast(Blast& blast, engine::Vec3 bomb, float cell) {
    const engine::Vec3 boardScale = blast.board.brickBoard ? blast.board.brickBoard->LossyScale() : engine::Vec3::One();
    // Fixed in the world: measured from where the container stood at the scene's start.
    const float startX = blast.board.brickPosition.x - cell * boardScale.x;
    const float length = static_cast<float>(Board::BOARD_COLUMN_COUNT_BOMB) * cell * boardScale.x;
    StrikeAlong(blast, {startX, bomb.y}, {startX + length, bomb.y});
    ShowBlastEffect(blast, "Block_X", {0.0f, bomb.y, bomb.z}, true);
}

void ColumnBlast(Blast& blast, engine::Vec3 bomb, float cell) {
    const engine::Vec3 boardScale = blast.board.brickBoard ? blast.board.brickBoard->LossyScale() : engine::Vec3::One();
    const float startY = blast.board.brickPosition.y;
    const float length = static_cast<float>(Board::BOARD_ROW_COUNT) * cell * boardScale.y;
    StrikeAlong(blast, {bomb.x, startY}, {bomb.x, startY - length});
    ShowBlastEffect(blast, "Block_Y", {bomb.x, blast.board.effect_XYAttack1_YPos, bomb.z}, true);
}

void SurroundBlast(Blast& blast, engine::Vec3 bomb, float cell) {
    const float containerScale = blast.board.brickContainer ? blast.board.brickContainer->LossyScale().x : 1.0f;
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
    for (Brick* brick : neighbours) StrikeBrick(blast, brick, Brick::kSurroundStrike);
    blast.context.NoteBrickTouched();
    ShowBlastEffect(blast, "Bomb", bomb, false);
}

// "Better" for the board queries: strictly higher when looking for the highest, strictly lower
// when looking for the lowest.
bool Better(const engine::Object* candidate, const engine::Object* choice, bool highest) {
    const float y = candidate->WorldPosition().y;
    const float chosenY = choice->WorldPosition().y;
    return highest ? y > chosenY : y < chosenY;
}

}  // namespace

void Board::OnBrickDestroyRange(Brick* d_brick) {
    if (d_brick == nullptr || !IsBomb(d_brick->brickType)) return;
    const engine::Vec3 bomb = d_brick->GetObject()->WorldPosition();
    const float cell = BoardFamily::InPlay().Cell();
    Blast blast{*this, *context};
    switch (d_brick->brickType) {
        case BrickType::HorizontalBomb: RowBlast(blast, bomb, cell); break;
        case BrickType::VerticalBomb: ColumnBlast(blast, bomb, cell); break;
        case BrickType::SurroundBomb: SurroundBlast(blast, bomb, cell); break;
        case BrickType::HoriVerticalBomb:
            RowBlast(blast, bomb, cell);
            ColumnBlast(blast, bomb, cell);
            break;
        default: break;
    }
}

void Board::PlayDamageEffect(Brick* hitbrick, float /*changep_scale*/) {
    if (hitbrick == nullptr || !hitbrick->PlayDamageEffect_Ison()) return;
    hitbrick->Set_brick_hit();
    hitbrick->Play_brick_hit();
}

engine::Object* Board::GetBlockChildFirst() {
    engine::Object* choice = nullptr;
    if (const engine::Object* container = brickContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (choice == nullptr || Better(child, choice, false)) choice = child;
        }
    }
    // Only the moving bricks held on a fixed block this turn, not the fixed blocks themselves.
    if (const engine::Object* container = wallContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            const Brick* brick = child->GetComponent<Brick>();
            if (brick == nullptr || IsFixedBlock(brick->brickType)) continue;
            if (choice == nullptr || Better(child, choice, false)) choice = child;
        }
    }
    return choice;
}

engine::Object* Board::GetBlockChildFirst2(bool updown) {
    engine::Object* choice = nullptr;
    if (const engine::Object* container = brickContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (choice == nullptr || Better(child, choice, updown)) choice = child;
        }
    }
    // The lowest query counts an item only while no brick is on the moving board.
    if (const engine::Object* container = itemContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (choice == nullptr || (updown && Better(child, choice, updown))) choice = child;
        }
    }
    if (const engine::Object* container = wallContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (child->GetComponent<Brick>() == nullptr) continue;
            if (choice == nullptr || Better(child, choice, updown)) choice = child;
        }
    }
    return choice;
}

engine::Object* Board::GetBlockChildFirst2(bool updown, bool checkactive) {
    engine::Object* choice = nullptr;
    const auto consider = [&](engine::Object* child) {
        if (choice != nullptr && !Better(child, choice, updown)) return;
        if (child->ActiveSelf() == checkactive) choice = child;
    };
    if (const engine::Object* container = brickContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) consider(container->Child(index));
    }
    if (const engine::Object* container = wallContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            if (child->GetComponent<Brick>() != nullptr) consider(child);
        }
    }
    return choice;
}
