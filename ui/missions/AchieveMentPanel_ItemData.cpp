/*
 * Finds the widgets of one mission row and sets them to the mission's progress. Find looks the
 * parts up once and keeps the pointers; Show then writes state, gauge and labels at each refill
 * and skips whatever Find left null.
 */
#include "ui/missions/AchieveMentPanel_ItemData.h"

#include <string_view>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "ui/missions/MissionsTemplate.h"

namespace {

engine::Object* Part(engine::Object& group, std::string_view path) {
    engine::Object* found = group.Find(path);
    if (found == nullptr) logging::Warning("AchieveMentPanel: the row {0} has no {1}", group.name, path);
    return found;
}

// Only a missing object is logged; an object that is there without the wanted component gives null
// silently.
template <typename T>
T* PartOf(engine::Object& group, std::string_view path) {
    engine::Object* found = Part(group, path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

}  // namespace

AchieveMentPanel_ItemData AchieveMentPanel_ItemData::Find(engine::Object& group) {
    using namespace missions_template;
    AchieveMentPanel_ItemData row;
    row.m_collider = PartOf<ui::Collider>(group, kClaimPath);
    row.m_gauge_bar = PartOf<ui::Sprite>(group, kGaugeBarPath);
    row.m_gauge_label = PartOf<ui::Label>(group, kGaugeLabelPath);
    row.m_coverobj = Part(group, kRowCoverPath);
    row.m_reward_nook_btnobj = Part(group, kClaimCoverPath);
    row.m_reward_label = PartOf<ui::Label>(group, kRewardLabelPath);
    row.m_reward_carat_sprite = Part(group, kCaratPath);
    return row;
}

void AchieveMentPanel_ItemData::Show(const MissionRow& row, const MissionProgress& progress) {
    const bool claimable = progress.state == MissionState::Claimable;
    const bool claimed = progress.state == MissionState::Claimed;
    if (m_collider != nullptr) m_collider->SetEnabled(claimable);
    if (m_coverobj != nullptr) m_coverobj->SetActive(claimed);
    // Shown only while the mission is in progress; a claimed row already has m_coverobj over it.
    if (m_reward_nook_btnobj != nullptr) m_reward_nook_btnobj->SetActive(!claimable && !claimed);
    // Set in both directions, so a reward hidden earlier comes back once the mission is no longer
    // claimed.
    if (row.tableIndex != nullptr) {
        if (m_reward_label != nullptr) m_reward_label->GetObject()->SetActive(!claimed);
        if (m_reward_carat_sprite != nullptr) m_reward_carat_sprite->SetActive(!claimed);
    }

    const int width = MissionGaugeWidth(progress.count, progress.target);
    if (m_gauge_bar != nullptr) {
        // At width 0 the bar is hidden and its width left alone; 4 of 10 gives it 116.
        m_gauge_bar->GetObject()->SetActive(width > 0);
        if (width > 0) m_gauge_bar->SetWidth(static_cast<float>(width));
    }
    if (m_gauge_label != nullptr) m_gauge_label->SetText(std::to_string(progress.count) + "/" + std::to_string(progress.target));
    if (!row.daily && m_reward_label != nullptr) m_reward_label->SetText("x" + std::to_string(progress.carats));
}
