/*
 * Runs the lobby's free timed bonus, its reward ad and the first visit of a day. Build makes and
 * binds the buttons with both switched off, and the routine begun by StartLoading then counts the
 * visit, shows the bonus state and sets the ad button. From there OnFrame drives the rest: it
 * updates the countdown, and it pays for videos when it finds the matching flags raised on the
 * shared Account. Day state comes from the installed GlobalVariables, and without one the bonus
 * stays off. Payments change the account in memory first and are then written by
 * SaveDataUtility::Save.
 */
#include "ui/lobby/LobbyRewards.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/time/DailyAttendance.h"
#include "core/time/GlobalVariables.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Sprite.h"
#include "services/notifications/PushMgr.h"
#include "ui/framework/PanelUtility.h"
#include "ui/lobby/BonusClock.h"
#include "ui/popups/AnalyticsEvent.h"
#include "ui/popups/PopupSound.h"
#include "ui/popups/RewardAds.h"
#include "ui/popups/RewardObj.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr engine::Color kTagInk{0.36f, 0.20f, 0.02f, 1.0f};
constexpr float kButtonSize = 104.0f;
constexpr float kTagY = -41.0f;

// Borrowed from the app and null until UseCalendar is called, so a use needs a null check,
// directly or through Calendar().
GlobalVariables* installedCalendar = nullptr;
// The rewards of the lobby that is open; empty once its scene has gone.
engine::Ref<LobbyRewards> instance;

// The local static is made at the first call and lives until the program ends, so the reference
// handed out stays valid for any lobby.
RewardAds& StandInAds() {
    static AdMgrRewardAds ads;
    return ads;
}

// Returns null when nothing is installed, so callers must test the result. The warning goes
// through WriteOnce because several steps of one visit ask for the calendar.
GlobalVariables* Calendar() {
    if (installedCalendar == nullptr) {
        logging::WriteOnce(logging::Level::Warning,
                           "LobbyRewards: no day state is installed; no attendance is counted and no bonus offered");
    }
    return installedCalendar;
}

// Passes null through, so the result of a Find that met nothing can be handed in directly.
template <typename T>
T* Part(Object* node) {
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

// The text shrinks to stay within 118 x 32, which keeps a long translation inside the 132 x 38
// pill. Depth 5 puts it over the pill's 4.
ui::Label* TagLabel(Object* tag, const std::string& text, engine::Color ink) {
    ui::Label* label = AddLabel(Child(tag, "Label"), text, 24, ink);
    label->SetSize(118.0f, 32.0f);
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(5);
    return label;
}

// A tag under a button's picture: a pill of `sprite` with a label.
Object* Tag(Object* button, const char* name, const char* sprite) {
    Object* tag = Child(button, name, {0.0f, kTagY, 0.0f});
    AddSprite(tag, sprite, 132.0f, 38.0f)->SetDepth(4);
    return tag;
}

// The touch area is larger than the 104-unit picture so that it takes in the tag as well: the
// tag's lower edge is -41 - 38 / 2 = -60, and so is the collider's, at 120 / 2 below the centre.
Object* RoundButton(Object* parent, std::string_view name, float x) {
    Object* button = Child(parent, std::string(name), {x, 0.0f, 0.0f});
    button->AddComponent<ui::Collider>()->size = {140.0f, 120.0f};
    button->AddComponent<ui::Button>()->pressScale = true;
    return button;
}

}  // namespace

void LobbyRewards::BuildButtons(Object& buttonsParent) {
    Object* bonus = RoundButton(&buttonsParent, kBonusButton, -78.0f);
    AddSprite(Child(bonus, "face", {0.0f, 8.0f, 0.0f}), "lobby_bonus_face", kButtonSize, kButtonSize)->SetDepth(3);
    Object* ready = Tag(bonus, "get", "lobby_bonus_tag");
    // The text starts empty because the localized key supplies it.
    TagLabel(ready, "", kTagInk)->GetObject()->AddComponent<ui::LocalizedLabel>()->key = "lobbyrewards_free";
    Object* countdown = Tag(bonus, "time", "lobby_bonus_timer");
    TagLabel(countdown, "00:00:00", engine::Color::White());
    // Neither tag shows until ShowBonusReady has chosen one of them.
    ready->SetActive(false);
    countdown->SetActive(false);

    Object* ad = RoundButton(&buttonsParent, kRewardAdButton, 78.0f);
    Object* on = Child(ad, "on");
    AddSprite(Child(on, "face", {0.0f, 8.0f, 0.0f}), "lobby_ad_on", kButtonSize, kButtonSize)->SetDepth(3);
    // The tag hangs under "on", so the amount appears and disappears together with the lit
    // picture.
    TagLabel(Tag(on, "tag", "lobby_bonus_tag"), "+" + std::to_string(kRewardAdCarats), kTagInk);
    Object* off = Child(ad, "off");
    AddSprite(Child(off, "face", {0.0f, 8.0f, 0.0f}), "lobby_ad_off", kButtonSize, kButtonSize)->SetDepth(3);
    on->SetActive(false);
}

