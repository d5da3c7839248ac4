#pragma once
// Panel: the base of every screen and popup. It opens and closes itself with its played-once
// tweens, keeps one entry on the panel stack (PanelManager) while open, and hides after its tweens
// have run back, counted in real time so that it closes while the game time is stopped.
//
// Two close styles: the tweened close of this base (off the stack at once, hidden after
// GetTweenDuration() real seconds) and the immediate close of the popups (ResultPanel below: off
// the stack, hidden at once, the answer reported once).
//
// Panels are made from templates by PanelUtility::CreatePanel<T>; an opener keeps the made panel
// in an engine::Ref (it is freed with its scene) and opens it again instead of making a new one.

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "play/screens/ScreenCallback.h"

namespace ui {
class Tween;
}

class Panel : public engine::Component {
public:
    // The overridable steps, in this order.
    // Gathers the played-once tweens.
    void OnCreate() override;
    // Opens the panel: one that is active in its scene when the scene loads opens itself.
    void OnBegin() override;
    // Closes the panel when its scene goes, unless the application is quitting.
    void OnTeardown() override;
    // Called by every base Open; a place to refresh texts.
    virtual void ApplyLanguage() {}
    // True when this call opened the panel; false (and nothing happens) when it was open already.
    virtual bool Open();
    // The tweened close. True when this call closed the panel; false (and nothing is reported)
    // when it was not open.
    virtual bool Close();
    // From the stack: false when a panel is opened above this one, true when it is the top again.
    virtual void OnSetFocus(bool /*focused*/) {}
    // Hides the panel (deactivates its object).
    virtual void InternalClose();
    // Finds the played-once tweens on the panel's object and its active descendants and takes the
    // longest delay + duration among them as the close time.
    virtual void GatherOncePlayTweeners();

    void OnAppQuit() override;
    float GetTweenDuration() const { return tweenDuration; }
    bool IsOpened() const { return isOpened; }

protected:
    // The immediate close without the report: off the stack, routines stopped, hidden at once.
    // False when the panel was not open.
    bool CloseAtOnce();
    // Waits `delay` real seconds, then InternalClose; with 0 it hides within the call.
    engine::Routine CloseAfterDelay(float delay);

    // Empty when gathered and none were found; absent when the creation hook did not gather.
    std::optional<std::vector<engine::Ref<ui::Tween>>> oncePlayTweeners;
    float tweenDuration = 0.0f;
    bool isOpened = false;
    bool isApplicationQuitting = false;

private:
    // The first-frame hook opens only a panel that nothing opened before: one made, opened and
    // closed again before its first frame (still shown while its tweens run back) stays closed.
    bool openedBefore = false;
};

// A panel that reports an answer to its opener: `callback` is called once with `result` when the
// panel closes, then dropped, so a later close reports nothing until the opener sets a new one.
// The result preset by the opener (or SetCallback) is what a close by the back key reports.
// Closes at once (the popups' style); a panel with the tweened close calls ReportResult itself.
class ResultPanel : public Panel {
public:
    // Keeps the callback; the result stays as it is.
    virtual void SetCallback(ScreenCallback onClose);
    // Keeps the callback and presets the result.
    void SetCallback(ScreenCallback onClose, MessageResult preset);
    // The immediate close, then the report.
    bool Close() override;
    // What a button does: sets the result and closes.
    bool CloseWith(MessageResult answer);

    ScreenCallback callback;
    MessageResult result = MessageResult::None;

protected:
    // Calls the callback once with the result, then drops it (it may open another panel at once).
    void ReportResult();
};
