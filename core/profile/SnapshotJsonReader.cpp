/*
 * Reads JSON text through a cursor, at, and hands out typed values without building a tree.
 * Callers use Next to learn the kind of the coming value, then a Read function to take it or Skip
 * to pass over it with its syntax still checked. Two failures are kept apart: a value of another
 * type returns false and leaves the reader usable, while malformed text goes through Break, and
 * the broken state ends the loops and makes Finish return false. Finish therefore has to be asked
 * last, before the values read are relied on.
 */
#include "core/profile/SnapshotJsonReader.h"

#include <algorithm>
#include <charconv>

#include "platform/text/Utf8.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first byte carries the length and the high bits, each later one six bits under 0x80. For
// example 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9. Surrogates have to be joined or
// refused before the call, as DecodeEscape does.
void AppendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Whether a well-formed JSON number is too large for a double. Such a number has never read as a
// number of the wrong type: it makes the text unreadable. Tiny ones read as zero, so they do not.
bool Overflows(std::string_view number) {
    double ignored = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), ignored).ec != std::errc::result_out_of_range) {
        return false;
    }
    // Out of range either way: the decimal order of the first nonzero digit tells which way.
    std::size_t at = number.starts_with('-') ? 1 : 0;
    // Counts the integer digits from the first nonzero one, or goes below zero for zeros right
    // after the point. 1e400 gives 1 + 400 = 401, too large; 0.001e-400 gives -2 - 400 = -402,
    // merely tiny.
    long long order = 0;
    bool seenDigit = false;
    for (; at < number.size() && IsDigit(number[at]); ++at) {
        if (seenDigit || number[at] != '0') {
            seenDigit = true;
            ++order;
        }
    }
    if (at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && IsDigit(number[at]); ++at) {
            if (seenDigit) continue;
            if (number[at] != '0') {
                seenDigit = true;
            } else {
                --order;
            }
        }
    }
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < number.size() && number[at] == '-';
        if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
        constexpr long long kFarEnough = 1'000'000'000;
        long long exponent = 0;
        // ScanNumber has already checked that only digits remain here. The cap keeps an exponent
        // with hundreds of digits from overflowing long long.
        for (; at < number.size(); ++at) exponent = std::min(kFarEnough, exponent * 10 + (number[at] - '0'));
        order += negativeExponent ? -exponent : exponent;
    }
    // Doubles end near 1.8e308 (order 309) and 5e-324 (order -323), so for a number outside them
    // the sign of the order is enough.
    return order > 0;
}

}  // namespace

SnapshotJsonReader::SnapshotJsonReader(std::string_view text) : text(text) {
    if (text.starts_with(kByteOrderMark)) at = kByteOrderMark.size();
}

bool SnapshotJsonReader::Finish() {
    SkipSpace();
    // A NUL byte after the value ends the text, as it always has for snapshots; anywhere else it
    // breaks the text like any other stray byte.
    return !broken && (at == text.size() || text[at] == '\0');
}

// Reads a key with its escapes decoded. key becomes a view into scratch, so it holds only until
// other text is decoded there, as Skip may do; compare it before going on.
bool SnapshotJsonReader::EscapedKey(std::string_view& key) {
    if (broken || at >= text.size() || text[at] != '"') {
        Break();
        return false;
    }
    DecodeText(scratch, false);
    key = scratch;
    return AfterKey();
}

bool SnapshotJsonReader::AfterKey() {
    SkipSpace();
    if (broken || at >= text.size() || text[at] != ':') {
        Break();
        return false;
    }
    ++at;
    return true;
}

// Compares only the word's own length: truely passes as true and leaves ly for the next read to
// refuse. At the end of the text substr returns less, so a cut word fails to match.
bool SnapshotJsonReader::Literal(std::string_view word) {
    if (text.substr(at, word.size()) != word) {
        Break();
        return false;
    }
    at += word.size();
    return true;
}

// Consumes a whole number even when it is no int, so that reading can go on behind it. 12 returns
// true with 12, while 1.0, 1e2 and 3000000000 are consumed and return the empty result. The caller
// must have made sure that at is on the number's first character.
SnapshotJsonReader::ScannedNumber SnapshotJsonReader::ScanNumber() {
    const std::size_t start = at;
    bool isInt = true;
    const bool negative = text[at] == '-';
    if (negative) ++at;
    // The magnitude stops growing past int's range; only whether it fits matters then.
    constexpr unsigned long long kLimit = 2147483648ULL;
    unsigned long long magnitude = 0;
    // A leading zero stands alone in JSON: 012 reads as 0 and leaves 12 behind as stray text.
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (at < text.size() && IsDigit(text[at])) {
        while (at < text.size() && IsDigit(text[at])) {
            // The last value that still grows is 2147483648, giving at most 21474836489, so no
            // count of digits can overflow the magnitude.
            if (magnitude <= kLimit) magnitude = magnitude * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
        }
    } else {
        Break();
        return {};
    }
    if (at < text.size() && text[at] == '.') {
        isInt = false;
        ++at;
        if (at >= text.size() || !IsDigit(text[at])) {
            Break();
            return {};
        }
        while (at < text.size() && IsDigit(text[at])) ++at;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        isInt = false;
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (at >= text.size() || !IsDigit(text[at])) {
            Break();
            return {};
        }
        while (at < text.size() && IsDigit(text[at])) ++at;
    }
    // The negative side reaches one further: -2147483648 fits, 2147483648 does not. Negating as
    // long long keeps that value from overflowing int.
    if (isInt && magnitude <= (negative ? kLimit : kLimit - 1)) {
        return {true, static_cast<int>(negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude))};
    }
    if (Overflows(text.substr(start, at - start))) Break();
    return {};
}

