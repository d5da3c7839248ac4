// Board: the brick pass. When the lowest piece stands above the visible rows, because every shown
// brick has been cleared, the board passes several lines in one turn, faster the more it passes,
// collects the extra balls it carries below the deadline, and the next turn creates as many lines.

#include <array>
#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/effects/BrickMissilePlusManager.h"
#include "board/effects/EffectPlaySound.h"
#include "board/pools/GameUnitFactory.h"
#include "board/pieces/Item.h"
#include "board/effects/Item_Get.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Animation.h"

namespace {

// Slack in world units for a piece standing exactly on a line, as the 11-column rows do: without
// it the last bit of a float could cost a line.
constexpr float kPassLineTolerance = 1e-4f;
constexpr float kShortWait = 0.01f;
constexpr float kLineWait = 0.05f;
constexpr float kPassSpeedPerLine = 0.7f;

// The pass lines from the top down with the lines each passes, and the effects' speed by count.
struct PassLine {
    // A pointer to member lets the tables be constants, while each lookup still reads the marker
    // of the board it is given.
    engine::Ref<engine::Object> Board::*line;
    int lines;
};
// The order matters: the lookup stops at the first line the piece reaches, so the highest line
// with the largest count must come first. With PassLine4 on top, every pass would be 2 lines.
constexpr std::array<PassLine, 6> kPassLines11{{{&Board::m_PassLine9, 7},
                                                 {&Board::m_PassLine8, 6},
                                                 {&Board::m_PassLine7, 5},
                                                 {&Board::m_PassLine6, 4},
                                                 {&Board::m_PassLine5, 3},
                                                 {&Board::m_PassLine4, 2}}};
// The 9-column board's lines stand halfway between rows. Its first hidden row, at 42, lies above
// PassLine3 at 3 and below PassLine4 at 81, so a lowest piece there passes 2 lines.
constexpr std::array<PassLine, 4> kPassLines9{{{&Board::m_PassLine6, 5},
                                                {&Board::m_PassLine5, 4},
                                                {&Board::m_PassLine4, 3},
                                                {&Board::m_PassLine3, 2}}};

float EffectSpeed(const BoardFamily& family, int count) {
    static constexpr std::array<float, 6> kSpeeds11{1.6f, 1.48f, 1.36f, 1.24f, 1.12f, 1.0f};
    static constexpr std::array<float, 4> kSpeeds9{1.4f, 1.266f, 1.133f, 1.0f};
    const int index = count - 2;
    if (family.IsEleven()) return index >= 0 && index < 6 ? kSpeeds11[static_cast<std::size_t>(index)] : 1.0f;
    return index >= 0 && index < 4 ? kSpeeds9[static_cast<std::size_t>(index)] : 1.0f;
}

template <std::size_t Count>
int LinesFromTable(const Board& board, const std::array<PassLine, Count>& table, float lowestY) {
    // A marker that is not set is skipped, so the piece is then measured against the next lower
    // line and its smaller count.
    for (const PassLine& entry : table) {
        const engine::Object* line = (board.*entry.line).Get();
        // The lines stand exactly on row heights: a piece on the line is at it.
        if (line != nullptr && lowestY >= line->WorldPosition().y - kPassLineTolerance) return entry.lines;
    }
    // Below the lowest line nothing is passed, so the result is either 0 or at least 2, never 1.
    return 0;
}

void PlayClip(engine::Object* holder, const char* clip, float speed) {
    if (holder == nullptr) return;
    if (auto* animation = holder->GetComponent<engine::Animation>()) {
        animation->Play(clip, 0.0f, speed);
    }
}

}  // namespace

// Finds the count from the height of the lowest piece, then lets the conditions below cancel it.
// An empty board (null lastblock) gives 0, and the placeholder height is then not compared with
// any line.
int Board::DecideBrickPass(const BoardFamily& family, const engine::Object* lastblock, bool plusturn) {
    const float lowestY = lastblock != nullptr ? lastblock->WorldPosition().y : 0.0f;
    int passcount = lastblock == nullptr  ? 0
                    : family.IsEleven() ? LinesFromTable(*this, kPassLines11, lowestY)
                                        : LinesFromTable(*this, kPassLines9, lowestY);
    if (!start_stage || !Account::Instance()->m_state_brickpass_possible || !plusturn) passcount = 0;
    // The 11-column tutorial stages never pass.
    const int stage = context->CurrentStage();
    if (family.IsEleven() && (stage == 2 || stage == 4)) passcount = 0;
    // Stored even when it is 0, so that the count of an earlier turn does not linger in the
    // context.
    context->SetPassedLines(passcount);
    return passcount;
}

