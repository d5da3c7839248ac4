/*
 * Looks up the text for a key and writes it to the label on the same object. The work waits for
 * OnBegin; from then on activations and language changes repeat it. The subscription made in
 * OnCreate is given back on teardown or destruction.
 */
#include "platform/ui/LocalizedLabel.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/text/LabelLocalization.h"
#include "platform/ui/Label.h"
#include "platform/ui/ReplaceArabic.h"

namespace ui {
namespace {
std::function<std::string()>& LanguageSource() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

void LocalizedLabel::SetLastLanguageSource(std::function<std::string()> source) { LanguageSource() = std::move(source); }

std::string LocalizedLabel::LastLanguage() {
    if (LanguageSource()) return LanguageSource()();
    return text::CurrentLocalization().Language();
}

void LocalizedLabel::OnCreate() {
    subscribedTo = &text::CurrentLocalization();
    engine::Ref<engine::Component> self(this);
    subscription = subscribedTo->Subscribe([self](const std::string&) {
        if (auto* label = static_cast<LocalizedLabel*>(self.Get())) {
            // A label that is inactive now is skipped and catches up in OnActivate.
            if (label->started && label->IsActiveAndEnabled()) label->Localize();
        }
    });
}

void LocalizedLabel::OnBegin() {
    started = true;
    Localize();
}

void LocalizedLabel::OnActivate() {
    if (started) Localize();
}

void LocalizedLabel::OnTeardown() { Unsubscribe(); }

LocalizedLabel::~LocalizedLabel() { Unsubscribe(); }

// Runs from both OnTeardown and the destructor; clearing subscribedTo makes the second call do
// nothing.
void LocalizedLabel::Unsubscribe() {
    // The dictionary may have been swapped for another since; only ours is told.
    if (subscribedTo != nullptr && subscribedTo == &text::CurrentLocalization()) subscribedTo->Unsubscribe(subscription);
    subscribedTo = nullptr;
}

void LocalizedLabel::Localize() {
    Label* label = GetObject()->GetComponent<Label>();
    // An empty key adopts the label's text. This must come before SetText replaces that text with
    // the translation; later passes use the stored key.
    if (key.empty() && label != nullptr) key = label->Text();
    if (key.empty()) return;
    const text::LabelText value = text::LocalizeLabel(text::CurrentLocalization(), key, LastLanguage());
    if (label == nullptr) return;
    if (const ReplaceArabic* sizes = GetObject()->GetComponent<ReplaceArabic>()) {
        // Set on each pass, so leaving Arabic brings the other size back.
        label->SetFontSize(value.arabic ? sizes->Arabic_Size : sizes->Non_Arabic_Size);
    }
    label->SetText(value.text);
}

}  // namespace ui
