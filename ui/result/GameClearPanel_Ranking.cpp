// The result screen's ranking summary (stage mode): the player's world rank, flag and country rank,
// the progress sent to the ranking server a moment after a cleared stage, and the tap on the box.

#include <string>

#include "board/effects/EffectPlaySound.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/log/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texture.h"
#include "services/ranking/RankingMessages.h"
#include "services/ranking/RankingMgr.h"
#include "ui/GameClearPanel.h"
#include "ui/framework/PanelUtility.h"
#include "ui/ranking/FlagTexture.h"
#include "ui/ranking/RankingPopups.h"
#include "ui/ranking/UIRankListPanel.h"
#include "ui/result/ClearRankSummary.h"

namespace {

using engine::Object;

// Ends in a slash so that a child path can be appended directly. The names must match the tree
// that RankSummary builds in GameClearTemplate.cpp.
constexpr const char* kBox = "mode_top2/mode_normal/ranking/img/myrankbg/";
constexpr const char* kHintTemplate = "Prefab/Effect/finger";

// A missing object, or one without a label, is skipped, so a caller may hand over the result of
// Find unchecked.
void SetText(Object* object, const std::string& text) {
    if (object == nullptr) return;
    if (auto* label = object->GetComponent<ui::Label>()) label->SetText(text);
}

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

// Copies myRankBox into the tree and decides nothing itself; callers fill myRankBox first. The
// ranks and the "renew" words stand in the same places and have separate flags, so whoever fills
// the box decides which of the two is seen.
void GameClearPanel::DrawMyRank() {
    const std::string box(kBox);
    Object* world = Find(box + "global/global_rank");
    Object* country = Find(box + "flag/region_rank");
    SetText(world, myRankBox.globalRank);
    SetText(country, myRankBox.countryRank);
    SetShown(world, myRankBox.ranksShown);
    SetShown(country, myRankBox.ranksShown);
    SetShown(Find(box + "global/global_rank_renew"), myRankBox.renewShown);
    SetShown(Find(box + "flag/region_rank_renew"), myRankBox.renewShown);
    if (Object* flag = Find(box + "flag")) {
        if (auto* texture = flag->GetComponent<ui::Texture>()) flag_texture::Show(*texture, myRankBox.flag);
    }
}

void GameClearPanel::DefaultMyRankUI() {
    myRankBox = clear_rank_summary::DefaultLook(*Account::Instance());
    DrawMyRank();
}

// Replaces the whole box state rather than single fields, so nothing of the default look is left
// over.
void GameClearPanel::UpdateMyRankUI() {
    myRankBox = clear_rank_summary::FromHeldAnswer(*Account::Instance());
    DrawMyRank();
}

// Draws the default look at once, then suspends until clearopen is set. Filled reads the account
// only after the wait, so a change made to the profile during the opening is taken into account.
engine::Routine GameClearPanel::CheckRanking() {
    DefaultMyRankUI();
    co_await engine::Wait::Until([this] { return clearopen; });
    myRankBox = clear_rank_summary::Filled(*Account::Instance());
    DrawMyRank();
}

// Arms the delayed send. A second call before the send restarts the wait from zero.
void GameClearPanel::DelaySendServer() {
    clearsendserver = true;
    clearsendservertime = 0.0f;
}

void GameClearPanel::StepProgressSubmit(float dt) {
    if (!clearsendserver) return;
    clearsendservertime += dt;
    // The time also runs while the screen is still opening. If the delay has passed before
    // clearopen_step is set, the send is tried on the first step after it.
    if (!clearopen_step || clearsendservertime <= kProgressReportDelay) return;
    // Lowered before the check below, so one arming gives one attempt at most: when the progress
    // is not due, nothing is tried again until DelaySendServer is called anew.
    clearsendserver = false;
    if (!clear_rank_summary::ProgressDue(*Account::Instance(), _gamemode, iscleared,
                                         device::Current().IsInternetReachable())) {
        return;
    }
    logging::Info("GameClearPanel > the progress after stage {0} goes to the ranking server", m_current_stage);
    RankingMgr::Instance()->Check_SendServer_RequestReflashRankList();
}

// ChooseTap makes the decision from the account, the connection and the present time; the switch
// only carries it out. A new outcome therefore needs a RankingStep and a case here.
void GameClearPanel::ShowRanking() {
    if (SoundManager::Exists()) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal);
    const RankingChoice choice =
        clear_rank_summary::ChooseTap(*Account::Instance(), device::Current().IsInternetReachable(), DateTime::Now());
    switch (choice.step) {
        case RankingStep::Warning: RankingMgr::Instance()->PlayWarningPanel(choice.warning); break;
        case RankingStep::CreateNickname: Open_CreateNickname(); break;
        case RankingStep::OpenList: Open_RankList(); break;
        case RankingStep::RequestList: RankingMgr::Instance()->Check_SendServer_RequestRankList(); break;
        case RankingStep::VersionCheckThenList:
            RankingMgr::Instance()->Check_SendServer_RequestCheckServerVersion(
                static_cast<int>(Server_ConnectType::VersionCheck_RequestRankList));
            break;
        case RankingStep::Nothing: break;
    }
}

// Raises rankcreateon before the popup is made and lowers it on whatever answer comes.
void GameClearPanel::Open_CreateNickname() {
    rankcreateon = true;
    HideRankingHint();
    // A weak reference instead of this, because the answer may come after the screen is gone; Get
    // then gives null and the answer is dropped.
    engine::Ref<GameClearPanel> self(this);
    ranking_popups::OpenCreateNickname([self](MessageResult) {
        if (GameClearPanel* screen = self.Get()) screen->rankcreateon = false;
    });
}

void GameClearPanel::Open_RankList() {
    engine::Ref<GameClearPanel> self(this);
    const bool opened = ranking_popups::OpenRankList(m_RankListPanel, [self](MessageResult) {
        if (GameClearPanel* screen = self.Get()) screen->rankliston = false;
    });
    // When the list did not open, rankliston stays as it was and the hint keeps pointing, because
    // no answer would come to lower the flag.
    if (!opened) return;
    rankliston = true;
    HideRankingHint();
}

// After the first clear of stage 10 without a nickname, a hand points at the summary.
void GameClearPanel::ShowRankingHint() {
    // One hand per screen: HideRankingHint only deactivates the hand and keeps the reference, so a
    // hidden hand also stops a second one from being made.
    if (!clear_rank_summary::ShowsHint(m_current_stage, *Account::Instance()) || m_ranking_fingerobj) return;
    Object* summary = Find("mode_top2/mode_normal/ranking");
    const engine::Template* hint = engine::Templates::Find(kHintTemplate);
    if (summary == nullptr || hint == nullptr) return;
    Object* hand = engine::Instantiate(*hint, summary);
    if (hand == nullptr) return;
    // The hand sits at the summary's own origin, turned by half a circle.
    hand->SetLocalPosition({});
    hand->SetLocalRotation(180.0f);
    hand->SetLocalScale(engine::Vec3::One());
    if (auto* sound = hand->GetComponent<EffectPlaySound>()) {
        // Silent only when a sound manager exists and its effects are off; without a manager the
        // volume stays at 1.
        sound->volume = SoundManager::Exists() && !SoundManager::Instance()->IsEffectOn() ? 0.0f : 1.0f;
    }
    m_ranking_fingerobj = engine::Ref<Object>(hand);
}

void GameClearPanel::HideRankingHint() {
    if (Object* hand = m_ranking_fingerobj.Get()) hand->SetActive(false);
}
