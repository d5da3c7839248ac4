/*
 * Checks AES-256 in CBC mode in three ways: against a published block, by round trips of lengths
 * around the 16-byte block, and with input that must be refused. The tests share one 32-byte key
 * and one 16-byte vector. A refusal is an empty optional, so a result is tested before it is used
 * where failure is possible.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <gtest/gtest.h>

namespace {

// Reads two digits at a time, so "603d" gives 0x60 and 0x3d. A single digit left at the end is
// ignored, and a pair without any hex digit makes std::stoi throw.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16)));
    }
    return bytes;
}

const auto testKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const auto testVector = FromHex("000102030405060708090a0b0c0d0e0f");

}  // namespace

TEST(Aes256Cbc, MatchesThePublishedFirstBlockAndAddsAPaddingBlock) {
    // The first CBC-AES256 block of the well-known block-cipher mode test vectors.
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = crypto::Aes256Cbc::Encrypt(plain, testKey, testVector);
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 32u);  // a whole block of PKCS#7 padding follows a whole block
    EXPECT_EQ(std::vector<std::uint8_t>(cipher->begin(), cipher->begin() + 16),
              FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

TEST(Aes256Cbc, RoundTripsEveryLengthAroundABlock) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::vector<std::uint8_t> plain(length, 0x41);
        const auto cipher = crypto::Aes256Cbc::Encrypt(plain, testKey, testVector);
        ASSERT_TRUE(cipher.has_value());
        // Padding is added even when the text fills its last block: 0 bytes give 16, 15 give 16,
        // 16 give 32 and 100 give 112.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(crypto::Aes256Cbc::Decrypt(*cipher, testKey, testVector), plain) << length;
    }
}

TEST(Aes256Cbc, RefusesWrongKeysSizesAndDamagedCipherText) {
    const std::vector<std::uint8_t> plain(40, 0x42);
    const auto cipher = *crypto::Aes256Cbc::Encrypt(plain, testKey, testVector);
    auto wrongKey = testKey;
    wrongKey[0] ^= 1;
    // The cipher text is padded blocks and nothing more, so a wrong key shows only as padding that
    // does not fit. Key, vector and text are fixed, so the outcome is the same on every run.
    EXPECT_FALSE(crypto::Aes256Cbc::Decrypt(cipher, wrongKey, testVector).has_value());
    // 40 bytes are padded to 48; the 47 left here are not a whole number of blocks.
    const std::vector<std::uint8_t> cut(cipher.begin(), cipher.end() - 1);
    EXPECT_FALSE(crypto::Aes256Cbc::Decrypt(cut, testKey, testVector).has_value());
    EXPECT_FALSE(crypto::Aes256Cbc::Decrypt({}, testKey, testVector).has_value());
    // 16 bytes would be a key for AES-128, but this cipher takes 32 only.
    const std::vector<std::uint8_t> shortKey(16, 1);
    EXPECT_FALSE(crypto::Aes256Cbc::Encrypt(plain, shortKey, testVector).has_value());
    const std::vector<std::uint8_t> shortVector(15, 1);
    EXPECT_FALSE(crypto::Aes256Cbc::Decrypt(cipher, testKey, shortVector).has_value());
}
