/*
 * Builds the consent card in code and turns whatever ends it into a single report. Create stores
 * the callback, builds the tree and opens the panel. Accept, Refuse and Close all end in Answer,
 * which closes the panel, destroys its object and only then calls back. The options link answers
 * nothing: it flips one flag, and ShowPage brings the texts and the policy link into line with it.
 */
#include "ui/consent/ConsentFormPanel.h"

#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "ui/framework/CardParts.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"

namespace {

using engine::Object;
using namespace template_parts;
using namespace card_parts;

constexpr float kCardWidth = 620.0f;
constexpr float kCardHeight = 860.0f;
constexpr float kTextWidth = 540.0f;
constexpr engine::Color kLink{0.10f, 0.38f, 0.78f, 1.0f};    // the entries that lead further

constexpr const char* kShortText =
    "Qelvo and its ad partners would like to use data from this device, such as its advertising "
    "ID, to show you ads that suit you and to measure how the game is played.\n\n"
    "Refusing still lets you play every stage; the ads you see will just not be based on your data. "
    "You can change your answer at any time in Settings.";
constexpr const char* kPurposes =
    "Your answer covers:\n"
    "- storing and reading information on this device\n"
    "- personalised ads, and measuring how they perform\n"
    "- game analytics that help us improve Qelvo\n\n"
    "Refusing turns all of these off.";

// An Unknown status gives an empty text, so Label_Current is still built but shows nothing.
const char* AnswerName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Granted: return "Your answer now: accepted";
        case ConsentStatus::Denied: return "Your answer now: refused";
        default: return "";
    }
}

// A line of text that acts as a link.
Object* Entry(Object* parent, const char* name, engine::Vec3 at, const char* caption, std::function<void()> onClick) {
    // The caption and the button both sit on the returned object itself. Build relies on this when
    // it fetches the label from the options entry to change its caption.
    Object* entry = Child(parent, name, at);
    Text(entry, caption, 30, kLink, 400.0f, 48.0f);
    entry->AddComponent<ui::Collider>();
    auto* click = entry->AddComponent<ui::Button>();
    click->onClick.push_back(ui::ClickEntry::Call(std::move(onClick)));
    return entry;
}

}  // namespace

ConsentFormPanel* ConsentFormPanel::Create(Object& root, ConsentFormPresenter::Occasion occasion, ConsentStatus current,
                                           std::function<void(ConsentStatus)> onAnswer) {
    Object* object = engine::CreateObject("ConsentForm", &root);
    object->AddComponent<ui::Panel>()->SetDepth(kDepth);
    auto* panel = object->AddComponent<ConsentFormPanel>();
    // The callback is in place before the panel is built and opened, so no answer can come before
    // there is something to report to.
    panel->onAnswer = std::move(onAnswer);
    panel->Build(occasion, current);
    panel->GatherOncePlayTweeners();
    panel->Open();
    return panel;
}

void ConsentFormPanel::Build(ConsentFormPresenter::Occasion occasion, ConsentStatus current) {
    Object* card = BuildCard(GetObject(), kCardWidth, kCardHeight);

    // The occasion changes only the title. Either way the form starts on the short text, because
    // showingOptions begins as false.
    const bool options = occasion == ConsentFormPresenter::Occasion::PrivacyOptions;
    // Positions count from the card's centre with y growing upwards. With top at 430 the title
    // lies at 350, the answer buttons at -220 and the policy link at -374, which is 56 above the
    // lower edge.
    const float top = kCardHeight / 2.0f;
    Text(Child(card, "Label_Title", {0.0f, top - 80.0f, 0.0f}), options ? "Privacy options" : "Your privacy matters", 44,
         kInk, kTextWidth, 64.0f);
    body = Text(Child(card, "Label_Body", {0.0f, top - 310.0f, 0.0f}), kShortText, 28, kInk, kTextWidth, 360.0f);
    Text(Child(card, "Label_Current", {0.0f, top - 520.0f, 0.0f}), AnswerName(current), 28, {0.45f, 0.36f, 0.28f, 1.0f},
         kTextWidth, 44.0f);

    // At 250 wide and 140 from the middle, the two buttons run from -265 to -15 and from 15 to
    // 265, leaving a gap of 30.
    Button(card, "Button_Accept", "button_green", {-140.0f, -top + 210.0f, 0.0f}, "Accept", 250.0f, [this] { OnClickAccept(); });
    Button(card, "Button_Refuse", "button_blue", {140.0f, -top + 210.0f, 0.0f}, "Refuse", 250.0f, [this] { OnClickRefuse(); });
    Object* more = Entry(card, "Button_Options", {0.0f, -top + 110.0f, 0.0f}, "Manage options", [this] { OnClickOptions(); });
    optionsCaption = more->GetComponent<ui::Label>();
    policyButton = Entry(card, "Button_Policy", {0.0f, -top + 56.0f, 0.0f}, "Privacy policy", [this] { OnClickPolicy(); });
    // Must come after the labels and links are made, since it writes to them. It hides the policy
    // link, which belongs to the options page.
    ShowPage();
}

void ConsentFormPanel::OnClickOptions() {
    if (!isOpened) return;
    showingOptions = !showingOptions;
    ShowPage();
}

void ConsentFormPanel::OnClickPolicy() {
    if (!isOpened) return;
    const std::string link = settings::Current().GetString("links.consentPolicy");
    // An empty setting is never passed to OpenUrl. Either failure is only logged, and the form
    // stays open for an answer.
    if (link.empty() || !device::Current().OpenUrl(link)) {
        logging::Warning("ConsentFormPanel > the consent policy \"{0}\" could not be opened", link);
    }
}

// Sets everything that depends on showingOptions in one place, so calling it again does no harm.
// An element that is not there is skipped.
void ConsentFormPanel::ShowPage() {
    if (body) body->SetText(showingOptions ? kPurposes : kShortText);
    if (optionsCaption) optionsCaption->SetText(showingOptions ? "Back" : "Manage options");
    if (policyButton) policyButton->SetActive(showingOptions);
}

void ConsentFormPanel::Answer(ConsentStatus answer) {
    // If the panel does not close now, nothing is destroyed or reported, so a second tap cannot
    // answer again.
    if (!CloseAtOnce()) return;
    // The callback moves to a local because the panel may be gone once its object is destroyed.
    // After that only locals are used, and the callback runs last, free to show another form.
    std::function<void(ConsentStatus)> report = std::move(onAnswer);
    onAnswer = nullptr;
    // The object may already be on its way out when its screen goes. The answer is still reported
    // then.
    if (!GetObject()->IsDestroyed()) engine::Destroy(GetObject());
    if (report) report(answer);
}

bool ConsentFormPanel::Close() {
    if (!isOpened) return false;
    Answer(ConsentStatus::Unknown);
    return true;
}
