/*
 * Checks what a toggle and an input field hold after an edit and whether their onChange listeners
 * hear of it. The tests build widgets in a fresh UiFixture, change them through direct calls or a
 * click on their object path, then compare the state and the collected values. Silent calls pass
 * false as the second argument.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/Toggle.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

TEST(Toggle, SetTellsListenersOnlyWhenAskedAndClicksFlipIt) {
    UiFixture scene;
    engine::Object* object = scene.MakeSprite("Toggle_Sound", scene.rootObject, {0, 0}, 100, 100);
    auto* toggle = object->AddComponent<ui::Toggle>();
    std::vector<bool> told;
    toggle->onChange.push_back([&](bool value) { told.push_back(value); });

    toggle->Set(true, false);
    EXPECT_TRUE(toggle->Value());
    EXPECT_TRUE(told.empty());
    toggle->Set(true);  // no change, nothing to tell
    EXPECT_TRUE(told.empty());
    // The value is true here, so the click makes it false and gives `told` its first entry; the
    // Set after it adds the second.
    ASSERT_TRUE(ui::Click("UI Root/Toggle_Sound"));
    EXPECT_FALSE(toggle->Value());
    toggle->Set(true);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST(Toggle, GroupKeepsOneChoice) {
    UiFixture scene;
    auto* english = scene.MakeSprite("US", scene.rootObject, {-200, 0}, 100, 100)->AddComponent<ui::Toggle>();
    auto* korean = scene.MakeSprite("KR", scene.rootObject, {200, 0}, 100, 100)->AddComponent<ui::Toggle>();
    // Sharing a group number is what lets a click on one toggle clear the other.
    english->group = korean->group = 1;
    english->Set(true);
    ASSERT_TRUE(ui::Click("UI Root/KR"));
    EXPECT_TRUE(korean->Value());
    EXPECT_FALSE(english->Value());
    ASSERT_TRUE(ui::Click("UI Root/KR"));  // the chosen one stays chosen
    EXPECT_TRUE(korean->Value());
}

TEST(InputField, ChangeEventOnEveryEditAndTheLimitCountsCharacters) {
    UiFixture scene;
    auto* field = scene.MakeSprite("Input_Nickname", scene.rootObject, {0, 0}, 300, 60)->AddComponent<ui::InputField>();
    field->characterLimit = 3;
    std::vector<std::string> changes;
    field->onChange.push_back([&](const std::string& value) { changes.push_back(value); });
    field->Type("가");
    // One character is already held, so the limit of 3 keeps only the first two of these, giving
    // "가나다". Each takes three bytes in UTF-8, so a limit in bytes would have stopped after "가".
    field->Type("나다라");
    field->SetText("quiet", false);
    EXPECT_EQ(changes, (std::vector<std::string>{"가", "가나다"}));
    EXPECT_EQ(field->Text(), "qui");
}

}  // namespace
