// Game: the Ready phase of stage and hundred-ball modes with the parts that classic mode's shares
// (the extra-ball collection, the game-over test, the launcher put back, the count-up, the turn
// start), and the small operations of the turn's ball count (start balls, a collected extra ball,
// bought balls), the launcher balls' refresh and the remaining-lines counter.

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/pieces/Item.h"
#include "board/effects/Item_Get.h"
#include "core/profile/Account.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Time.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "play/TurnBallCount.h"
#include "ball/Character.h"

namespace {

using scene_refs::MoveToLocalX;
using scene_refs::RestartFade;
using scene_refs::SetActive;
using scene_refs::SetText;

// Copies the child pointers first, so a loop that collects or destroys pieces does not index into
// the container while it may be changing. The list does not own the objects, and a null container
// gives an empty list.
std::vector<engine::Object*> ChildrenOf(const engine::Object* container) {
    std::vector<engine::Object*> children;
    if (container == nullptr) return children;
    children.reserve(static_cast<std::size_t>(container->ChildCount()));
    for (int index = 0; index < container->ChildCount(); ++index) children.push_back(container->Child(index));
    return children;
}

// A missing object reads as height 0, so tests against the last line then compare with 0 instead
// of failing.
float WorldY(const engine::Ref<engine::Object>& object) {
    const engine::Object* node = object.Get();
    return node != nullptr ? node->WorldPosition().y : 0.0f;
}

void SetShown(const engine::Ref<ui::Label>& label, bool shown) {
    if (ui::Label* widget = label.Get()) widget->GetObject()->SetActive(shown);
}

template <typename T>
void EnableComponent(const engine::Ref<T>& component, bool enabled) {
    if (T* target = component.Get()) target->SetEnabled(enabled);
}

// The integer after the first character ("X60" reads 60); 0 when it does not read.
int BadgeNumber(const std::string& text) {
    // The first character is skipped unread, and the rest must be digits to the very end: "X6a"
    // stops early and gives 0, as do a lone "X" and a number too large for int.
    if (text.size() < 2) return 0;
    int value = 0;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : 0;
}

bool BadgeShowsCount(const engine::Ref<ui::Label>& label) {
    const ui::Label* widget = label.Get();
    return widget != nullptr && widget->Text().find('X') != std::string::npos;
}

// As drawn: the badge fades through its panel, not through the label's own colour.
float LabelAlpha(const engine::Ref<ui::Label>& label) {
    // A missing label counts as fully opaque, so it cannot by itself make FadeInFadedBadges
    // restart the fades.
    const ui::Label* widget = label.Get();
    return widget != nullptr ? widget->FinalAlpha() : 1.0f;
}

// Fixed blocks that never need breaking: the indestructible kinds and the fixed turn bricks.
bool LeftForClear(BrickType kind) {
    const int code = ToInt(kind);
    return (code >= 16 && code <= 21) || kind == BrickType::TurnChange_NM_Close;
}

}  // namespace

// ---- Ball count ----

void Game::ChangeBasicBallCount(int countState) {
    // Only case 1 writes basicBallCount. Case 11 just counts one ball in two sums, and 25 and 26
    // only fill m_buyball_count; the caller must add the result to basicBallCount itself.
    switch (countState) {
        case 1:
            // When there is no start count for this mode and stage, the current count stays as it
            // is.
            if (const std::optional<int> start =
                    turn_ball_count::StartBalls(_gamemode, Account::Instance()->select_stagenum)) {
                basicBallCount = *start;
            }
            break;
        case 11:
            ++m_sum_playbonusballcount;
            ++m_addlastplusballcount;
            break;
        case 25:
            // Keeps the count from the start of the turn, so that SettleTurnBookkeeping can return
            // to it and the added balls last for one turn.
            m_beforepassballcount = before_ballcount;
            m_buyball_count = turn_ball_count::BoughtPlusBalls(basicBallCount);
            break;
        case 26:
            m_beforepassballcount = before_ballcount;
            m_buyball_count = turn_ball_count::VideoPlusBalls(basicBallCount);
            break;
        default: break;
    }
}

