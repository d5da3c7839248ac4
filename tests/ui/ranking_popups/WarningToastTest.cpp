// The warning toast: the text of each code, the text kept for a code without one, the clip played
// from its start on every warning, and the toast off the panel stack once its clip has faded it.

#include "platform/engine/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "tests/ui/ranking_popups/PopupsFixture.h"
#include "ui/ranking/RankingPopups.h"
#include "ui/ranking/WarningPanel.h"

namespace ranking::testing {
namespace {

class WarningToastTest : public PopupsFixture {
protected:
    engine::Object* Toast() { return engine::FindObject("UI Root/Warning(Clone)/Warning"); }
    std::string Key() { return Toast()->Find("Sprite_Background/Label")->GetComponent<ui::LocalizedLabel>()->key; }
    std::string Text() { return Toast()->Find("Sprite_Background/Label")->GetComponent<ui::Label>()->Text(); }
    float Alpha() { return Toast()->GetComponent<ui::Panel>()->Alpha(); }
};

TEST_F(WarningToastTest, EveryCodeWithATextShowsItsOwn) {
    for (int code : {1, 8, 12, 13, 14, 15, 17, 18, 19}) {
        ranking_popups::ShowWarning(code, RankingMgr::WarningTextKey(code));
        ASSERT_NE(Toast(), nullptr);
        EXPECT_EQ(Key(), "rank" + std::to_string(code));
        EXPECT_EQ(Text(), texts.Get("rank" + std::to_string(code))) << code;
    }
    // A code without a text keeps the last one.
    ranking_popups::ShowWarning(16, RankingMgr::WarningTextKey(16));
    EXPECT_EQ(Key(), "rank19");
}

TEST_F(WarningToastTest, EachWarningPlaysTheClipFromItsStartAndItFadesOnItsOwn) {
    ranking_popups::ShowWarning(18, "rank18");
    auto* clip = Toast()->GetComponent<engine::Animation>();
    EXPECT_TRUE(clip->IsPlaying(WarningPanel::kClip));
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    ranking_popups::ShowWarning(8, "rank8");
    EXPECT_LT(clip->Time(), 0.05f) << "played again from the start";
    EXPECT_EQ(Key(), "rank8");
    EXPECT_EQ(Toast()->LocalPosition().y, 0.0f);

    auto* toast = engine::FindObject("UI Root/Warning(Clone)")->GetComponent<WarningPanel>();
    RunFor(WarningPanel::kClipSeconds - 0.2f);
    EXPECT_TRUE(toast->IsOpened());
    RunFor(0.7f);
    EXPECT_FALSE(toast->IsOpened()) << "a faded toast leaves the panel stack, so the back key passes it";
    EXPECT_FALSE(toast->GetObject()->ActiveSelf());
}

}  // namespace
}  // namespace ranking::testing