// The buttons must exist before the lookups below, which find them and their parts by the names
// BuildButtons gave them.
LobbyRewards* LobbyRewards::Build(Object& lobby, Object& buttonsParent) {
    BuildButtons(buttonsParent);
    LobbyRewards* rewards = lobby.AddComponent<LobbyRewards>();
    Object* bonus = buttonsParent.Find(kBonusButton);
    Object* ad = buttonsParent.Find(kRewardAdButton);
    rewards->bonusitem_btn = Part<ui::Button>(bonus);
    rewards->bonusitem_get = bonus->Find("get");
    rewards->bonusitem_timeobj = bonus->Find("time");
    rewards->bonusitem_itemtxt = Part<ui::Label>(bonus->Find("time/Label"));
    rewards->ADBtn = ad;
    rewards->AdBtn_btn = Part<ui::Button>(ad);
    // The click handlers hold a Ref instead of the raw pointer, so a press that arrives after the
    // component has gone does nothing.
    engine::Ref<LobbyRewards> self(rewards);
    rewards->bonusitem_btn->onClick.push_back(ui::ClickEntry::Call([self] {
        if (LobbyRewards* live = self.Get()) live->GetRandomItem();
    }));
    rewards->AdBtn_btn->onClick.push_back(ui::ClickEntry::Call([self] {
        if (LobbyRewards* live = self.Get()) live->OnClickRewardAD();
    }));
    // Both wait for the loading steps: the bonus until its state is read, the ad button off.
    rewards->bonusitem_btn->SetColliderEnabled(false);
    rewards->CheckVideoADStatus(false);
    instance = rewards;
    return rewards;
}

void LobbyRewards::UseCalendar(GlobalVariables* calendar) { installedCalendar = calendar; }

void LobbyRewards::OnTeardown() {
    // Only the registered lobby clears the entry. If a newer lobby was built before this one is
    // torn down, the newer one stays registered.
    if (instance.Get() == this) instance.Reset();
}

void LobbyRewards::ResetTitleAD() {
    if (LobbyRewards* live = instance.Get()) live->CheckVideoADStatus(live->Ads().CheckRewardAD());
}

void LobbyRewards::StartLoading() { StartRoutine(ProcessLoading()); }

// The order matters: the visit is counted and the missions are reset before the bonus is shown,
// and the ad service is asked 0.2 seconds after that.
engine::Routine LobbyRewards::ProcessLoading() {
    co_await engine::Wait::NextFrame();
    Attend();
    ShowBonusState();
    co_await engine::Wait::Seconds(kAdButtonDelay);
    CheckVideoADStatus(Ads().CheckRewardAD());
}

// A repeated visit on the same day returns before the save. The first recorded day is saved but
// leaves the missions alone; a newly counted day resets them as well, and the save then covers
// both.
void LobbyRewards::Attend() {
    GlobalVariables* days = Calendar();
    if (days == nullptr) return;
    Account& account = *Account::Instance();
    switch (AttendLobbyVisit(*days, account.m_firstAttendance, days->GetEstimatedServerTime())) {
        case AttendanceVisit::SameDay: return;
        case AttendanceVisit::FirstDayRecorded: break;
        case AttendanceVisit::NewDayCounted: ResetDaily(); break;
    }
    SaveDataUtility::Save();
}

void LobbyRewards::ResetDaily() {
    ResetDailyMissions(*Account::Instance());
    MissionsChanged();
}

