#pragma once
// AES with a 256-bit key in CBC mode with PKCS#7 padding.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace crypto {

class Aes256Cbc {
public:
    static constexpr std::size_t keySize = 32;
    static constexpr std::size_t ivSize = 16;
    static constexpr std::size_t blockSize = 16;

    // None when the key or vector has the wrong size; the key never reaches a log line.
    static std::optional<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> plain,
                                                            std::span<const std::uint8_t> key,
                                                            std::span<const std::uint8_t> iv);
    // None when the sizes are wrong, the cipher text is not whole blocks or its padding is bad
    // (which a wrong key almost always gives).
    static std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher,
                                                            std::span<const std::uint8_t> key,
                                                            std::span<const std::uint8_t> iv);
};

}  // namespace crypto
