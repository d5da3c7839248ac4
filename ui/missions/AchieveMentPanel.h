#pragma once
// AchieveMentPanel ("Panel_dailymission"): the missions popup with its two tabs, the daily missions
// and the achievements, each row with its progress and its claim. The lobby and the result screen
// each make it once (Create) and open it again; closing it always reports Yes.
//
// A claim pays through the profile (Account::RewardAchievement) and shows the carats in the reward
// popup, which offers to raise a daily 20 to 100 by a rewarded video; when the video paid, the
// popup raises the profile's m_videoviewmore_achievement and this panel pays the extra 80 at its
// next frame. Whoever changed the balance raises m_shopbuyqelvo and m_clear_reflash_carat, so that
// the lobby's and the result screen's balance labels refresh.

#include <array>
#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/Panel.h"
#include "ui/missions/AchieveMentPanel_ItemData.h"

namespace engine {
class Object;
}
namespace ui {
class Sprite;
class Toggle;
}  // namespace ui

class RewardAds;
class RewardObj;

class AchieveMentPanel : public ResultPanel {
public:
    static constexpr std::string_view kName = "Panel_dailymission";
    // The reward popup's opener id for the missions, and what a doubled daily reward shows.
    static constexpr int kRewardOpener = 9;
    static constexpr std::string_view kDoubledReward = "100";
    // What the doubling adds to a daily reward of 20.
    static constexpr int kDoubleExtra = 80;

    // The panel, made under `parent` (hidden until opened).
    static AchieveMentPanel* Create(engine::Object& parent);

    void OnCreate() override;
    // Pays a doubled daily reward when the reward popup says the video paid.
    void OnFrame() override;

    using ResultPanel::Open;
    // Opens on a tab: 1 the daily tab (the achievements when only they can be claimed), 2 the
    // achievements; another value keeps the tab. Both tabs are filled afresh from the profile.
    void Open(int togglevalue);
    // The immediate close; reports Yes. False when the panel was not open.
    bool Close() override;
    // The close button.
    void PanelClose();

    // The tabs' toggles: each acts only when its toggle turned on.
    void OnToggleClick(bool value);
    void OnToggleClick2(bool value);

    // The claim buttons: each does nothing unless its mission is done and not yet claimed.
    void OnClick_Reward_Daily_1() { Claim(kDailyRows[0]); }
    void OnClick_Reward_Daily_2() { Claim(kDailyRows[1]); }
    void OnClick_Reward_Daily_3() { Claim(kDailyRows[2]); }
    void OnClick_Reward_Daily_4() { Claim(kDailyRows[3]); }
    void OnClick_Reward_Daily_5() { Claim(kDailyRows[4]); }
    void OnClick_Reward_Normal_1() { Claim(kNormalRows[0]); }
    void OnClick_Reward_Normal_2() { Claim(kNormalRows[1]); }
    void OnClick_Reward_Normal_3() { Claim(kNormalRows[2]); }
    void OnClick_Reward_Normal_4() { Claim(kNormalRows[3]); }
    void OnClick_Reward_Normal_5() { Claim(kNormalRows[4]); }

    // Fill the daily tab and the achievements tab from the profile, each raising its claimable mark
    // when one of its rows can be claimed.
    void Tab1_Value_Change();
    void Tab2_Value_Change();
    // The tabs' notice dots follow the claimable marks.
    void ChangeNotice();
    // The reward popup (made once) with `_rewardvalue` carats, offering the doubling when `_doubleon`.
    void RewardPopup(int _rewardvalue, bool _doubleon);

    // 1 the daily tab, 2 the achievements.
    int SelectedTab() const { return selectedTab; }

    std::array<AchieveMentPanel_ItemData, 5> DailyList{};
    std::array<AchieveMentPanel_ItemData, 5> NormalList{};
    bool m_daily_isclear = false;
    bool m_normal_isclear = false;
    ui::Toggle* m_toggle1 = nullptr;
    ui::Toggle* m_toggle2 = nullptr;
    engine::Object* m_togglback1_icon = nullptr;
    engine::Object* m_togglback2_icon = nullptr;
    engine::Object* m_togglback1_img = nullptr;
    engine::Object* m_togglback2_img = nullptr;
    ui::Sprite* m_toggl_line = nullptr;
    engine::Object* m_griditem1 = nullptr;
    engine::Object* m_griditem2 = nullptr;
    engine::Object* m_Tab1_notice = nullptr;
    engine::Object* m_Tab2_notice = nullptr;
    // The reward popup: freed with its scene, made again then.
    engine::Ref<RewardObj> m_RewardObj;
    // The ad service the reward popup asks for its doubling; null: the game's.
    RewardAds* rewardAds = nullptr;

private:
    void SelectTab(int tab);
    void FillTab(const std::array<MissionRow, 5>& rows, std::array<AchieveMentPanel_ItemData, 5>& widgets,
                 bool& claimable);
    void Claim(const MissionRow& row);

    int selectedTab = 1;
};
