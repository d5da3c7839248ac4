/*
 * Runs the flag picker around one shared value, the profile's RankingFlag. Open starts ResetList,
 * which scrolls back to the first row and fills the rows; a click comes back through OnChangeFlag,
 * which stores the flag and refreshes the rows from the profile. The close button saves the
 * profile.
 */
#include "ui/ranking/UIChangeFlagPanel.h"

#include <string>
#include <utility>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"
#include "ui/ranking/CScrollBar_Flag.h"

engine::Ref<UIChangeFlagPanel> UIChangeFlagPanel::instance;

void UIChangeFlagPanel::OnCreate() {
    ResultPanel::OnCreate();
    instance = this;
    if (engine::Object* list = GetObject()->Find(kListPath)) {
        m_Panel = list->GetComponent<ui::Panel>();
        scrollView = list->GetComponent<ui::ScrollView>();
        // The resting position and clip offset are noted before any scrolling, for ResetList to
        // restore.
        panelpos = list->LocalPosition();
        if (m_Panel) startClipOffset = m_Panel->ClipOffset();
        if (scrollView) scrollView->momentumAmount = kMomentumAmount;
    } else {
        logging::Warning("UIChangeFlagPanel > no flag list \"{0}\" in the template", std::string(kListPath));
    }
    BindPopupButton(*GetObject(), "Group_Content/Sprite_Background/Button_close", [this] { OnClickResume(); });
}

bool UIChangeFlagPanel::Open() {
    const bool opened = ResultPanel::Open();
    StartRoutine(ResetList());
    return opened;
}

void UIChangeFlagPanel::SetCallback(ScreenCallback onClose) {
    callback = std::move(onClose);
    result = MessageResult::Yes;
}

engine::Routine UIChangeFlagPanel::ResetList() {
    co_await engine::Wait::RealSeconds(kRefillDelay);
    if (m_Panel) {
        // Momentum left from the last use would carry the list away from the first row again, so
        // it is stopped first. Position and clip offset are then reset together, since the visible
        // part depends on both.
        if (scrollView) scrollView->StopMovement();
        m_Panel->GetObject()->SetLocalPosition(panelpos);
        m_Panel->SetClipOffset(startClipOffset);
    }
    UpdateScrollBar();
}

void UIChangeFlagPanel::UpdateScrollBar() {
    if (!m_Panel) return;
    const int chosen = Account::Instance()->RankingFlag;
    const auto choose = [this](engine::Object* cell, int flag) { OnChangeFlag(cell, flag); };
    for (CScrollBar_Flag* row : m_Panel->GetObject()->GetComponentsInChildren<CScrollBar_Flag>(true)) {
        row->UpdateData(chosen, choose);
    }
}

void UIChangeFlagPanel::OnChangeFlag(engine::Object* /*cell*/, int flag) {
    // Clicks that arrive while the picker is not open must not change the flag.
    if (!isOpened) return;
    Account::Instance()->RankingFlag = flag;
    UpdateScrollBar();
}

void UIChangeFlagPanel::OnClickResume() {
    if (!isOpened) return;
    // Saved before closing, so the close callback finds the chosen flag already stored.
    SaveDataUtility::Save();
    Close();
    popup_sound::Cancelled();
}
