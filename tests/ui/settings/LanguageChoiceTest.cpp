// The language pick: every open screen relabels at once, Arabic is shaped at its own size, and the
// pick outlives the run.

#include "platform/text/ArabicShaper.h"
#include "platform/ui/ReplaceArabic.h"
#include "tests/ui/settings/SettingFixture.h"
#include "ui/framework/PanelUtility.h"
#include "ui/settings/LanguageChoice.h"

namespace {

const std::string kTitle = "Group_Content/Title";

std::string LanguageButton(std::string_view key) {
    return "Group_Content/Sprite_Background/Group_Language/Button_" + std::string(key);
}

TEST_F(SettingTest, APickRelabelsEveryOpenPanelAtOnce) {
    GameSettingPanel* panel = OpenPanel();
    ASSERT_EQ(LabelAt(*panel, kTitle)->Text(), "Settings");
    // Another screen open beside the settings: a message popup (it lies over them, so the pick is
    // made by the handler its button calls).
    engine::Ref<GamePopupPanel> popup = PanelUtility::CreatePanel<GamePopupPanel>("Panel_popup");
    ASSERT_TRUE(popup);
    popup->Open(9);
    ui::StepFrames(1);
    ASSERT_EQ(popup->bodytesxt->Text(), "Please check your network connection.");

    panel->OnClickLanguage("KR");
    EXPECT_EQ(texts.Language(), "KR");
    EXPECT_EQ(LabelAt(*panel, kTitle)->Text(), "설정");
    EXPECT_EQ(popup->bodytesxt->Text(), "네트워크 연결을 확인해 주세요.");
    EXPECT_EQ(account->m_LastLanguage, "KR");
    EXPECT_EQ(account->score_label_stage_key, "스테이지");
    const auto* chosen = panel->GetObject()->Find(LanguageButton("KR"))->GetComponent<ui::Sprite>();
    EXPECT_EQ(chosen->SpriteName(), "button_blue");
    EXPECT_EQ(panel->GetObject()->Find(LanguageButton("US"))->GetComponent<ui::Sprite>()->SpriteName(), "panel_row");
}

TEST_F(SettingTest, ArabicIsShapedAtItsOwnSizeAndEveryOtherLanguageIsNot) {
    GameSettingPanel* panel = OpenPanel();
    ui::Label* title = LabelAt(*panel, kTitle);
    const int plainSize = panel->GetObject()->Find(kTitle)->GetComponent<ui::ReplaceArabic>()->Non_Arabic_Size;
    const int arabicSize = panel->GetObject()->Find(kTitle)->GetComponent<ui::ReplaceArabic>()->Arabic_Size;
    ASSERT_NE(plainSize, arabicSize);
    // The Arabic entry reads in Arabic whatever the language.
    const std::string arabicName = text::ArabicShaper::Shape("العربية");
    EXPECT_EQ(LabelAt(*panel, LanguageButton("AR") + "/Label")->Text(), arabicName);

    ASSERT_TRUE(Tap(LanguageButton("AR")));
    EXPECT_EQ(title->Text(), text::ArabicShaper::Shape("الإعدادات"));
    EXPECT_NE(title->Text(), "الإعدادات");
    EXPECT_EQ(title->FontSize(), arabicSize);

    ASSERT_TRUE(Tap(LanguageButton("DE")));
    EXPECT_EQ(title->Text(), "Einstellungen");
    EXPECT_EQ(title->FontSize(), plainSize);
    EXPECT_EQ(LabelAt(*panel, LanguageButton("AR") + "/Label")->Text(), arabicName);
}

TEST_F(SettingTest, ThePickIsWhatTheNextStartTakes) {
    const device::DeviceLocale english{"en", "US"};
    // Nothing picked yet: the device decides.
    EXPECT_EQ(LanguageChoice::StartLanguage({"ja", "JP"}, texts), "JP");

    OpenPanel();
    ASSERT_TRUE(Tap(LanguageButton("KR")));
    // The next run: the same preferences, freshly read texts, an English device.
    text::Localization nextRun;
    ASSERT_TRUE(nextRun.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
    EXPECT_EQ(LanguageChoice::StartLanguage(english, nextRun), "KR");
    const SaveDataUtility::LoadResult stored = SaveDataUtility::Decode(store.GetBytes(SaveDataUtility::SaveDataKey));
    EXPECT_EQ(stored.record.lastlanguage, "KR");

    // A kept pick the texts no longer hold, or one that was never offered, gives way to the device.
    text::Localization olderTexts;
    ASSERT_TRUE(olderTexts.LoadText("KEY\tUS\tKR\nok\tOK\tOK\n"));
    for (const char* kept : {"XX", "TH", ""}) {
        SCOPED_TRACE(kept);
        store.SetString(LanguageChoice::kPreferenceKey, kept);
        EXPECT_EQ(LanguageChoice::StartLanguage(english, olderTexts), "US");
    }
    EXPECT_FALSE(LanguageChoice::Choose("XX"));
    EXPECT_EQ(texts.Language(), "KR");
}

}  // namespace