void LobbyRewards::ShowBonusState() {
    if (Calendar() == nullptr) {
        // No bonus without a place to keep its next time.
        bonusReady = false;
        // With counting off, OnFrame no longer calls ShowCountdown.
        counting = false;
        if (Object* ready = bonusitem_get.Get()) ready->SetActive(false);
        if (Object* countdown = bonusitem_timeobj.Get()) countdown->SetActive(false);
        if (ui::Button* button = bonusitem_btn.Get()) button->SetColliderEnabled(false);
        return;
    }
    ShowBonusReady(BonusClock::IsReady(installedCalendar->GetEstimatedServerTime(), installedCalendar->GetNextBonusDate()));
}

// Keeps bonusReady and counting opposite, with tags and collider to match. When not ready it
// writes the countdown at once, so the label does not show old text for a frame. If no time is
// left by then, ShowCountdown calls back here with true; that branch does not call it again, so
// the exchange ends.
void LobbyRewards::ShowBonusReady(bool ready) {
    bonusReady = ready;
    counting = !ready;
    if (Object* image = bonusitem_get.Get()) image->SetActive(ready);
    if (Object* countdown = bonusitem_timeobj.Get()) countdown->SetActive(!ready);
    if (ui::Button* button = bonusitem_btn.Get()) button->SetColliderEnabled(ready);
    if (!ready) ShowCountdown();
}

void LobbyRewards::ShowCountdown() {
    if (installedCalendar == nullptr) return;
    const std::int64_t left =
        BonusClock::TimeLeft(installedCalendar->GetEstimatedServerTime(), installedCalendar->GetNextBonusDate());
    // Reaching zero is what turns a running countdown into a ready bonus, without a new visit to
    // the lobby.
    if (left == 0) {
        ShowBonusReady(true);
        return;
    }
    if (ui::Label* label = bonusitem_itemtxt.Get()) label->SetText(BonusClock::CountdownText(left));
}

void LobbyRewards::GetRandomItem() {
    // Once per readiness: a second press in the same frame, or one while counting, takes nothing.
    if (!bonusReady || Calendar() == nullptr) return;
    if (ui::Button* button = bonusitem_btn.Get()) button->SetColliderEnabled(false);
    GetRandomItem_Inner(false);
}

// The free path pays 30 and offers "150" in the popup. The extra path pays the remaining 120, not
// 150, because the 30 were paid when the bonus was taken. It needs no calendar, since it leaves
// the next bonus time alone.
void LobbyRewards::GetRandomItem_Inner(bool ismoreget) {
    if (!ismoreget && Calendar() == nullptr) return;
    if (!ismoreget) {
        AddCarats(kBonusCarats);
        // The next bonus time is kept before anything else can fail: taken means counting down.
        installedCalendar->SetNextBonus(BonusClock::NextAfterTaking(installedCalendar->GetEstimatedServerTime()));
        ShowBonusReady(false);
        ShowReward(std::to_string(kBonusCarats), true, kBonusOpener, std::to_string(kBonusCarats + kBonusExtraCarats));
        popup_sound::Confirmed();
        popup_sound::Play(SoundManager::EffectType::sound_reward);
        LogPopupEvent("btn_timebonus");
        // The reminders start again from now.
        PushMgr::Instance()->SendPush_GetFreeBox(false);
    } else {
        AddCarats(kBonusExtraCarats);
        // The extra path refreshes the balance itself; on the free path this is left to the
        // popup's callback, on a Yes answer.
        BalanceChanged();
        LogPopupEvent("btn_timebonus_double");
        CheckVideoADStatus(Ads().CheckRewardAD());
    }
    SaveDataUtility::Save();
}

// Pays nothing itself. The closing of the ad only starts a short wait, and OnFrame pays afterwards
// if the account's flag is up by then.
void LobbyRewards::OnClickRewardAD() {
    LogPopupEvent("btn_main_rewards");
    popup_sound::Confirmed();
    engine::Ref<LobbyRewards> self(this);
    Ads().ShowRewardAd(
        [self](AdMgr::ADRewardType answer) {
            LobbyRewards* live = self.Get();
            if (live == nullptr || answer != AdMgr::ADRewardType::Close) return;
            live->m_viewvideo_cooltime = 0.0f;
            live->m_viewvideo_end = true;
        },
        kRewardAdSpot);
}

