// Typing from a script: the text of a `text "..."` line reaches the input field the player tapped,
// on its frame, and a field nobody tapped takes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

TEST(ScriptedTyping, TheTappedFieldTakesTheScriptsText) {
    UiFixture scene;
    auto* tapped = scene.MakeSprite("Input_Nickname", scene.rootObject, {0, 0}, 300, 60)->AddComponent<ui::InputField>();
    auto* other = scene.MakeSprite("Input_Other", scene.rootObject, {0, 300}, 300, 60)->AddComponent<ui::InputField>();
    std::vector<std::string> changes;
    tapped->onChange.push_back([&](const std::string& value) { changes.push_back(value); });
    // The field sits at the screen's centre (360, 640).
    ASSERT_TRUE(scene.world.Script().Load("2 press 360 640\n3 release\n5 text \"Te ster\"\n6 text \"한\"\n"));
    scene.world.RunFrames(8);
    EXPECT_TRUE(tapped->IsSelected());
    EXPECT_EQ(changes, (std::vector<std::string>{"Te ster", "Te ster한"}));
    EXPECT_EQ(other->Text(), "");
}

TEST(ScriptedTyping, ATextWithoutQuotesIsRefused) {
    input::ScriptedInput script;
    logging::Capture capture;
    EXPECT_FALSE(script.Load("5 text Tester\n"));
    EXPECT_TRUE(capture.Contains("line 1: text takes a text in double quotes"));
}

}  // namespace
