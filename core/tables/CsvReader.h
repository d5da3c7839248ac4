#pragma once
// Reads an enciphered CSV table packed under "DataBase/".

#include <string>
#include <string_view>

#include "core/tables/Cryptography.h"
#include "core/tables/TextResourceLoader.h"

class CsvReader {
public:
    CsvReader() = default;
    CsvReader(TextResourceLoader loader, Cryptography cryptography)
        : loader(std::move(loader)), cryptography(std::move(cryptography)) {}

    // The deciphered text of "DataBase/" + `file` up to its first "."; empty (with a log line)
    // when the resource is missing or does not decipher. Bytes that are not UTF-8 read as U+FFFD.
    std::string Read(std::string_view file) const;

private:
    TextResourceLoader loader;
    Cryptography cryptography;
};
