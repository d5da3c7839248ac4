// The settings' language picker with every language the game offers: each button, tapped where it
// stands on the card, switches the texts to its language and shows as chosen, and each reads in its
// own language. With QELVO_SCREENS_DIR set, the picker is written there in English, Russian and
// Arabic as Panel_Setting-languages.png, Panel_Setting-languages-RU.png and -AR.png.

#include "tests/ui/settings/SettingFixture.h"
#include "ui/settings/LanguageChoice.h"
#include "ui/settings/SettingTemplate.h"

namespace {

TEST_F(SettingTest, EveryLanguageButtonIsTappableAndSwitchesToItsLanguage) {
    GameSettingPanel* panel = OpenPanel();
    // From the last one back, so that every tap changes the language.
    for (auto option = LanguageChoice::kOptions.rbegin(); option != LanguageChoice::kOptions.rend(); ++option) {
        const std::string button = setting_template::LanguageButton(option->key);
        ASSERT_TRUE(Tap(button)) << option->key << " cannot be tapped";
        ui::StepFrames(2);
        EXPECT_EQ(texts.Language(), option->key);
        EXPECT_EQ(account->m_LastLanguage, option->key);
        EXPECT_EQ(panel->GetObject()->Find(button)->GetComponent<ui::Sprite>()->SpriteName(), "button_blue") << option->key;
        // Arabic reads through its shaped text (its own test); every other name as it is spelled.
        if (option->nameKey.empty()) {
            EXPECT_EQ(LabelAt(*panel, button + "/Label")->Text(), option->ownName) << option->key;
        }
    }
}

}  // namespace
