#include "platform/render/TextMarkup.h"

#include <gtest/gtest.h>

namespace render {
namespace {

const engine::Color kBase{1.0f, 1.0f, 1.0f, 0.5f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 0.5f};
const engine::Color kBlue{0.0f, 0.0f, 1.0f, 0.5f};

struct MarkupCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(TextMarkupTest, SplitsColourCodesIntoRuns) {
    const MarkupCase cases[] = {
        {"plain", {{"plain", kBase}}},
        {"[ff0000]red[-] white", {{"red", kRed}, {" white", kBase}}},
        {"[ff0000]a[0000ff]b[-]c[-]d", {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kBase}}},
        // A code's own alpha multiplies the label's.
        {"[0000ff80]x", {{"x", engine::Color(0.0f, 0.0f, 1.0f, 128.0f / 255.0f * 0.5f)}}},
        // An unmatched pop is dropped; text that is not a code stays as written.
        {"[-]a[abc]b[zzzzzz]c[ff0000", {{"a[abc]b[zzzzzz]c[ff0000", kBase}}},
        {"[b89d5c]-", {{"-", engine::Color(0xb8 / 255.0f, 0x9d / 255.0f, 0x5c / 255.0f, 0.5f)}}},
        {"[ff0000][-]", {}},
    };
    for (const MarkupCase& row : cases) {
        EXPECT_EQ(ParseColourCodes(row.text, kBase), row.runs) << row.text;
    }
}

}  // namespace
}  // namespace render
