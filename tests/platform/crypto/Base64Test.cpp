#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(crypto::Base64Encode(BytesOf(plain)), encoded);
        const auto decoded = crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(*decoded, BytesOf(plain));
    }
    const std::vector<std::uint8_t> allBytes = {0x00, 0xff, 0xfe, 0x80, 0x7f};
    EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(allBytes)), allBytes);
}

TEST(Base64, SkipsLineBreaksAndRefusesDamagedText) {
    EXPECT_EQ(crypto::Base64Decode("Zm9v\r\nYmFy\n"), BytesOf("foobar"));
    const char* damaged[] = {
        "Zm9",        // a group cut short
        "Zm9v!mFy",   // outside the alphabet
        "Zg==Zm9v",   // data after the padding
        "Z===",       // padding where a digit is needed
        "Zm9vY",      // one digit left over
        "Zg=",        // padding not completing the group
    };
    for (const char* text : damaged) EXPECT_FALSE(crypto::Base64Decode(text).has_value()) << text;
}
