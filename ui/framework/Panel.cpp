/*
 * Runs a panel's life from opening to hiding. Open puts it on the stack and plays its tweens
 * forward; Close takes it off, plays them back and leaves the hiding to a routine. ResultPanel
 * instead hides at once and then reports its answer. The isOpened flag guards both directions, so
 * one push is matched by one pop.
 */
#include "ui/framework/Panel.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Tween.h"
#include "ui/framework/PanelManager.h"

namespace {

// The played-once tweens on `object` and below it, skipping inactive children, in tree order.
void CollectOnceTweens(const engine::Object& object, std::vector<ui::Tween*>& out) {
    std::vector<ui::Tween*> own;
    object.GetComponents(own);
    for (ui::Tween* tween : own) {
        if (tween->style == ui::PlayStyle::Once) out.push_back(tween);
    }
    for (int index = 0; index < object.ChildCount(); ++index) {
        const engine::Object* child = object.Child(index);
        if (child->ActiveSelf()) CollectOnceTweens(*child, out);
    }
}

}  // namespace

void Panel::OnCreate() { GatherOncePlayTweeners(); }

void Panel::OnBegin() {
    if (!openedBefore) Open();
}

void Panel::OnTeardown() {
    if (!isApplicationQuitting) Close();
}

bool Panel::Open() {
    if (isOpened) return false;
    PanelManager::Instance()->Push(this);
    // Without this, a panel reopened during its close time would be hidden by the earlier
    // CloseAfterDelay.
    StopAllRoutines();  // a pending hide among them
    GetObject()->SetActive(true);
    if (oncePlayTweeners) {
        for (const auto& tween : *oncePlayTweeners) {
            if (!tween) continue;
            // Direction first: the reset goes to the start of the direction in force, so after a
            // reversed close the other order would rewind to the wrong end.
            tween->PlayForward();
            tween->ResetToBeginning();
        }
    }
    ApplyLanguage();
    isOpened = true;
    openedBefore = true;
    return true;
}

bool Panel::Close() {
    if (!isOpened) return false;
    if (PanelManager::Exists()) PanelManager::Instance()->Pop(this);
    if (oncePlayTweeners) {
        for (const auto& tween : *oncePlayTweeners) {
            if (!tween) continue;
            tween->PlayReverse();
            tween->ResetToBeginning();  // for a reversed tween: its end
        }
    }
    StopAllRoutines();
    if (GetObject()->ActiveInHierarchy() && !GetObject()->IsDestroyed()) StartRoutine(CloseAfterDelay(tweenDuration));
    // Counts as closed from here although the object stays visible until the delay ends, so Open
    // works in between.
    isOpened = false;
    return true;
}

void Panel::InternalClose() { GetObject()->SetActive(false); }

void Panel::GatherOncePlayTweeners() {
    tweenDuration = 0.0f;
    // Replaces an earlier list, so gathering again adds no tween twice.
    oncePlayTweeners.emplace();
    std::vector<ui::Tween*> found;
    CollectOnceTweens(*GetObject(), found);
    for (ui::Tween* tween : found) {
        oncePlayTweeners->emplace_back(tween);
        // Tweens of 0.2 + 0.3 and 0 + 0.4 seconds give a close time of 0.5.
        if (tween->delay + tween->duration > tweenDuration) tweenDuration = tween->delay + tween->duration;
    }
}

void Panel::OnAppQuit() { isApplicationQuitting = true; }

bool Panel::CloseAtOnce() {
    if (!isOpened) return false;
    if (PanelManager::Exists()) PanelManager::Instance()->Pop(this);
    StopAllRoutines();
    InternalClose();
    isOpened = false;
    return true;
}

engine::Routine Panel::CloseAfterDelay(float delay) {
    // Real time: the panel closes while the game time is stopped.
    const double start = engine::Time::RealTime();
    while (engine::Time::RealTime() - start < delay) co_await engine::Wait::NextFrame();
    InternalClose();
}

void ResultPanel::SetCallback(ScreenCallback onClose) { callback = std::move(onClose); }

void ResultPanel::SetCallback(ScreenCallback onClose, MessageResult preset) {
    SetCallback(std::move(onClose));
    result = preset;
}

bool ResultPanel::Close() {
    if (!CloseAtOnce()) return false;
    ReportResult();
    return true;
}

bool ResultPanel::CloseWith(MessageResult answer) {
    // Set before Close, which reports it.
    result = answer;
    return Close();
}

void ResultPanel::ReportResult() {
    if (!callback) return;
    // Moved out and cleared before the call, so a callback that opens this panel again and sets a
    // new callback does not have that one wiped afterwards.
    ScreenCallback report = std::move(callback);
    callback = nullptr;
    report(result);
}