// Takes four hex digits, highest first: 00e9 goes 0, 0, 14, 233. The size check relies on at not
// being past the end, since the unsigned subtraction would wrap.
bool SnapshotJsonReader::Hex4(unsigned& codePoint) {
    if (text.size() - at < 4) {
        Break();
        return false;
    }
    codePoint = 0;
    for (int digit = 0; digit < 4; ++digit) {
        const char c = text[at++];
        unsigned nibble = 0;
        if (IsDigit(c)) {
            nibble = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            nibble = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            nibble = static_cast<unsigned>(c - 'A' + 10);
        } else {
            Break();
            return false;
        }
        codePoint = codePoint * 16 + nibble;
    }
    return true;
}

void SnapshotJsonReader::DecodeEscape(std::string& out) {
    // `at` is past the backslash.
    if (at >= text.size()) {
        Break();
        return;
    }
    const char c = text[at++];
    switch (c) {
        case '"': out += '"'; return;
        case '\\': out += '\\'; return;
        case '/': out += '/'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        default: Break(); return;
    }
    unsigned codePoint = 0;
    if (!Hex4(codePoint)) return;
    // A low surrogate cannot come first, and the next branch demands one right after a high
    // surrogate, so half a pair does not reach AppendUtf8.
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        Break();
        return;
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        unsigned low = 0;
        if (text.substr(at, 2) != "\\u") {
            Break();
            return;
        }
        at += 2;
        if (!Hex4(low)) return;
        if (low < 0xDC00 || low > 0xDFFF) {
            Break();
            return;
        }
        // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, codePoint);
}

// Decodes the text at the cursor and leaves at past the closing quote. Stretches without escapes
// are copied as whole runs starting at plainFrom. On broken text, out may hold the part decoded so
// far.
void SnapshotJsonReader::DecodeText(std::string& out, bool repair) {
    out.clear();
    ++at;  // the opening quote
    bool ascii = true;
    std::size_t plainFrom = at;
    while (!broken) {
        if (at >= text.size()) {
            Break();
            return;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '"') {
            out.append(text.substr(plainFrom, at - plainFrom));
            ++at;
            break;
        }
        if (byte == '\\') {
            out.append(text.substr(plainFrom, at - plainFrom));
            ++at;
            DecodeEscape(out);
            plainFrom = at;
            continue;
        }
        if (byte < 0x20) {
            Break();
            return;
        }
        // Only raw bytes count here. DecodeEscape adds valid UTF-8, so text that is ASCII apart
        // from its escapes needs no repair.
        ascii = ascii && byte < 0x80;
        ++at;
    }
    // Escapes only ever add whole characters, so repairing after decoding gives what repairing the
    // raw text first would.
    if (repair && !ascii) text::RepairUtf8InPlace(out);
}

// Writes value only on success. Another kind is skipped whole and an unfit number has been
// consumed by ScanNumber, so after a mere type mismatch the caller can go on to the next item.
bool SnapshotJsonReader::ReadAnyInt(int& value) {
    if (Next() != Kind::Number) {
        Skip();
        return false;
    }
    const ScannedNumber number = ScanNumber();
    if (broken || !number.fitsInt) return false;
    value = number.value;
    return true;
}

bool SnapshotJsonReader::ReadBool(bool& value) {
    const Kind kind = Next();
    if (kind != Kind::True && kind != Kind::False) {
        Skip();
        return false;
    }
    // Set before the whole word is checked, so value may have changed even when the result is
    // false.
    value = kind == Kind::True;
    return Literal(value ? "true" : "false");
}

bool SnapshotJsonReader::ReadText(std::string& value) {
    if (Next() != Kind::Text) {
        Skip();
        return false;
    }
    DecodeText(value, true);
    return !broken;
}

// Leaves any other kind unread, so callers can try this first and then read the value as its own
// type.
bool SnapshotJsonReader::TakeNull() { return Next() == Kind::Null && Literal("null"); }

// Skipped values pass the same checks as read ones, so a bad escape or number inside them still
// breaks the text.
void SnapshotJsonReader::SkipScalar(Kind kind) {
    switch (kind) {
        case Kind::Text: DecodeText(scratch, false); return;
        case Kind::Number: ScanNumber(); return;
        case Kind::True: Literal("true"); return;
        case Kind::False: Literal("false"); return;
        case Kind::Null: Literal("null"); return;
        default: Break(); return;
    }
}

// Uses skipping as a stack in place of recursion, so deep nesting does not use up the call stack.
// An entry is true for an object and false for an array, which picks NextMember or NextItem. For
// [1,{"a":2}] it pushes false, passes 1, pushes true, passes 2, then pops both as the containers
// end. A lone scalar pushes nothing and ends after one round.
void SnapshotJsonReader::Skip() {
    skipping.clear();
    std::string_view key;
    do {
        const Kind kind = Next();
        if (kind == Kind::Object) {
            EnterObject();
            skipping.push_back(true);
        } else if (kind == Kind::Array) {
            EnterArray();
            skipping.push_back(false);
        } else {
            SkipScalar(kind);
        }
        // Close every container that ends here, up to the one that has a next value.
        while (!broken && !skipping.empty()) {
            const bool more = skipping.back() ? NextMember(key) : NextItem();
            if (more) break;
            skipping.pop_back();
        }
    } while (!broken && !skipping.empty());
}
