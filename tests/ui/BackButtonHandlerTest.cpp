// The back key closes the top panel, reporting the answer preset for it, except the kinds whose
// owners handle the key (and the classes derived from them).

#include <gtest/gtest.h>

#include "platform/ui/TestApi.h"
#include "tests/ui/PanelFixture.h"

namespace {

using namespace panel_testing;

// Stand-ins for the loading overlays: the first is left to its owner, the second is not.
class Overlay : public TestPopup {};
class DerivedOverlay : public Overlay {};
class SecondOverlay : public TestPopup {};

class BackButtonHandlerTest : public ::testing::Test, public PanelFixture {
protected:
    BackButtonHandlerTest() { BackButtonHandler::LeaveToOwner("LoadingPanel", &BackButtonHandler::IsKind<Overlay>); }
    ~BackButtonHandlerTest() override { BackButtonHandler::LeaveToOwner("LoadingPanel", nullptr); }

public:  // the table below names it

    template <typename T>
    TestPopup* Open(const std::string& name) {
        T* popup = Make<T>(name);
        popup->name = name;
        popup->heard = &heard;
        popup->Open();
        popup->Listen(MessageResult::Cancel);
        return popup;
    }
};

TEST_F(BackButtonHandlerTest, TheKindsLeftToTheirOwnersStayOpen) {
    struct Case {
        const char* what;
        TestPopup* (BackButtonHandlerTest::*open)(const std::string&);
        bool closes;
    };
    const Case cases[] = {
        {"a plain popup", &BackButtonHandlerTest::Open<TestPopup>, true},
        {"the loading overlay", &BackButtonHandlerTest::Open<Overlay>, false},
        {"a class derived from it", &BackButtonHandlerTest::Open<DerivedOverlay>, false},
        {"the second overlay", &BackButtonHandlerTest::Open<SecondOverlay>, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        heard.clear();
        TestPopup* popup = (this->*row.open)("P");
        ui::PressBack();
        EXPECT_EQ(popup->IsOpened(), !row.closes);
        EXPECT_EQ(heard, row.closes ? Heard{"P 2"} : Heard{});
        if (popup->IsOpened()) popup->Close();
    }
}

TEST_F(BackButtonHandlerTest, TheKeyIsReadOncePerPress) {
    Open<TestPopup>("A");
    Open<TestPopup>("B");
    ui::PressBack();
    ui::StepFrames(3);
    EXPECT_EQ(heard, (Heard{"A focus-", "A focus+", "B 2"}));
    EXPECT_EQ(Stack().Count(), 1);
}

}  // namespace
