/*
 * Runs one full-screen ad from building to removal. Create stores the ad, builds the tree from its
 * format, opens the panel and pauses the game; from then on OnFrame drives the countdown of a
 * rewarded ad and reports its end once. Close and Remove both end in TakeDown, which gives the
 * pause back and destroys the object, and they differ in whether onClosed is called. The ad's
 * callbacks live in `ad`, so clearing it silences them.
 */
#include "ui/ads/HouseAdPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "ui/ads/HouseAdCreative.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr float kWidth = ui::UIRoot::kDesignWidth;
constexpr float kHeight = ui::UIRoot::kDesignHeight;
constexpr float kTop = kHeight / 2.0f;
// Distance of the close button's centre from the top and right edges; being 64 wide, the button
// keeps 16 units clear of them.
constexpr float kCornerInset = 48.0f;

std::string RewardCountdownText(float secondsLeft) {
    // Rounds up, so 4.2 seconds left reads "5 s" and zero appears only when the time is really
    // over.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
}

// Adds to the button's click list and leaves existing entries in place. An object without a Button
// is passed over.
void OnClick(Object* button, std::function<void()> call) {
    if (auto* click = button->GetComponent<ui::Button>()) click->onClick.push_back(ui::ClickEntry::Call(std::move(call)));
}

}  // namespace

HouseAdPanel* HouseAdPanel::Create(Object& root, HouseAdPresenter::FullScreenAd ad) {
    Object* object = engine::CreateObject("HouseAd", &root);
    object->AddComponent<ui::Panel>()->SetDepth(kDepth);
    auto* panel = object->AddComponent<HouseAdPanel>();
    // The ad and its seconds must be in place before Build, which reads the format and shows the
    // first countdown value. A negative countdown counts as 0, and such a rewarded ad finishes on
    // its first open frame.
    panel->ad = std::move(ad);
    panel->secondsLeft = IsRewardedFormat(panel->ad.format) ? std::max(0.0f, panel->ad.countdownSeconds) : 0.0f;
    panel->Build();
    panel->GatherOncePlayTweeners();
    panel->Open();
    TimeManager::Instance()->Pause();
    // Notes that this panel owes one Resume, which TakeDown pays once.
    panel->holdsPause = true;
    return panel;
}

