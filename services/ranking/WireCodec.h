#pragma once
// The ranking server's byte encodings: little-endian integers, texts as an int32 count of UTF-8
// bytes, text arrays as a uint16 count. The reader never reads past its bytes: a read that would
// marks the reader failed and gives zero, so a record reads field by field and checks Ok() once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ranking {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

class WireWriter {
public:
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void U16(std::uint16_t value);
    void U16BigEndian(std::uint16_t value);
    void I32(std::int32_t value);
    void U32(std::uint32_t value);
    void I64(std::int64_t value);
    void U64(std::uint64_t value);
    void Bool(bool value) { U8(value ? 1 : 0); }
    void Raw(ByteView raw) { bytes.insert(bytes.end(), raw.begin(), raw.end()); }
    // An empty text is the count 0 and no bytes.
    void Text(std::string_view text);
    // At most 65,535 texts fit the count; the caller keeps below that.
    void TextArray(const std::vector<std::string>& texts);

    const Bytes& Written() const { return bytes; }
    Bytes Take() { return std::move(bytes); }

private:
    Bytes bytes;
};

class WireReader {
public:
    explicit WireReader(ByteView bytes) : bytes(bytes) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint16_t U16BigEndian();
    std::int32_t I32();
    std::uint32_t U32();
    std::int64_t I64();
    std::uint64_t U64();
    // Any non-zero byte reads as true.
    bool Bool() { return U8() != 0; }
    // A count of 0 or less reads as an empty text; a count beyond the bytes left fails the reader.
    std::string Text();
    std::vector<std::string> TextArray();
    // The next `count` bytes, or none (and failed) when fewer remain.
    ByteView Take(std::size_t count);

    bool Ok() const { return !failed; }
    std::size_t Remaining() const { return bytes.size() - position; }
    std::size_t Position() const { return position; }
    ByteView Rest() const { return bytes.subspan(position); }

private:
    bool Has(std::size_t count);
    std::uint64_t LittleEndian(std::size_t width);

    ByteView bytes;
    std::size_t position = 0;
    bool failed = false;
};

}  // namespace ranking
