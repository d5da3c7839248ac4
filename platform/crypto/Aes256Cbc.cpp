/*
 * Encrypts and decrypts whole buffers in memory through OpenSSL's EVP interface. Both public
 * methods go through Run, which differs between them only in the direction flag and one extra
 * length check for decryption. Any failure yields no result, never partial output.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "platform/log/Log.h"

namespace crypto {
namespace {

// Frees the context on every return path of Run.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

std::optional<std::vector<std::uint8_t>> Run(bool encrypt, std::span<const std::uint8_t> input,
                                             std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv) {
    if (key.size() != Aes256Cbc::keySize || iv.size() != Aes256Cbc::ivSize) {
        logging::Error("Aes256Cbc: key must be {0} bytes and vector {1} bytes", Aes256Cbc::keySize,
                       Aes256Cbc::ivSize);
        return std::nullopt;
    }
    // OpenSSL takes lengths as int, and the output may be one block longer than the input, so that
    // block is kept in reserve.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - Aes256Cbc::blockSize) {
        logging::Error("Aes256Cbc: input of {0} bytes is too large", input.size());
        return std::nullopt;
    }
    // Padding always adds at least one byte, so even an empty plain text encrypts to 16 bytes and
    // valid cipher text is never empty.
    if (!encrypt && (input.empty() || input.size() % Aes256Cbc::blockSize != 0)) {
        logging::Warning("Aes256Cbc: cipher text of {0} bytes is not whole blocks", input.size());
        return std::nullopt;
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Room for the padding: 16 plain bytes become 32, 20 also become 32.
    std::vector<std::uint8_t> output(input.size() + Aes256Cbc::blockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    // Writes the last block after what Update produced. When decrypting, this is where the padding
    // is checked and removed.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        logging::Warning("Aes256Cbc: bad padding (wrong key or damaged data)");
        return std::nullopt;
    }
    // Trims the spare room: 32 cipher bytes holding 20 plain ones start with a 48-byte buffer, get
    // 16 bytes from Update and 4 from Final.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Aes256Cbc::Encrypt(std::span<const std::uint8_t> plain,
                                                            std::span<const std::uint8_t> key,
                                                            std::span<const std::uint8_t> iv) {
    return Run(true, plain, key, iv);
}

std::optional<std::vector<std::uint8_t>> Aes256Cbc::Decrypt(std::span<const std::uint8_t> cipher,
                                                            std::span<const std::uint8_t> key,
                                                            std::span<const std::uint8_t> iv) {
    return Run(false, cipher, key, iv);
}

}  // namespace crypto