void HouseAdPanel::Build() {
    Object* root = GetObject();
    // The cover takes every touch: nothing of the game below answers while the ad is up.
    Object* cover = Child(root, "Sprite_Cover");
    // Twice the design height, so the cover reaches beyond the design area above and below.
    AddSprite(cover, "white", kWidth, kHeight * 2.0f, house_ad::kNight);
    cover->AddComponent<ui::Collider>();

    house_ad::AddAdBadge(root, {-kWidth / 2.0f + kCornerInset + 8.0f, kTop - kCornerInset, 0.0f}, 5);
    house_ad::AddGameName(root, {0.0f, 420.0f, 0.0f}, 112, 3);
    house_ad::AddLine(root, "Label_Tagline", "Aim, bounce and break every brick!", {0.0f, 320.0f, 0.0f}, 36, 640.0f, 3);
    house_ad::AddBoardScene(root, {0.0f, -10.0f, 0.0f}, 600.0f, 560.0f, 4, 2);
    Object* play = house_ad::AddPlayButton(root, "Play free", {0.0f, -385.0f, 0.0f}, 360.0f, 100.0f, 44, 4);
    OnClick(play, [this] { OnClickPlay(); });

    Object* close = Child(root, "Button_Close", {kWidth / 2.0f - kCornerInset, kTop - kCornerInset, 0.0f});
    AddSprite(close, "button_circle_grey", 64.0f, 64.0f)->SetDepth(5);
    AddSprite(Child(close, "icon"), "icon_close", 40.0f, 40.0f)->SetDepth(6);
    close->AddComponent<ui::Collider>();
    close->AddComponent<ui::Button>()->pressScale = true;
    OnClick(close, [this] { Close(); });
    // Kept for ShowCountdown, which swaps it with the countdown standing at the same spot.
    closeButton = close;

    ui::Label* line = AddLabel(Child(root, "Label_Status", {0.0f, -490.0f, 0.0f}), "", 32, {0.78f, 0.82f, 0.95f, 1.0f});
    line->SetSize(620.0f, 48.0f);
    line->SetDepth(3);
    status = line;

    if (IsRewardedFormat(ad.format)) {
        Object* clock = Child(root, "Countdown", {kWidth / 2.0f - kCornerInset, kTop - kCornerInset, 0.0f});
        AddSprite(Child(clock, "Sprite_Ring"), "button_circle_purple", 64.0f, 64.0f)->SetDepth(5);
        ui::Label* seconds = AddLabel(Child(clock, "Label"), "", 32, engine::Color::White());
        seconds->SetSize(56.0f, 44.0f);
        seconds->SetDepth(6);
        countdown = clock;
        countdownLabel = seconds;
        // Needs the close button, status line and clock assigned above. Without this first call,
        // both corner faces would be visible until the next update.
        ShowCountdown();
    }
    if (ad.format == HouseAdFormat::AppOpen) {
        line->SetText("Welcome back!");
        // The bar is 120 high with its centre 60 above the lower edge, so it sits flush with the
        // bottom of the design area.
        Object* back = Child(root, "Button_Continue", {0.0f, -kTop + 60.0f, 0.0f});
        ui::Sprite* bar = AddSprite(back, "panel_dark", kWidth, 120.0f);
        bar->SetType(ui::SpriteType::Sliced);
        bar->SetDepth(4);
        ui::Label* caption = AddLabel(Child(back, "Label"), "Continue to the game  >", 34, engine::Color::White());
        caption->SetSize(kWidth - 60.0f, 56.0f);
        caption->SetDepth(5);
        back->AddComponent<ui::Collider>();
        back->AddComponent<ui::Button>();
        OnClick(back, [this] { Close(); });
    }
}

// Derives everything from `secondsLeft`: while time remains the clock shows and the close button
// hides, and at zero they change places.
void HouseAdPanel::ShowCountdown() {
    const bool running = secondsLeft > 0.0f;
    if (countdown) countdown->SetActive(running);
    if (closeButton) closeButton->SetActive(!running);
    if (running) {
        if (countdownLabel) countdownLabel->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
        if (status) status->SetText(RewardCountdownText(secondsLeft));
    } else if (status) {
        status->SetText("Reward earned!");
    }
}

void HouseAdPanel::OnFrame() {
    // After Finish the text and buttons stay as they are, so later frames have nothing to do.
    if (!isOpened || finished || !IsRewardedFormat(ad.format)) return;
    secondsLeft = std::max(0.0f, secondsLeft - engine::Time::RealDeltaTime());
    ShowCountdown();
    if (secondsLeft <= 0.0f) Finish();
}

void HouseAdPanel::Finish() {
    // Set before the callback, so the end is reported once.
    finished = true;
    if (ad.onFinished) ad.onFinished();
}

bool HouseAdPanel::Close() {
    if (!isOpened) return false;
    // Taken out first because TakeDown clears `ad`. The callback runs last, from a local, when the
    // pause is already released and the panel is on its way out. A second press finds the panel no
    // longer open and returns false.
    std::function<void()> closed = std::move(ad.onClosed);
    TakeDown();
    if (closed) closed();
    return true;
}

void HouseAdPanel::Remove() { TakeDown(); }

void HouseAdPanel::TakeDown() {
    // From here on neither onFinished nor onClosed can run, whatever the closing below sets off.
    ad = {};
    CloseAtOnce();
    // The time manager may already be gone at the end of a run. Clearing the flag keeps a repeated
    // call from resuming twice.
    if (holdsPause && TimeManager::Exists()) TimeManager::Instance()->Resume();
    holdsPause = false;
    if (!GetObject()->IsDestroyed()) engine::Destroy(GetObject());
}

// The click is reported whether or not the store page opens, and the ad stays up with its
// countdown running.
void HouseAdPanel::OnClickPlay() {
    if (!isOpened) return;
    if (ad.onClicked) ad.onClicked();
    house_ad::OpenStorePage();
}
