#pragma once
// Reads the fields of a binary table file: little-endian 32-bit integers and texts written as a
// byte count in 7-bit groups followed by UTF-8 (bytes that are not UTF-8 read as U+FFFD, logged).
// Every read checks what is left before it reads; the first failure is kept in Error() and every
// later read fails too.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class BinaryTableReader {
public:
    explicit BinaryTableReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
    explicit BinaryTableReader(std::string_view bytes)
        : bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

    std::optional<std::int32_t> ReadInt32();
    std::optional<std::string> ReadString();

    std::size_t Remaining() const { return bytes.size() - position; }
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

private:
    std::optional<std::uint32_t> ReadTextLength();
    void Fail(std::string message);

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    std::string error;
};
