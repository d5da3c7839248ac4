// Panels made from their templates: under the first UI root, opened, kept by the opener and opened
// again; a missing template says the feature is coming soon; without a UI root nothing is made.

#include <gtest/gtest.h>

#include "platform/engine/Templates.h"
#include "platform/ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/framework/PanelUtility.h"
#include "tests/ui/PanelFixture.h"

namespace {

using namespace panel_testing;

class PanelFactoryTest : public ::testing::Test, public PanelFixture {
protected:
    PanelFactoryTest() {
        engine::Templates::Register("Prefab/UI/Panel_Test", [](engine::Object* parent) {
            engine::Object* root = engine::CreateObject("Panel_Test", parent);
            root->SetLocalScale({2.0f, 2.0f, 2.0f});
            return root;
        });
    }

    // What an opener does: makes the popup once and opens the kept one after that.
    TestPopup* OpenCached() {
        if (!cached) cached = PanelUtility::CreatePanel<TestPopup>("Panel_Test");
        if (cached) cached->Open();
        return cached.Get();
    }

    engine::Ref<TestPopup> cached;
};

TEST_F(PanelFactoryTest, TheOpenerMakesThePanelOnceAndAgainAfterItsSceneWent) {
    TestPopup* made = OpenCached();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsOpened());
    EXPECT_EQ(made->GetObject()->Parent(), rootObject);
    EXPECT_EQ(made->GetObject()->LocalScale(), engine::Vec3::One());

    made->Close();
    EXPECT_EQ(OpenCached(), made);
    EXPECT_TRUE(made->IsOpened());
    EXPECT_EQ(rootObject->ChildCount(), 1);

    world.LoadScene("Game", [this] { MakeRoot(); });
    world.RunFrames(1);
    EXPECT_FALSE(cached);
    TestPopup* remade = OpenCached();
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->GetObject()->Parent(), rootObject);
}

TEST_F(PanelFactoryTest, AMissingTemplateSaysItIsComingSoon) {
    EXPECT_EQ(PanelUtility::CreatePanel<TestPopup>("Panel_Nowhere"), nullptr);

    MessageBoxPanel* box = MessageBox::Instance()->ShownPanel();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(box->MessageLabel()->Text(), MessageBox::Instance()->Text(StringIndex::CommingSoon));
    EXPECT_TRUE(box->ButtonAt(MessageResult::Ok)->ActiveSelf());
    EXPECT_FALSE(box->ButtonAt(MessageResult::Cancel)->ActiveSelf());
}

TEST_F(PanelFactoryTest, WithoutAUIRootNothingIsMade) {
    world.LoadScene("Empty", [] {});
    world.RunFrames(1);
    EXPECT_EQ(PanelUtility::CreatePanel<TestPopup>("Panel_Test"), nullptr);
    EXPECT_EQ(PanelUtility::CreatePanel<TestPopup>("Panel_Nowhere"), nullptr);
    EXPECT_EQ(MessageBox::Instance()->ShownPanel(), nullptr);
}

}  // namespace
