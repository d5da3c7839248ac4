// Game: the thunder. Every brick on the board loses 40 % of its remaining hit points, rounded up,
// for one owned unit or 100 carats; it can be used again in the same turn once it has ended. The
// price is marked when the player presses and paid when the strike is over (play/BoosterCharges.h).

#include <set>
#include <vector>

#include "ball/Ball.h"
#include "board/effects/VisualEffect.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "play/ButtonSound.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "services/analytics/FirebaseMgr.h"

namespace {

using scene_refs::SetActive;

// The strike in Brick::Damage's percentage form: 40 % of the remaining hit points, rounded up.
constexpr int kThunderPercent = 40;

// Every active object below `object`, each before its own parts.
void CollectActive(engine::Object* object, std::vector<engine::Object*>& into) {
    for (int index = 0; index < object->ChildCount(); ++index) {
        engine::Object* child = object->Child(index);
        if (!child->ActiveSelf()) continue;
        into.push_back(child);
        CollectActive(child, into);
    }
}

}  // namespace

std::vector<engine::Ref<Brick>> Game::BricksToStrike() const {
    std::vector<engine::Ref<Brick>> bricks;
    // A brick is made of several objects: it is found through each of them but struck once.
    std::set<const Brick*> found;
    for (const engine::Ref<engine::Object>& container : {board.brickContainer, board.wallContainer}) {
        engine::Object* present = container.Get();
        if (present == nullptr) continue;
        std::vector<engine::Object*> parts;
        CollectActive(present, parts);
        for (engine::Object* part : parts) {
            Brick* brick = part->GetComponentInParent<Brick>();
            if (brick != nullptr && found.insert(brick).second) bricks.emplace_back(brick);
        }
    }
    return bricks;
}

void Game::BallThunder() {
    if (!BoosterPressAllowed() || isthunder) return;
    PlayButtonSound();
    Account* account = Account::Instance();
    const bool withUnit = account->m_mythunderballcount > 0;
    if (!withUnit && account->m_myqelvo < kBoosterCarats) {
        OnClickShop_inner();
        return;
    }
    isthunder = true;
    SetActive(noclickobj, true);
    // An empty pool gives no flash: the thunder strikes all the same.
    if (VisualEffect* flash = GameUnitFactory::Instance()->CreateVisualEffect("item_whole_atk", {}, false, nullptr)) {
        board.m_thisturn_useeffect.emplace_back(flash);
    }
    spenditem = withUnit;
    if (withUnit) {
        charges.Mark(Booster::Thunder, {.withUnit = true});
        StartRoutine(FireBomb());
        ItemReseting_temp(1);
    } else {
        charges.Mark(Booster::Thunder, {.withUnit = false, .carats = kBoosterCarats});
        ShowCarats(account->m_myqelvo - kBoosterCarats);
        StartRoutine(FireBomb());
        ItemReseting(1);
    }
}

engine::Routine Game::FireBomb() {
    isitem = true;
    SetActive(ballthunder_cover, true);
    co_await engine::Wait::Seconds(0.1f);

    FirebaseMgr::Instance()->FirebaseLog("Ingame_Item_Use_AllDamage");
    const Ball* launcher = volley.dummyBall.Get();
    const int ballSize = launcher != nullptr ? launcher->GetMyScaleType() : volley.m_defaultballsize;
    const int ballColour = launcher != nullptr ? launcher->GetMyBallColor() : 0;
    for (const engine::Ref<Brick>& target : BricksToStrike()) {
        // A bomb's blast may already have taken a brick of the list.
        Brick* brick = target.Get();
        if (brick == nullptr || brick->IsDead()) continue;
        // Closed turn-change bricks refuse the strike.
        if (brick->Damage(kThunderPercent, true, ballSize, ballColour) && !brick->IsDead()) PlayDamageEffect(brick, 1.0f);
    }
    co_await engine::Wait::Seconds(0.05f);

    board.ChangeLayer();
    co_await engine::Wait::Seconds(0.2f);

    SetActive(noclickobj, false);
    board.save_current_blockstate();
    currentturn_addscore = 0;
    board.before_blockcount = board.blockcount;
    board.before_blockhpcount = board.blockhpcount;
    co_await engine::Wait::Seconds(0.7f);

    SetActive(ballthunder_cover, false);
    Account* account = Account::Instance();
    if (charges.Pay(Booster::Thunder)) {
        if (spenditem) {
            ItemReseting(1);
        } else {
            ShowCarats(account->m_myqelvo);
        }
    }
    ++account->useThunderCounter;
    SaveDataUtility::Save();
    account->UpdateAchievement(false, AchievementDailyType::None, AchievementType::UseItem);
    Save_StageData(false);
    isitem = false;
    isthunder = false;
    co_await engine::Wait::NextFrame();
}
