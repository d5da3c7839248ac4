/*
 * Opens an overlay almost transparent, then adds up frame time until it may dim the screen and
 * show the spinner. Open resets both looks and the timer.
 */
#include "ui/popups/LoadingVer2Panel.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"
#include "ui/popups/LoadingOverlayCount.h"

void LoadingVer2Panel::OnCreate() {
    // No tweens gathered: the close hides it at once.
    if (engine::Object* cover = GetObject()->Find("Sprite_Screen (1)")) m_bg = cover->GetComponent<ui::Sprite>();
    m_img = GetObject()->Find("img");
}

bool LoadingVer2Panel::Open() {
    if (!Panel::Open()) return false;
    LoadingOverlayCount::Instance()->OverlayOpened();
    if (m_bg != nullptr) m_bg->SetAlpha(kFaintAlpha);
    if (m_img != nullptr) m_img->SetActive(false);
    m_checktime = 0.0f;
    return true;
}

void LoadingVer2Panel::OnFrame() {
    m_checktime += engine::Time::DeltaTime();
    // At exactly kSpinnerDelay nothing changes yet. The active spinner marks the switch as done;
    // without an img the cover stays faint too.
    if (m_checktime <= kSpinnerDelay || m_img == nullptr || m_img->ActiveSelf()) return;
    if (m_bg != nullptr) m_bg->SetAlpha(kDimAlpha);
    m_img->SetActive(true);
}

bool LoadingVer2Panel::Close() {
    if (!Panel::Close()) return false;
    LoadingOverlayCount::Instance()->OverlayClosed();
    return true;
}
