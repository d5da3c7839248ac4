#pragma once
// LocalizedLabel: makes the label on its object show the text of `key` in the current language. It
// runs its localisation step when it begins, on every later activation, when the dictionary's
// language changes, and on ReflashLocalize (after code changed the key). Arabic is shaped for
// display, at the ReplaceArabic size when the object has one, when the player's UI language is "AR"
// or the key is the language picker's Arabic entry.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/text/Localization.h"

namespace ui {

class LocalizedLabel : public engine::Component {
public:
    std::string key;
    bool IsStarted() const { return started; }

    // The player's UI language (the profile's last language); by default the dictionary's current
    // language. nullptr restores the default.
    static void SetLastLanguageSource(std::function<std::string()> source);
    static std::string LastLanguage();

    void ReflashLocalize() { Localize(); }

    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnTeardown() override;
    ~LocalizedLabel() override;

private:
    void Localize();
    void Unsubscribe();

    bool started = false;
    text::Localization* subscribedTo = nullptr;
    text::Localization::Subscription subscription = 0;
};

}  // namespace ui
