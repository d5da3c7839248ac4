// Enciphers a text table for packing: AES-256-CBC with PKCS#7 padding, key = the first 32
// characters of the tables' text key, vector = its first 16, written as one line of Base64.
//
//   qelvo-table-encipher --key TEXTKEY SOURCE OUTPUT
//
// The same as: openssl enc -aes-256-cbc -K <hex of key> -iv <hex of vector> -base64 -A

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"

int main(int argc, char** argv) {
    if (argc != 5 || std::string_view(argv[1]) != "--key") {
        std::cerr << "usage: qelvo-table-encipher --key TEXTKEY SOURCE OUTPUT\n";
        return 2;
    }
    const std::string textKey = argv[2];
    if (textKey.size() < crypto::Aes256Cbc::keySize) {
        std::cerr << "qelvo-table-encipher: the text key must have at least 32 characters\n";
        return 2;
    }
    std::ifstream input(argv[3], std::ios::binary);
    if (!input) {
        std::cerr << argv[3] << ": cannot open\n";
        return 1;
    }
    const std::vector<std::uint8_t> plain((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    const std::vector<std::uint8_t> key(textKey.begin(), textKey.begin() + crypto::Aes256Cbc::keySize);
    const std::vector<std::uint8_t> vector(textKey.begin(), textKey.begin() + crypto::Aes256Cbc::ivSize);
    const auto cipher = crypto::Aes256Cbc::Encrypt(plain, key, vector);
    if (!cipher) {
        std::cerr << "qelvo-table-encipher: enciphering failed\n";
        return 1;
    }
    const std::string text = crypto::Base64Encode(*cipher);
    std::ofstream output(argv[4], std::ios::binary | std::ios::trunc);
    output.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!output) {
        std::cerr << argv[4] << ": cannot write\n";
        return 1;
    }
    return 0;
}
