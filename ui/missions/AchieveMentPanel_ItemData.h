#pragma once
// AchieveMentPanel_ItemData: the widgets of one row of the missions panel ("Group_n" of a tab's
// list), found by their paths, and how a row shows its mission's progress.
//
//   claimable    the claim button lit (its collider on), the reward shown
//   claimed      the row under its "completed" cover, the claim button off
//   in progress  the claim button greyed out (its collider off), the reward shown

#include <string>

#include "ui/missions/MissionRows.h"

namespace engine {
class Object;
}
namespace ui {
class Collider;
class Label;
class Sprite;
}  // namespace ui

class AchieveMentPanel_ItemData {
public:
    // The row's widgets under `group`; a part the row lacks stays null (and is logged).
    static AchieveMentPanel_ItemData Find(engine::Object& group);

    // Shows the progress of `row`'s mission. The achievements write their reward label (the daily
    // rewards are the template's); the two that follow the mission table hide their reward once
    // their series is claimed to its end.
    void Show(const MissionRow& row, const MissionProgress& progress);

    ui::Collider* m_collider = nullptr;
    ui::Sprite* m_gauge_bar = nullptr;
    ui::Label* m_gauge_label = nullptr;
    engine::Object* m_coverobj = nullptr;
    engine::Object* m_reward_nook_btnobj = nullptr;
    ui::Label* m_reward_label = nullptr;
    engine::Object* m_reward_carat_sprite = nullptr;
};
