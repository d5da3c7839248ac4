// Page and zoom of the board view.

#include "tests/editor/tools/ToolFixture.h"

namespace {

using ViewTest = ToolFixture;

// Presses the zoom buttons far more often than needed in both ratio modes and checks that the
// camera size stops at each mode's own bounds.
TEST_F(ViewTest, ZoomStopsAtItsBoundsAfterManySteps) {
    struct Row {
        bool nofixedratio;
        float start;
        float largest;
        float smallest;
    };
    for (const Row& row : {Row{false, 3.0f, 5.0f, 1.0f}, Row{true, 2.22f, 5.82f, 1.82f}}) {
        session.nofixedratio = row.nofixedratio;
        session.cameraSize = row.start;
        for (int step = 0; step < 30; ++step) Press("Scale_Right");
        EXPECT_FLOAT_EQ(session.cameraSize, row.largest);
        for (int step = 0; step < 40; ++step) Press("Scale_Left");
        EXPECT_FLOAT_EQ(session.cameraSize, row.smallest);
    }
    session.nofixedratio = false;
    // A size still below 5 takes its full step of 0.2, so it ends at 5.1 and is not cut back to 5.
    session.cameraSize = 4.9f;
    Press("Scale_Right");
    EXPECT_FLOAT_EQ(session.cameraSize, 5.1f);
}

}  // namespace
