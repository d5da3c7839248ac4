#pragma once
// Reads JSON text in place, one value at a time, by the rules of strict JSON: white space is
// space, tab, CR and LF; numbers have no leading zeros; a text's escapes are the JSON ones, a high
// surrogate only with its low one; a UTF-8 byte order mark may open the text. Nothing is allocated
// per key or per number, and values nest as deep as the text goes without using the call stack.
// A text value that is not UTF-8 reads with its bad parts as U+FFFD.

#include <string>
#include <string_view>
#include <vector>

class SnapshotJsonReader {
public:
    enum class Kind { Object, Array, Text, Number, True, False, Null, Invalid };

    explicit SnapshotJsonReader(std::string_view text);

    // True once the text proved not to be well-formed JSON; every call after that reads nothing.
    bool Broken() const { return broken; }
    // True when the text held exactly one well-formed value, now read (a NUL byte may follow it).
    bool Finish();

    // The kind of the value that comes next; nothing is read.
    Kind Next() {
        SkipSpace();
        if (broken || at >= text.size()) return Kind::Invalid;
        return KindOf(text[at]);
    }

    // A container is entered once Next() named it; then each call gives its next member or item
    // (which the caller reads or skips), and false once the container closed.
    void EnterObject() { Enter(); }
    bool NextMember(std::string_view& key) {
        if (!NextInContainer('}')) return false;
        // Keys as the game writes them have no escapes: they are read where they stand.
        if (at < text.size() && text[at] == '"') {
            std::size_t end = at + 1;
            while (end < text.size() && IsPlainTextByte(text[end])) ++end;
            if (end < text.size() && text[end] == '"') {
                key = text.substr(at + 1, end - at - 1);
                at = end + 1;
                return AfterKey();
            }
        }
        return EscapedKey(key);
    }
    void EnterArray() { Enter(); }
    bool NextItem() { return NextInContainer(']'); }

    // Each reads the next value when it is of that type and returns true; a value of any other type
    // is skipped whole and false returned. An integer outside int's range, or any number with a
    // fraction or an exponent, counts as another type.
    bool ReadInt(int& value) {
        // Most numbers are short and end at once: read those here.
        constexpr std::size_t kShortDigits = 9;
        SkipSpace();
        std::size_t end = at;
        while (end < text.size() && end - at < kShortDigits && text[end] >= '0' && text[end] <= '9') ++end;
        const bool shortNumber = end > at && end - at < kShortDigits && (text[at] != '0' || end == at + 1) &&
                                 (end == text.size() || !EndsNumberBadly(text[end]));
        if (!shortNumber || broken) return ReadAnyInt(value);
        int read = 0;
        for (; at < end; ++at) read = read * 10 + (text[at] - '0');
        value = read;
        return true;
    }
    bool ReadBool(bool& value);
    bool ReadText(std::string& value);
    // Reads a null if one comes next.
    bool TakeNull();
    // Reads `exact` if the text goes on with exactly it (no white space first): a fast path for
    // values in the shape the game writes them, tried before reading them by the general rules.
    bool TakeExact(std::string_view exact) {
        if (!text.substr(at).starts_with(exact)) return false;
        at += exact.size();
        return true;
    }

    // Where the reader stands, to go back to after a fast path that did not fit; going back also
    // forgets a break found past that point (reading by the general rules finds it again).
    struct Position {
        std::size_t at;
        bool firstInContainer;
        bool broken;
    };
    Position Here() const { return {at, firstInContainer, broken}; }
    void Return(Position position) {
        at = position.at;
        firstInContainer = position.firstInContainer;
        broken = position.broken;
    }
    void Skip();

private:
    static Kind KindOf(char c) {
        switch (c) {
            case '{': return Kind::Object;
            case '[': return Kind::Array;
            case '"': return Kind::Text;
            case 't': return Kind::True;
            case 'f': return Kind::False;
            case 'n': return Kind::Null;
            case '-': return Kind::Number;
            default: return c >= '0' && c <= '9' ? Kind::Number : Kind::Invalid;
        }
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    // A byte inside a text that is neither its end, an escape nor a control character.
    static bool IsPlainTextByte(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }
    // A byte that would carry a number on (a fraction, an exponent, more digits).
    static bool EndsNumberBadly(char c) { return c == '.' || c == 'e' || c == 'E' || (c >= '0' && c <= '9'); }

    void Break() { broken = true; }
    void SkipSpace() {
        while (at < text.size() && IsSpace(text[at])) ++at;
    }
    void Enter() {
        ++at;
        firstInContainer = true;
    }
    // Steps past the comma before the next member or item; false, with the bracket read, at the end.
    bool NextInContainer(char closing) {
        SkipSpace();
        if (broken || at >= text.size()) {
            Break();
            return false;
        }
        const bool first = firstInContainer;
        firstInContainer = false;
        if (text[at] == closing) {
            ++at;
            return false;
        }
        // After a comma a member or item must follow: "[1,]" breaks when that item is read.
        if (first) return true;
        if (text[at] != ',') {
            Break();
            return false;
        }
        ++at;
        SkipSpace();
        return true;
    }
    bool EscapedKey(std::string_view& key);
    bool AfterKey();
    bool ReadAnyInt(int& value);
    bool Literal(std::string_view word);
    // A number read by the JSON rules; it fits when it is an integer in int's range.
    struct ScannedNumber {
        bool fitsInt = false;
        int value = 0;
    };
    ScannedNumber ScanNumber();
    void DecodeText(std::string& out, bool repair);
    void DecodeEscape(std::string& out);
    bool Hex4(unsigned& codePoint);
    void SkipScalar(Kind kind);

    std::string_view text;
    std::size_t at = 0;
    bool broken = false;
    // True right after a container was entered, so that its first member needs no comma.
    bool firstInContainer = false;
    // A key with escapes, or a skipped text, decoded; reused so that it allocates once at most.
    std::string scratch;
    // The containers being skipped, true for an object; kept here so that Skip() allocates once.
    std::vector<bool> skipping;
};