void Game::UpdateUI() {
    const bool passPending = _ballpass > 0;
    for (Ball* ball : {volley.dummyBall.Get(), volley.refelctBall.Get(), volley.waitingBall.Get()}) {
        if (ball != nullptr) ball->Initialize(BallType::Normal, 0.0f, -1, volley.m_defaultballsize, 0, passPending, false);
    }
    // Done after the loop, so the waiting ball ends up hidden whatever Initialize did to its
    // scale.
    if (Ball* waiting = volley.waitingBall.Get()) waiting->GetObject()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

// With 2 lines left, taking off 5 gives -3. With overdown the -3 is kept and shown in the other
// colour, and later changes count on from it; without overdown the counter is set to 0 and the
// excess is forgotten.
void Game::Calculate_LineCount(bool plusorminus, int value, bool overdown) {
    temp_remain_line += plusorminus ? value : -value;
    if (temp_remain_line < 0 && overdown) {
        SetText(m_remain_line, "[E75054]" + std::to_string(temp_remain_line));
        return;
    }
    if (temp_remain_line < 0) temp_remain_line = 0;
    SetText(m_remain_line, "[505AE7]" + std::to_string(temp_remain_line));
}

// ---- Ready phase ----

engine::Routine Game::ProcessReady_9() { return ProcessReadyOfFamily(BoardFamily::kNine); }
engine::Routine Game::ProcessReady_11() { return ProcessReadyOfFamily(BoardFamily::kEleven); }

void Game::CollectExtraBallItem(Item& item) {
    // Cleared first because case 11 adds to it: it then holds exactly 1, this item's ball, and not
    // the balls of items collected before.
    m_addlastplusballcount = 0;
    ChangeBasicBallCount(11);
    basicBallCount += m_addlastplusballcount;
    // ProcessReadyOfFamily and SettleTurnBookkeeping may set basicBallCount back to this value, so
    // in stage mode the new ball must be in it too or it would be lost with the bonus.
    if (_gamemode == PlayMode::Stage) m_beforepassballcount += m_addlastplusballcount;
    UpdateUI();
    item.DesTroyAniOneFrame();
    // The ball is already counted here; a false answer only skips the flight to the launcher.
    if (!item.PlayAni()) return;
    item.ChangeAniPlay();
    FlyPickedBallToLauncher(item);
}

void Game::FlyPickedBallToLauncher(const Item& item) {
    engine::Object* holder = volley.ballContainer ? volley.ballContainer->Parent() : nullptr;
    const engine::Vec3 itemPosition = item.GetObject()->WorldPosition();
    Item_Get* marker = GameUnitFactory::Instance()->CreateItem_Get<Item_Get>("Item_Ball_Get", itemPosition, true, holder);
    // No free marker: the ball is counted all the same, only its flight is not shown.
    if (marker == nullptr) return;
    engine::Object* markerObject = marker->GetObject();
    markerObject->SetWorldPosition(itemPosition);
    // Read back only after the world position is set, because the shift of 25 down and the zero
    // depth are in the parent's coordinates.
    const engine::Vec3 local = markerObject->LocalPosition();
    markerObject->SetLocalPosition({local.x, local.y - 25.0f, 0.0f});
    const engine::Object* line = board.m_Item_Ball_Get_Line.Get();
    marker->PlayAni(line != nullptr ? line->LocalPosition().y : 0.0f);
    marker->FirstBallDown(volley.ballContainer ? volley.ballContainer->WorldPosition().x : 0.0f, WorldY(board.m_Item_Ball_Get_Line));
    board.m_thisturn_useeffect4.emplace_back(marker);
}

// Ball items below the last line become balls of the player. Other kinds are destroyed only on
// request: stage mode asks for it, hundred-ball mode leaves them. An item exactly on the line is
// not touched.
void Game::CollectItemsBelowLastLine(bool removeOtherKinds) {
    const float lastLineY = WorldY(board.lastline_tf);
    std::vector<Item*> removed;
    for (engine::Object* child : ChildrenOf(board.itemContainer.Get())) {
        if (child->WorldPosition().y >= lastLineY) continue;
        Item* item = child->GetComponent<Item>();
        if (item == nullptr) continue;
        if (item->GetItemType() == ItemType::Ball) {
            CollectExtraBallItem(*item);
        } else if (removeOtherKinds) {
            removed.push_back(item);
        }
    }
    // Destroyed after the loop, so no child still to be visited is affected by the removal of
    // another.
    for (Item* item : removed) item->Destroy2();
}

// Any child of the brick container counts, active or not. Bricks in the wall container count only
// when LeftForClear does not exempt them, so a board with nothing but exempt walls is finished.
bool Game::StageHasBricksToBreak() const {
    if (const engine::Object* bricks = board.brickContainer.Get(); bricks != nullptr && bricks->ChildCount() > 0) return true;
    for (const engine::Object* child : ChildrenOf(board.wallContainer.Get())) {
        const Brick* brick = child->GetComponent<Brick>();
        if (brick != nullptr && !LeftForClear(brick->brickType)) return true;
    }
    return false;
}

// Undoes a cancelled turn with what RememberTurnStart stored: position, rotation and ball count.
// Balls added to basicBallCount since then are dropped by the assignment below.
void Game::PutLauncherBack() {
    if (Character* figure = aim.character.Get()) figure->GetObject()->SetWorldPosition(volley.before_firepos);
    if (engine::Object* container = volley.ballContainer.Get()) container->SetWorldPosition(volley.before_firepos);
    if (Ball* ball = volley.dummyBall.Get()) {
        ball->GetObject()->SetWorldPosition(volley.before_firepos);
        ball->GetObject()->SetWorldRotation(volley.before_firerot);
    }
    basicBallCount = before_ballcount;

    // The ball code holds the size class in its units and the colour in its tens: 23 is size 3,
    // colour 2. For a code such as 27, whose size is out of range, the sprite keeps its present
    // size.
    const int sizeClass = volley.m_defaultballsize % 10;
    const int colour = volley.m_defaultballsize / 10;
    const bool validCode = sizeClass >= 1 && sizeClass <= 5 && colour >= 0 && colour <= 5;
    for (Ball* ball : {volley.dummyBall.Get(), volley.refelctBall.Get()}) {
        if (ball == nullptr) continue;
        if (ui::Sprite* sprite = ball->m_sprite.Get(); sprite != nullptr && validCode) {
            const float size = static_cast<float>(Ball::SpriteSizeOf(sizeClass));
            sprite->SetSize(size, size);
        }
        // The volley hid the launcher ball whatever the ball code: it shows again whatever it is.
        ball->GetObject()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    PlaceBadgesAtLauncher();
}

void Game::PlaceBadgesAtLauncher() {
    const Character* figure = aim.character.Get();
    if (figure == nullptr) return;
    PlaceBadgesAt(figure->GetObject()->LocalPosition().x);
}

// Both labels get the text though only one side is shown, so the count is right when PlaceBadgesAt
// switches sides.
void Game::ShowBallCountBadges(int count) {
    const std::string text = scene_refs::TimesText(count);
    SetText(ballCountText_R, text);
    SetText(ballCountText_L, text);
}

void Game::PlaceBadgesAt(float x) {
    // Right of the launcher, unless it stands so far right that the badge would leave the screen.
    const bool rightSide = x < kBadgeSideSwitchX;
    SetShown(ballCountText_R, rightSide);
    SetShown(ballCountText_L, !rightSide);
    // The whole badge goes with its count, so that no empty badge stays beside the launcher.
    SetActive(ballCountObj_R, rightSide);
    SetActive(ballCountObj_L, !rightSide);
    // Both badges follow the launcher, the hidden one too, so a later switch of side needs no
    // catching up.
    MoveToLocalX(ballCountObj_R, x);
    MoveToLocalX(ballCountObj_L, x);
}

void Game::SettleTurnBookkeeping() {
    // Takes last turn's plus balls off again. This must come before AddBallsPickedUpInFlight,
    // since the assignment would otherwise wipe out the balls picked up during the volley.
    if (isballplus) basicBallCount = m_passballison ? static_cast<int>(m_passballcount) : m_beforepassballcount;
    m_buyball_count = 0;
    AddBallsPickedUpInFlight();
    islinedestroy = false;
    if (engine::Object* cover = linedestroy_cover.Get()) cover->SetActive(false);
    EnableComponent(linedestroy_linecount_ts, true);
    EnableComponent(linedestroy_linefx_ta, true);
    EnableComponent(linedestroy_linefx_ts, true);
    const char* badge = nullptr;
    const char* price = nullptr;
    // These texts must agree with LineDestroyLines (0.2, then 0.3 of the lines) and
    // LineDestroyPrice (100, then 200). From the third turn on, sprite and label are left alone,
    // as Item_LineDestroy refuses the press.
    if (start_plusballcount == 0) {
        badge = "qelvo_ingames_line_remove_20";
        price = "100";
    } else if (start_plusballcount == 1) {
        badge = "qelvo_ingames_line_remove_30";
        price = "200";
    }
    if (badge != nullptr) {
        if (ui::Sprite* sprite = linedestroy_linecount_sprite.Get()) sprite->SetSpriteName(badge);
        SetText(linedestroy_carat_label, price);
    }
    // SweepItemsAtBallRow adds to this during the turn and VolleyBallCount reads it, so it has to
    // be zero before the next volley is worked out. A cancelled turn skips this method and keeps
    // the sum.
    m_destroylineballcount = 0.0f;
}

void Game::ApplyPassBonus(const BoardFamily& family) {
    // A cancelled turn keeps the old value, so that a bonus volley is replayed at its bonus size.
    if (!isballreturn) m_passballcount = static_cast<float>(basicBallCount);
    if (_ballpass <= 0) return;
    // The ordinary count is put aside before the bonus applies; the next Ready phase of stage mode
    // takes it back while m_passballison is set.
    m_beforepassballcount = basicBallCount;
    if (turn_ball_count::PassMultiplier(family, _ballpass)) {
        m_passballcount = turn_ball_count::PassBallCount(family, _ballpass, basicBallCount);
    }
    _ballpass = 0;
    m_passballison = true;
}

void Game::AddBallsPickedUpInFlight() {
    if (playbonusballcount <= 0) return;
    m_sum_playbonusballcount += playbonusballcount;
    basicBallCount += playbonusballcount;
    // Zeroed once added, so a second call adds nothing.
    playbonusballcount = 0;
}

// Looks only at the one brick GetBlockChildFirst returns, and does not ask for it on an empty
// container. A brick exactly on the line does not end the game.
bool Game::LowestBrickBelowLastLine() {
    const engine::Object* bricks = board.brickContainer.Get();
    const engine::Object* lowest = bricks != nullptr && bricks->ChildCount() > 0 ? board.GetBlockChildFirst() : nullptr;
    return lowest != nullptr && lowest->WorldPosition().y < WorldY(board.lastline_tf);
}

// Must run before basicBallCount is overwritten with the volley's size, because before_ballcount
// is the count a cancelled turn goes back to. Without a launcher ball the earlier position and
// rotation stay.
void Game::RememberTurnStart() {
    before_ballcount = basicBallCount;
    if (Ball* ball = volley.dummyBall.Get()) {
        const engine::Vec3 position = ball->GetObject()->WorldPosition();
        volley.before_firepos = {position.x, position.y, 0.0f};
        volley.before_firerot = ball->GetObject()->WorldRotation();
    }
}

void Game::FadeInFadedBadges() {
    if (LabelAlpha(ballCountText_L) < 0.1f || LabelAlpha(ballCountText_R) < 0.1f) {
        RestartFade(changeairplane_tweenalpha_R);
        RestartFade(changeairplane_tweenalpha_L);
    }
}

// Starts from the number on the badge, or from 0 if neither badge shows a count. From 60 to 90
// balls, 0.25 seconds give a progress of 0.75 and 82.5, shown as 82; at full progress the value
// equals basicBallCount and the loop ends.
engine::Routine Game::CountBallBadgesUp() {
    // The badge counts up to the new volley in about a third of a second.
    const int start = BadgeShowsCount(ballCountText_L) || BadgeShowsCount(ballCountText_R)
                          ? BadgeNumber(ballCountText_L ? ballCountText_L->Text() : std::string())
                          : 0;
    // The play start's animation and the video follow-up suppress the count-up; the turn still
    // starts afterwards.
    if (m_playstart_ani_state != 0 || m_viewvideo_end) co_return;
    co_await engine::Wait::NextFrame();
    while (true) {
        ballcountspeed += engine::Time::DeltaTime();
        const float progress = std::clamp(ballcountspeed * 3.0f, 0.0f, 1.0f);
        const int shown =
            static_cast<int>(static_cast<float>(start) + static_cast<float>(basicBallCount - start) * progress);
        ShowBallCountBadges(shown);
        if (shown == basicBallCount) break;
        co_await engine::Wait::NextFrame();
    }
}

void Game::ResetForPlayerTurn() {
    isresetclick = false;
    // After a cancelled turn m_buyball_count is still above zero, so isballplus stays set and
    // PlusBallsPressAllowed refuses a second purchase for the replayed turn.
    if (m_buyball_count == 0) isballplus = false;
    if (m_buyball_count > 0) isballplus = true;
    // Cleared only now, because the stage-clear test earlier in the Ready phase still reads it.
    isthunder = false;
    EnableComponent(ballthunderbtn, true);
    EnableComponent(ballplusbtn, true);
    EnableComponent(ballplusbtn_ad, true);
    touchgroundcount = 0;
    volley.acceltime = 0.0f;
    volley.isaccel = false;
    volley.isaccelboost = false;
    arrivedballcount = 0;
    // Settled turns have already added these balls; for a cancelled turn this discards what its
    // volley picked up.
    playbonusballcount = 0;
    StartRoutine(volley.AccelEnd());
    if (Account::Instance()->_StreamBG_Accel != 10.0f && volley.firedBalls.empty()) TimeManager::Instance()->AccelEnd();
    ischangebtnplay_2to1 = false;
    EnableComponent(ballresetBtn, true);
    EnableComponent(ballreturnBtn, true);
    // While either one runs, the shop cover stays up.
    const bool startSequenceRuns = m_playstart_ani_state != 0 || m_viewvideo_end;
    if (!startSequenceRuns) {
        if (engine::Object* cover = m_Button_Shop_cover.Get()) cover->SetActive(false);
    }
}

void Game::StartPlayerTurn() {
    ResetForPlayerTurn();
    if (ui::TweenScale* pulse = ballresetBtn_scale.Get()) {
        // The tween is stopped before the scale is reset, so it cannot write its own scale over
        // the 1.
        pulse->SetEnabled(false);
        pulse->GetObject()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (_gamemode == PlayMode::Stage && _fingerobj_return_state) Check_Finger_ReturnAni(false);
    board.screenblockcount = 0;
    for (const engine::Object* child : ChildrenOf(board.brickContainer.Get())) {
        if (child->ActiveInHierarchy()) ++board.screenblockcount;
    }
    // Comes last: the booster presses test for State::Control, so the flags and counters must be
    // ready by then.
    ChangeState(State::Control);
}

// Builds the next lines, collects fallen items, tests for the end of the game, then settles or
// undoes the last turn and sizes the new volley. Each end of game leaves by co_return, so
// StartPlayerTurn cannot set the state back to Control.
engine::Routine Game::ProcessReadyOfFamily(const BoardFamily& family) {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(0.05f);
    ChangePanelStopMode();

    if (_gamemode == PlayMode::Stage) {
        const int stagenum = Account::Instance()->select_stagenum;
        if (stagenum >= 1) {
            const std::string stageId = std::to_string(stagenum);
            engine::RoutineHandle build =
                StartRoutine(family.IsEleven() ? board.CreateStage_11(stageId, true, false)
                                                : board.CreateStage_9(stageId, true, false));
            co_await build;
        }
        // A bonus turn lasts one volley; a cancelled turn replays it.
        if (m_passballison) {
            basicBallCount = m_beforepassballcount;
            if (!isballreturn) m_passballison = false;
        }
        CollectItemsBelowLastLine(true);
        // Tested before the clear test, so a brick below the line ends the game first. The fallen
        // items have been collected by then.
        if (LowestBrickBelowLastLine()) {
            ChangeState(State::GameOver);
            co_return;
        }
        board.ChangeLayer();
        if (!StageHasBricksToBreak() && !isthunder) {
            ChangeState(State::GameClear);
            co_return;
        }
    } else if (_gamemode == PlayMode::HundredBall) {
        // The stage number counts from 1 and the list from 0; a number outside the list builds
        // nothing.
        if (_100ballstage >= 1 && _100ballstage <= static_cast<int>(_100ballstagelist.size())) {
            const std::string mapId(_100ballstagelist[static_cast<std::size_t>(_100ballstage - 1)]);
            engine::RoutineHandle build = StartRoutine(board.CreateStage_11(mapId, true, false));
            co_await build;
        }
        CollectItemsBelowLastLine(false);
        board.ChangeLayer();
        // The first Ready phase leads to the one volley, the one after it ends the game.
        if (_100ballcount != 1) {
            // From 0 the first phase makes it 1 and plays the volley; the next phase finds 1 and
            // clears the game. After a cancelled volley neither branch runs, and the volley is
            // played again.
            ++_100ballcount;
        } else if (!isballreturn) {
            ChangeState(State::GameClear);
            co_return;
        }
    }

    board.save_current_blockstate();
    // A cancelled turn is not saved. While the start check is unset, the line below captures the
    // start blocks and items instead.
    if (_gamemode == PlayMode::Stage && !isballreturn && board.m_startblockanditem_start_check) Save_StageData(true);
    if (_gamemode == PlayMode::Stage && !board.m_startblockanditem_start_check) board.Startblockanditem_Capture();

    if (isballreturn) {
        PutLauncherBack();
        // The board's counts return to the copies taken at the end of the previous Ready phase.
        board.blockcount = board.before_blockcount;
        board.blockhpcount = board.before_blockhpcount;
    } else {
        SettleTurnBookkeeping();
    }
    // The order matters here: the bonus works on the settled count, RememberTurnStart stores the
    // count without bonus or plus balls, and only then does basicBallCount become the full volley.
    ApplyPassBonus(family);
    RememberTurnStart();
    basicBallCount = turn_ball_count::VolleyBallCount(m_destroylineballcount, m_passballcount, m_buyball_count);
    CalCulateFireBallCount();
    ChangeBallSize();
    FadeInFadedBadges();
    board.before_blockcount = board.blockcount;
    board.before_blockhpcount = board.blockhpcount;
    // Restarts the clock of the count-up. The 0.3 second wait does not advance it, since only
    // CountBallBadgesUp adds time.
    ballcountspeed = engine::Time::DeltaTime();
    co_await engine::Wait::Seconds(0.3f);
    co_await CountBallBadgesUp();
    StartPlayerTurn();
}
