/*
 * Converts table text between its plain and its packed form with a key fixed at construction.
 * DecryptAES256 undoes Base64 and then the cipher; EncryptAES256 applies the same steps in reverse
 * order. Both depend on valid, which the constructor sets only after cutting both parts from the
 * key.
 */
#include "core/tables/Cryptography.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/log/Log.h"

namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

Cryptography::Cryptography(std::string_view textKey) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the comparison.
    const bool ascii = std::all_of(textKey.begin(), textKey.end(),
                                   [](char character) { return static_cast<unsigned char>(character) < 0x80; });
    if (!ascii || textKey.size() < crypto::Aes256Cbc::keySize) {
        logging::Error("Cryptography: the data table key must be at least {0} ASCII characters",
                       crypto::Aes256Cbc::keySize);
        return;
    }
    // Both parts start at the key's first character, and characters after the first keySize are
    // ignored. Table files have to be built with the same cut, or they no longer decipher.
    KEY_256 = std::string(textKey.substr(0, crypto::Aes256Cbc::keySize));
    KEY_128 = std::string(textKey.substr(0, crypto::Aes256Cbc::ivSize));
    valid = true;
}

std::optional<std::string> Cryptography::DecryptAES256(std::string_view encrypt) const {
    // Nothing is logged here; a rejected key was already reported by the constructor.
    if (!valid) return std::nullopt;
    const auto cipher = crypto::Base64Decode(encrypt);
    if (!cipher) {
        logging::Error("Cryptography.DecryptAES256: the text is not Base64");
        return std::nullopt;
    }
    const auto plain = crypto::Aes256Cbc::Decrypt(*cipher, BytesOf(KEY_256), BytesOf(KEY_128));
    if (!plain) {
        logging::Error("Cryptography.DecryptAES256: the text does not decipher with the table key");
        return std::nullopt;
    }
    return std::string(plain->begin(), plain->end());
}

std::optional<std::string> Cryptography::EncryptAES256(std::string_view plain) const {
    if (!valid) return std::nullopt;
    const auto cipher = crypto::Aes256Cbc::Encrypt(BytesOf(plain), BytesOf(KEY_256), BytesOf(KEY_128));
    if (!cipher) return std::nullopt;
    return crypto::Base64Encode(*cipher);
}
