#pragma once
// The cipher of the data tables packed with the game: AES-256-CBC with PKCS#7 padding over Base64
// text. The key is the first 32 characters of the tables' text key (a setting) and the
// initialisation vector its first 16 characters.

#include <optional>
#include <string>
#include <string_view>

class Cryptography {
public:
    // A key that is not 32 or more plain ASCII characters makes every call give none (logged once
    // here, without the key).
    explicit Cryptography(std::string_view textKey);
    // No key yet: every call gives none.
    Cryptography() = default;

    bool HasValidKey() const { return valid; }

    // Base64 text -> plain text; none for bad Base64, a wrong key or bad padding.
    std::optional<std::string> DecryptAES256(std::string_view encrypt) const;
    // Plain text -> Base64 text of the cipher; the tool that builds the table files uses it.
    std::optional<std::string> EncryptAES256(std::string_view plain) const;

private:
    std::string KEY_256;
    std::string KEY_128;
    bool valid = false;
};
