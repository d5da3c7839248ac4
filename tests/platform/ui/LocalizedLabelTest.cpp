/*
 * Follows a label from its key to its drawn text and font size as the language changes. The
 * component takes its key from the text the label starts with, looks it up in the current
 * dictionary and writes the result back into the label, shaped and at the Arabic size where Arabic
 * applies. A language change refreshes active labels at once, inactive ones on activation, and a
 * changed key waits for a refresh.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/ReplaceArabic.h"
#include "platform/ui/TestApi.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

// The dictionary is made current before the label is built, so the first lookup already finds it.
// The destructor clears that global pointer while the dictionary member still exists.
struct LocalizedScene : UiFixture {
    LocalizedScene() {
        EXPECT_TRUE(dictionary.LoadText("KEY\tUS\tKR\tAR\n"
                                        "stage\tStage 5\t스테이지 5\tمرحلة 5\n"
                                        "play\tPlay\t시작\tلعب\n"
                                        "setting_arap\tعربي\tعربي\tعربي\n"));
        text::SetCurrentLocalization(&dictionary);
        world.Build([this] {
            labelObject = engine::CreateObject("Label_Title", rootObject);
            label = labelObject->AddComponent<ui::Label>();
            label->SetText("stage");  // the key, as templates set it
            sizes = labelObject->AddComponent<ui::ReplaceArabic>();
            localized = labelObject->AddComponent<ui::LocalizedLabel>();
        });
        ui::StepFrames(1);
    }
    ~LocalizedScene() { text::SetCurrentLocalization(nullptr); }

    text::Localization dictionary;
    engine::Object* labelObject = nullptr;
    ui::Label* label = nullptr;
    ui::ReplaceArabic* sizes = nullptr;
    ui::LocalizedLabel* localized = nullptr;
};

// "مرحلة 5" shaped: the digit first on the left, then teh marbuta final, lam medial, hah initial,
// reh final and meem initial, as they are drawn from left to right.
const std::string kShapedStageFive = "5 \uFE94\uFEE0\uFEA3\uFEAE\uFEE3";

TEST(LocalizedLabel, FollowsTheLanguageAndShapesArabicAtItsSize) {
    LocalizedScene scene;
    // The scene never sets this key: it was taken from the label's initial text before the
    // translation replaced that text.
    EXPECT_EQ(scene.localized->key, "stage");
    EXPECT_EQ(scene.label->Text(), "Stage 5");
    EXPECT_EQ(scene.label->FontSize(), 20);

    scene.dictionary.SetLanguage("KR");
    EXPECT_EQ(scene.label->Text(), "스테이지 5");

    scene.dictionary.SetLanguage("AR");
    EXPECT_EQ(scene.label->Text(), kShapedStageFive);
    EXPECT_EQ(scene.label->FontSize(), 30);

    // Inactive labels catch up when they come back.
    scene.labelObject->SetActive(false);
    // The inactive label keeps its old text and size; activating it refreshes both within the
    // call, with no frame in between.
    scene.dictionary.SetLanguage("US");
    EXPECT_EQ(scene.label->Text(), kShapedStageFive);
    scene.labelObject->SetActive(true);
    EXPECT_EQ(scene.label->Text(), "Stage 5");
    EXPECT_EQ(scene.label->FontSize(), 20);
}

TEST(LocalizedLabel, ANewKeyShowsOnlyAfterReflashLocalize) {
    LocalizedScene scene;
    // Assigning the key is a plain field write, so even further frames leave the old text in
    // place.
    scene.localized->key = "play";
    ui::StepFrames(2);
    EXPECT_EQ(scene.label->Text(), "Stage 5");
    scene.localized->ReflashLocalize();
    EXPECT_EQ(scene.label->Text(), "Play");

    scene.localized->key = "no_such_text";
    scene.localized->ReflashLocalize();
    EXPECT_EQ(scene.label->Text(), "no_such_text");
}

TEST(LocalizedLabel, TheArabicEntryIsShapedAndSizedInEveryLanguage) {
    LocalizedScene scene;
    scene.localized->key = "setting_arap";
    scene.localized->ReflashLocalize();
    // Drawn from the left: yeh final, beh initial, reh final, ain initial. The dictionary is still
    // in US here; the key alone brings the shaping and the size 30.
    EXPECT_EQ(scene.label->Text(), "\uFEF2\uFE91\uFEAE\uFECB");
    EXPECT_EQ(scene.label->FontSize(), 30);

    // Shaping follows the player's UI language (the profile's), not the dictionary's column.
    ui::LocalizedLabel::SetLastLanguageSource([] { return std::string("US"); });
    scene.localized->key = "play";
    // The broadcast makes the label look up its new key, so no ReflashLocalize is needed. The text
    // comes from the AR column, but with "US" as the player's language it stays unshaped at size
    // 20.
    scene.dictionary.SetLanguage("AR");
    // The source is static and would carry over into other tests. It can be reset before the
    // checks because the label was already updated inside SetLanguage.
    ui::LocalizedLabel::SetLastLanguageSource(nullptr);
    EXPECT_EQ(scene.label->Text(), "لعب");
    EXPECT_EQ(scene.label->FontSize(), 20);
}

}  // namespace