// Runs the pass as a routine over several frames. The family is a reference and is read only
// before the first wait; the loop works with the copied line height.
engine::Routine Board::BrickPass(const BoardFamily& family, int passcount) {
    const float lineHeight = family.Cell();
    // This and the two speeds below are taken from the full count before the loop counts it down
    // to 0. A pass of 3 lines sets 4 here and moves every line at 2.1 times BOARD_MOVE_SPEED.
    stage_nextcreateline = passcount + 1;
    const float passspeed = static_cast<float>(passcount) * kPassSpeedPerLine * static_cast<float>(BOARD_MOVE_SPEED);
    const float effectSpeed = EffectSpeed(family, passcount);
    GameUnitFactory* factory = GameUnitFactory::Instance();
    SoundManager* sound = SoundManager::Instance();
    const engine::Object* ballContainer = context->BallContainer();
    const engine::Vec3 launch = ballContainer != nullptr ? ballContainer->WorldPosition() : engine::Vec3{};

    // Every piece taken from a pool may be none (the pool is exhausted): the visual is skipped.
    if (BrickMissilePlusManager* missile =
            factory->CreateVisualEffect_BallPlusMissile("brick_missileplus", launch, false, board.Get())) {
        engine::Object* effect = missile->GetObject();
        effect->SetLocalPosition({effect->LocalPosition().x, -60.0f, -150.0f});
        effect->SetWorldPosition({effect->WorldPosition().x, launch.y, 0.0f});
        PlayClip(effect, "brick_missileplus", effectSpeed);
        m_thisturn_useeffect3.emplace_back(missile);
        if (auto* player = effect->GetComponent<EffectPlaySound>()) player->volume = sound->IsEffectOn() ? 1.0f : 0.0f;
    }
    sound->PlayEffect(SoundManager::EffectType::sound_brick_missileplus);

    if (BrickMissilePlusManager* banner =
            factory->CreateVisualEffect_BallPlusPass("brick_pass", launch, false, context->EffectLayer())) {
        engine::Object* effect = banner->GetObject();
        effect->SetLocalPosition({0.0f, -2000.0f, effect->LocalPosition().z});
        // The clip sits on a child of the banner; PlayClip accepts the null of a child that is not
        // found.
        PlayClip(effect->Find("brick_pass"), "brickpass", effectSpeed);
        m_thisturn_useeffect3.emplace_back(banner);
    }

    ChangeColorBlock(true, false, true, true);
    co_await engine::Wait::Seconds(kShortWait);

    // Each round moves the board by one line. Of 3 lines, the first two raise turncount and the
    // last does not, so turncount grows by 2.
    while (passcount >= 1) {
        co_await ChangeBlock_();
        co_await engine::Wait::Seconds(kShortWait);
        // Asked before the move, while the board still stands at the old line, and used only after
        // it to count the revealed line.
        const bool execute_linechange = RefreshWarning(true, true, false, true) > 0;
        co_await engine::Wait::Seconds(kShortWait);
        // Tested before the countdown, so the turn sound plays once, at the start of the last
        // move.
        if (passcount == 1) sound->PlayEffect(SoundManager::EffectType::sound_rovivo_turn);
        co_await MoveBrickBoardDown(lineHeight, passspeed);

        --passcount;
        if (passcount > 0) {
            ++turncount;
            if (execute_linechange) context->CountRevealedLines(1);
            // turncount is raised first because ChangeColorBlock hands it on to find its limit
            // line.
            ChangeColorBlock(true, false, true, false);
        } else {
            if (execute_linechange) context->CountRevealedLines(1);
            // With the first argument false, the last line is recoloured even in a stage that has
            // no hidden pieces left, where the calls above return early.
            ChangeColorBlock(false, false, true, false);
        }
        // Has to follow the move, which is what carries balls below the deadline.
        CollectPassedBalls();
        co_await engine::Wait::Seconds(kLineWait);
    }

    // Comes on top of the loop's own wait, so 0.1 seconds pass after the last move.
    co_await engine::Wait::Seconds(kLineWait);
    if (!context->LineDestroyPlaying()) TurnChangeAni();
}

void Board::CollectPassedBalls() {
    engine::Object* items = itemContainer.Get();
    if (items == nullptr || !lastline_tf) return;
    const float deadlineY = lastline_tf->WorldPosition().y;
    // Gathered first and handled afterwards, so that an item leaving the container cannot shift
    // the indices being walked.
    std::vector<Item*> passed;
    for (int index = 0; index < items->ChildCount(); ++index) {
        engine::Object* piece = items->Child(index);
        Item* item = piece->GetComponent<Item>();
        // Strictly below: a ball exactly on the deadline stays on the board.
        if (item != nullptr && item->GetItemType() == ItemType::Ball && piece->WorldPosition().y < deadlineY) {
            passed.push_back(item);
        }
    }
    for (Item* item : passed) {
        // Counted before any of the exits below, so a ball also counts when the pool has no marker
        // to show its flight.
        context->CountPassedBall();
        // Read before the item's removal starts, so the flight begins where the ball stood.
        const engine::Vec3 at = item->GetObject()->WorldPosition();
        item->DesTroyAniOneFrame();
        // An item whose pick-up already runs has its flight; the ball still counts.
        if (item->isAniPlay()) continue;
        item->ChangeAniPlay();
        engine::Object* ballContainer = context->BallContainer();
        engine::Object* flightLayer = ballContainer != nullptr ? ballContainer->Parent() : nullptr;
        Item_Get* marker = GameUnitFactory::Instance()->CreateItem_Get<Item_Get>("Item_Ball_Get", at, false, flightLayer);
        if (marker == nullptr) continue;
        engine::Object* markerObject = marker->GetObject();
        markerObject->SetWorldPosition(at);
        const engine::Vec3 local = markerObject->LocalPosition();
        // The drop of 25 is in the flight layer's local units and therefore follows its scale.
        markerObject->SetLocalPosition({local.x, local.y - 25.0f, local.z});
        // The same line is needed in two spaces: its local height for the clip, its world height
        // for the fall. Both are 0 if the line is not set.
        const float lineLocalY = m_Item_Ball_Get_Line ? m_Item_Ball_Get_Line->LocalPosition().y : 0.0f;
        const float lineWorldY = m_Item_Ball_Get_Line ? m_Item_Ball_Get_Line->WorldPosition().y : 0.0f;
        marker->PlayAni(lineLocalY);
        marker->FirstBallDown(ballContainer != nullptr ? ballContainer->WorldPosition().x : 0.0f, lineWorldY);
        m_thisturn_useeffect4.emplace_back(marker);
    }
}
