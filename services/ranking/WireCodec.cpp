/*
 * Writes and reads the ranking server's byte format. The writer appends to one growing vector. The
 * reader keeps a position and a failed flag: a read asks Has before it touches a byte, and the
 * position moves only when the bytes are there. Nothing clears the flag again, so after one short
 * read the later ones give zero or empty values, and a single Ok() at the end covers a whole
 * record.
 */
#include "services/ranking/WireCodec.h"

#include <limits>

namespace ranking {

namespace {

void AppendLittleEndian(Bytes& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void WireWriter::U16(std::uint16_t value) { AppendLittleEndian(bytes, value, 2); }
void WireWriter::U16BigEndian(std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}
// The unsigned type of the same width keeps the bit pattern: -2 is written as FE FF FF FF.
void WireWriter::I32(std::int32_t value) { AppendLittleEndian(bytes, static_cast<std::uint32_t>(value), 4); }
void WireWriter::U32(std::uint32_t value) { AppendLittleEndian(bytes, value, 4); }
void WireWriter::I64(std::int64_t value) { AppendLittleEndian(bytes, static_cast<std::uint64_t>(value), 8); }
void WireWriter::U64(std::uint64_t value) { AppendLittleEndian(bytes, value, 8); }

void WireWriter::Text(std::string_view text) {
    I32(static_cast<std::int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void WireWriter::TextArray(const std::vector<std::string>& texts) {
    U16(static_cast<std::uint16_t>(texts.size()));
    for (const std::string& text : texts) Text(text);
}

bool WireReader::Has(std::size_t count) {
    // Comparing with what remains, instead of adding count to the position, keeps a huge count
    // from overflowing the sum.
    if (failed || count > Remaining()) {
        failed = true;
        return false;
    }
    return true;
}

std::uint64_t WireReader::LittleEndian(std::size_t width) {
    if (!Has(width)) return 0;
    std::uint64_t value = 0;
    // Each byte is widened to 64 bits first; shifted as an int, the upper bytes of a 64-bit value
    // would be lost.
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{bytes[position + i]} << (8 * i);
    position += width;
    return value;
}

std::uint8_t WireReader::U8() { return static_cast<std::uint8_t>(LittleEndian(1)); }
std::uint16_t WireReader::U16() { return static_cast<std::uint16_t>(LittleEndian(2)); }
std::uint16_t WireReader::U16BigEndian() {
    if (!Has(2)) return 0;
    const auto value = static_cast<std::uint16_t>((bytes[position] << 8) | bytes[position + 1]);
    position += 2;
    return value;
}
std::int32_t WireReader::I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4))); }
std::uint32_t WireReader::U32() { return static_cast<std::uint32_t>(LittleEndian(4)); }
std::int64_t WireReader::I64() { return static_cast<std::int64_t>(LittleEndian(8)); }
std::uint64_t WireReader::U64() { return LittleEndian(8); }

ByteView WireReader::Take(std::size_t count) {
    if (!Has(count)) return {};
    const ByteView taken = bytes.subspan(position, count);
    position += count;
    return taken;
}

std::string WireReader::Text() {
    const std::int32_t count = I32();
    // Must come before the cast: -1 as a size_t would be enormous and fail the reader.
    if (count <= 0) return {};
    const ByteView text = Take(static_cast<std::size_t>(count));
    return std::string(text.begin(), text.end());
}

std::vector<std::string> WireReader::TextArray() {
    const std::uint16_t count = U16();
    std::vector<std::string> texts;
    // Stopping at the first failure keeps a count of 65,535 in a short record from adding
    // thousands of empty texts.
    for (std::uint16_t i = 0; i < count && Ok(); ++i) texts.push_back(Text());
    if (!Ok()) texts.clear();
    return texts;
}

}  // namespace ranking