void LobbyRewards::OnFrame() {
    if (counting) ShowCountdown();
    // This poll only switches the button on, as soon as an ad can be shown. Switching it off is
    // left to the other callers of CheckVideoADStatus.
    if (Ads().CheckRewardAD()) CheckVideoADStatus(true);

    Account& account = *Account::Instance();
    if (m_viewvideo_end) {
        m_viewvideo_cooltime += engine::Time::DeltaTime();
        // The wait must exceed 0.01 seconds. At 60 frames a second the first step of about 0.017
        // passes; at 250 the steps add up to 0.004, 0.008 and 0.012, so the third one does.
        if (m_viewvideo_cooltime > kAdAnswerWait) {
            m_viewvideo_end = false;
            // An ad that closed without raising the flag pays nothing, but the button is refreshed
            // either way.
            if (account.m_videoview_title) PayRewardAd();
            CheckVideoADStatus(Ads().CheckRewardAD());
        }
    }
    if (account.m_videoviewmore_title) {
        // Lowered before paying, so the extra is paid once whatever the paying does.
        account.m_videoviewmore_title = false;
        GetRandomItem_Inner(true);
        // Off for now; the poll above lights it again on a later frame if an ad can be shown.
        CheckVideoADStatus(false);
        MissionsChanged();
    }
}

void LobbyRewards::PayRewardAd() {
    Account& account = *Account::Instance();
    // Lowered before paying, so one video is paid once.
    account.m_videoview_title = false;
    popup_sound::Play(SoundManager::EffectType::sound_reward);
    LogPopupEvent("btn_main_rewards_end");
    ShowReward(std::to_string(kRewardAdCarats), false, kRewardAdOpener, "");
    MissionsChanged();
    AddCarats(kRewardAdCarats);
    SaveDataUtility::Save();
    // Called here because the popup was opened with doubleon false, and its callback then leaves
    // the balance alone.
    BalanceChanged();
}

// Keeps the two pictures opposite and the collider in step with them, so an unlit button takes no
// press. Does nothing once the button object has gone.
void LobbyRewards::CheckVideoADStatus(bool available) {
    Object* button = ADBtn.Get();
    if (button == nullptr) return;
    if (Object* on = button->Find("on")) on->SetActive(available);
    if (Object* off = button->Find("off")) off->SetActive(!available);
    if (ui::Button* press = AdBtn_btn.Get()) press->SetColliderEnabled(available);
}

void LobbyRewards::ShowReward(const std::string& amount, bool doubleon, int opener, const std::string& doubled) {
    // The popup is kept and reused by later rewards, and made anew only when the Ref is empty.
    if (!rewardObj) rewardObj = PanelUtility::CreatePanel<RewardObj>(std::string(RewardObj::kTemplate));
    RewardObj* popup = rewardObj.Get();
    if (popup == nullptr) {
        // The carats are paid already; only the popup is missing.
        logging::Warning("LobbyRewards: the reward popup could not be made; {0} carats were paid without it", amount);
        return;
    }
    if (ads != nullptr) popup->ads = ads;
    popup->Open(amount, doubleon, opener, doubled);
    // Set only after the popup exists and is open; the early return above leaves it false, so the
    // lobby does not wait for a popup that never came. The callback lowers it on any answer.
    rewardon = true;
    engine::Ref<LobbyRewards> self(this);
    const bool showsBalanceOnYes = doubleon;
    popup->SetCallback([self, showsBalanceOnYes](MessageResult answer) {
        LobbyRewards* live = self.Get();
        if (live == nullptr) return;
        live->rewardon = false;
        if (showsBalanceOnYes && answer == MessageResult::Yes) live->BalanceChanged();
    });
}

// Changes the account in memory only. The caller has to save it and see to the balance display.
void LobbyRewards::AddCarats(int carats) {
    Account& account = *Account::Instance();
    account.m_myqelvo += carats;
    account.m_shopbuyqelvo = true;
}

void LobbyRewards::BalanceChanged() {
    // The test is needed because calling an empty std::function throws.
    if (onBalanceChanged) onBalanceChanged();
}

void LobbyRewards::MissionsChanged() {
    if (onMissionsChanged) onMissionsChanged();
}

// The pointer is read at each call, so a service set after Build is used from then on.
RewardAds& LobbyRewards::Ads() { return ads != nullptr ? *ads : StandInAds(); }
