/*
 * Fills the two mission tabs from the profile, pays claims and adds the extra for a doubled
 * reward. OnCreate finds the widgets and binds each claim button to its row, so later openings
 * only refill them. FillTab reads the progress of its rows and raises the tab's claimable mark,
 * which drives the notice dot and the tab that Open chooses. A claim goes through the profile
 * first and then to the reward popup; a doubling comes back as a flag on the account, which
 * OnFrame picks up. Fills never lower a mark, so Open and Claim clear it beforehand.
 */
#include "ui/missions/AchieveMentPanel.h"

#include <string>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/PanelUtility.h"
#include "ui/lobby/LobbyRewards.h"
#include "ui/missions/MissionsTemplate.h"
#include "ui/popups/AnalyticsEvent.h"
#include "ui/popups/PopupSound.h"
#include "ui/popups/RewardObj.h"

namespace {

using engine::Object;

constexpr engine::Vec3 kChosenIcon{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kOtherIcon{0.0f, -6.0f, 0.0f};

// Gives null both when the path leads nowhere and when the object lacks the component, so users
// test the pointer first.
template <typename T>
T* ComponentAt(Object& root, std::string_view path) {
    Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void RaiseBalanceRefresh(Account& account) {
    account.m_shopbuyqelvo = true;
    account.m_clear_reflash_carat = true;
}

}  // namespace

AchieveMentPanel* AchieveMentPanel::Create(Object& parent) {
    return missions_template::Build(&parent)->AddComponent<AchieveMentPanel>();
}

void AchieveMentPanel::OnCreate() {
    Panel::OnCreate();
    using namespace missions_template;
    Object& root = *GetObject();
    // The handlers hold this Ref instead of a bare pointer, so a press that arrives after the
    // panel is gone does nothing.
    engine::Ref<AchieveMentPanel> self = this;

    const std::string daily(kTogglePaths[0]);
    const std::string achievements(kTogglePaths[1]);
    m_toggle1 = ComponentAt<ui::Toggle>(root, daily);
    m_toggle2 = ComponentAt<ui::Toggle>(root, achievements);
    m_togglback1_icon = root.Find(daily + "/" + std::string(kTabIconPath));
    m_togglback2_icon = root.Find(achievements + "/" + std::string(kTabIconPath));
    m_togglback1_img = root.Find(daily + "/" + std::string(kTabCoverPath));
    m_togglback2_img = root.Find(achievements + "/" + std::string(kTabCoverPath));
    m_Tab1_notice = root.Find(daily + "/" + std::string(kTabNoticePath));
    m_Tab2_notice = root.Find(achievements + "/" + std::string(kTabNoticePath));
    m_toggl_line = ComponentAt<ui::Sprite>(root, kUnderlinePath);
    m_griditem1 = root.Find(kGridPaths[0]);
    m_griditem2 = root.Find(kGridPaths[1]);
    if (m_toggle1 != nullptr) {
        m_toggle1->onChange.push_back([self](bool value) {
            if (AchieveMentPanel* panel = self.Get()) panel->OnToggleClick(value);
        });
    }
    if (m_toggle2 != nullptr) {
        m_toggle2->onChange.push_back([self](bool value) {
            if (AchieveMentPanel* panel = self.Get()) panel->OnToggleClick2(value);
        });
    }
    if (auto* close = ComponentAt<ui::Button>(root, kClosePath)) {
        close->onClick.push_back(ui::ClickEntry::Call([self] {
            if (AchieveMentPanel* panel = self.Get()) panel->PanelClose();
        }));
    }

    using Handler = void (AchieveMentPanel::*)();
    // Indexed as claims[tab][row], in step with lists and kGridPaths: tab 0 is the daily one, and
    // entry n - 1 belongs to Group_n. Group_1 of tab 1 is bound to OnClick_Reward_Normal_1, which
    // claims kNormalRows[0]. Reordering one table alone would pay another mission than the row
    // shows.
    const std::array<std::array<Handler, 5>, 2> claims{{
        {&AchieveMentPanel::OnClick_Reward_Daily_1, &AchieveMentPanel::OnClick_Reward_Daily_2,
         &AchieveMentPanel::OnClick_Reward_Daily_3, &AchieveMentPanel::OnClick_Reward_Daily_4,
         &AchieveMentPanel::OnClick_Reward_Daily_5},
        {&AchieveMentPanel::OnClick_Reward_Normal_1, &AchieveMentPanel::OnClick_Reward_Normal_2,
         &AchieveMentPanel::OnClick_Reward_Normal_3, &AchieveMentPanel::OnClick_Reward_Normal_4,
         &AchieveMentPanel::OnClick_Reward_Normal_5},
    }};
    const std::array<std::array<AchieveMentPanel_ItemData, 5>*, 2> lists{&DailyList, &NormalList};
    for (std::size_t tab = 0; tab < 2; ++tab) {
        const std::string rows = std::string(kGridPaths[tab]) + "/" + std::string(kRowsPath) + "/Group_";
        for (std::size_t row = 0; row < 5; ++row) {
            Object* group = root.Find(rows + std::to_string(row + 1));
            if (group == nullptr) {
                logging::Warning("AchieveMentPanel: the panel has no row {0}{1}", rows, row + 1);
                // The missing row's widgets stay null, which AchieveMentPanel_ItemData::Show
                // tolerates, so the other rows still work.
                continue;
            }
            (*lists[tab])[row] = AchieveMentPanel_ItemData::Find(*group);
            if (auto* claim = ComponentAt<ui::Button>(*group, kClaimPath)) {
                claim->onClick.push_back(ui::ClickEntry::Call([self, handler = claims[tab][row]] {
                    if (AchieveMentPanel* panel = self.Get()) (panel->*handler)();
                }));
            }
        }
    }
    SelectTab(selectedTab);
}

void AchieveMentPanel::Open(int togglevalue) {
    Panel::Open();
    popup_sound::Opened();
    // The dashboards count the missions panel's openings under the shop's event.
    LogPopupEvent("shop_open");
    // Cleared before both fills; a mark left from the last opening would keep its notice dot lit.
    m_daily_isclear = false;
    m_normal_isclear = false;
    result = MessageResult::No;
    Tab1_Value_Change();
    Tab2_Value_Change();
    ChangeNotice();
    // Needs the marks the fills have just set. With only an achievement claimable it picks tab 2;
    // with a daily claimable, or nothing at all, it picks tab 1.
    if (togglevalue == 1) SelectTab(m_daily_isclear || !m_normal_isclear ? 1 : 2);
    if (togglevalue == 2) SelectTab(2);
}

bool AchieveMentPanel::Close() {
    // A close that did not happen reports nothing, so a repeated call does not answer twice. The
    // result is set before ReportResult runs.
    if (!CloseAtOnce()) return false;
    result = MessageResult::Yes;
    ReportResult();
    return true;
}

void AchieveMentPanel::PanelClose() {
    popup_sound::Cancelled();
    if (isOpened) Close();
}

void AchieveMentPanel::OnToggleClick(bool value) {
    // A toggle that turns off calls in with false; ignoring that keeps one press to one tab change
    // and one sound.
    if (!value) return;
    SelectTab(1);
    popup_sound::Confirmed();
}

void AchieveMentPanel::OnToggleClick2(bool value) {
    if (!value) return;
    SelectTab(2);
    popup_sound::Confirmed();
}

// Puts the two tabs' widgets in opposite states, and any value but 1 shows the achievements. The
// cover image lies on the tab that is not chosen.
void AchieveMentPanel::SelectTab(int tab) {
    selectedTab = tab;
    const bool daily = tab == 1;
    // Quietly: the toggles' own handlers are for the player's presses.
    if (m_toggle1 != nullptr) m_toggle1->Set(daily, false);
    if (m_toggle2 != nullptr) m_toggle2->Set(!daily, false);
    if (m_griditem1 != nullptr) m_griditem1->SetActive(daily);
    if (m_griditem2 != nullptr) m_griditem2->SetActive(!daily);
    if (m_togglback1_img != nullptr) m_togglback1_img->SetActive(!daily);
    if (m_togglback2_img != nullptr) m_togglback2_img->SetActive(daily);
    if (m_togglback1_icon != nullptr) m_togglback1_icon->SetLocalPosition(daily ? kChosenIcon : kOtherIcon);
    if (m_togglback2_icon != nullptr) m_togglback2_icon->SetLocalPosition(daily ? kOtherIcon : kChosenIcon);
    if (m_toggl_line != nullptr) {
        m_toggl_line->SetSpriteName(daily ? missions_template::kDailyUnderline : missions_template::kAchievementsUnderline);
    }
}

void AchieveMentPanel::Tab1_Value_Change() { FillTab(kDailyRows, DailyList, m_daily_isclear); }

void AchieveMentPanel::Tab2_Value_Change() { FillTab(kNormalRows, NormalList, m_normal_isclear); }

void AchieveMentPanel::FillTab(const std::array<MissionRow, 5>& rows, std::array<AchieveMentPanel_ItemData, 5>& widgets,
                               bool& claimable) {
    const Account& account = *Account::Instance();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::optional<MissionProgress> progress = ReadMissionProgress(rows[row], account);
        // A mission whose series has no table row keeps what its row showed.
        if (!progress) continue;
        // Refers to the tab's own mark: one claimable row is enough to raise it, and the other
        // rows leave it alone.
        if (progress->state == MissionState::Claimable) claimable = true;
        widgets[row].Show(rows[row], *progress);
    }
}

void AchieveMentPanel::ChangeNotice() {
    if (m_Tab1_notice != nullptr) m_Tab1_notice->SetActive(m_daily_isclear);
    if (m_Tab2_notice != nullptr) m_Tab2_notice->SetActive(m_normal_isclear);
}

void AchieveMentPanel::Claim(const MissionRow& row) {
    Account& account = *Account::Instance();
    // The row holds pointers to Account members, so this reads the mission's own flags. A claim
    // needs the success flag up and the reward flag still down.
    if (!(account.*row.success) || account.*row.reward) return;
    // Taken before the claim, which moves a table mission on to its next row.
    const std::optional<MissionProgress> before = ReadMissionProgress(row, account);
    account.RewardAchievement(row.daily, row.dailyType, row.normalType);
    if (before) {
        RewardPopup(before->carats, row.doubleOffer);
        SaveDataUtility::Save(account);
    } else {
        logging::Warning("AchieveMentPanel: the mission table has no row {0} for {1}; no reward shown",
                         account.*row.tableIndex, row.nameKey);
    }
    // Only the claimed row's tab is refilled. Its mark is cleared first, so it comes back only if
    // some row can still be claimed.
    if (row.daily) {
        m_daily_isclear = false;
        Tab1_Value_Change();
    } else {
        m_normal_isclear = false;
        Tab2_Value_Change();
    }
    ChangeNotice();
}

void AchieveMentPanel::RewardPopup(int _rewardvalue, bool _doubleon) {
    popup_sound::Play(SoundManager::EffectType::sound_reward);
    if (!m_RewardObj) m_RewardObj = PanelUtility::CreatePanel<RewardObj>(std::string(RewardObj::kTemplate));
    RewardObj* popup = m_RewardObj.Get();
    if (popup == nullptr) return;
    if (rewardAds != nullptr) popup->ads = rewardAds;
    popup->Open(std::to_string(_rewardvalue), _doubleon, kRewardOpener, std::string(kDoubledReward));
    // Captures nothing of the panel and reaches the flags through the account, so it does not
    // depend on the panel still being there.
    popup->SetCallback([](MessageResult answer) {
        if (answer == MessageResult::Yes || answer == MessageResult::YesDouble) RaiseBalanceRefresh(*Account::Instance());
    });
}

// The popup raises the flag and this call lowers it again, so one video pays the extra once. The
// claim has already paid 20, and the 80 added here makes up the 100 that kDoubledReward shows.
void AchieveMentPanel::OnFrame() {
    Account& account = *Account::Instance();
    if (!account.m_videoviewmore_achievement) return;
    account.m_myqelvo += kDoubleExtra;
    SaveDataUtility::Save(account);
    // The video that doubled the reward also counted towards the daily video mission.
    Tab1_Value_Change();
    ChangeNotice();
    account.m_videoviewmore_achievement = false;
    LogPopupEvent("ad_achievement_daily_get");
    RaiseBalanceRefresh(account);
    account.m_videoview_clear = false;
    // The result screen opens this panel too, so the lobby's step is tied to the active scene.
    if (engine::Scenes::ActiveSceneName() == "Title") LobbyRewards::ResetTitleAD();
}
