/*
 * Handles the writer's less common work: more room for the text, and values that Text() could not
 * copy as they stand. EscapedText() writes the quotes and makes sure the body is UTF-8 before
 * Escaped() walks it. Everything goes out through Put(), which keeps `used` in step.
 */
#include "core/profile/SnapshotJsonWriter.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

}  // namespace

// Doubling alone fails for an empty text or a large piece: size 64, used 60 and 100 bytes more
// give max(128, 160) = 160.
void SnapshotJsonWriter::Grow(std::size_t bytes) { text.resize(std::max(text.size() * 2, used + bytes)); }

void SnapshotJsonWriter::EscapedText(std::string_view value) {
    Put('"');
    // Texts are repaired where they enter the game; should one slip through, its bad parts are
    // written as U+FFFD rather than ending the program or the snapshot.
    if (text::IsValidUtf8(value)) {
        Escaped(value);
    } else {
        Escaped(text::RepairUtf8(value));
    }
    Put('"');
}

void SnapshotJsonWriter::Escaped(std::string_view wellFormed) {
    std::size_t plainFrom = 0;
    for (std::size_t at = 0; at < wellFormed.size(); ++at) {
        const auto byte = static_cast<unsigned char>(wellFormed[at]);
        if (!NeedsEscape(byte)) continue;
        // Flushes the plain run before the escape: a"b puts a, then \", and the Put after the loop
        // writes b.
        Put(wellFormed.substr(plainFrom, at - plainFrom));
        plainFrom = at + 1;
        switch (byte) {
            case '"': Put("\\\""); break;
            case '\\': Put("\\\\"); break;
            case '\b': Put("\\b"); break;
            case '\f': Put("\\f"); break;
            case '\n': Put("\\n"); break;
            case '\r': Put("\\r"); break;
            case '\t': Put("\\t"); break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
                Put(std::string_view(escape, sizeof escape));
            }
        }
    }
    Put(wellFormed.substr(plainFrom));
}
