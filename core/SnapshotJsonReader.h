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
    Kind Next();

    // A container is entered once Next() named it; then each call gives its next member or item
    // (which the caller reads or skips), and false once the container closed.
    void EnterObject();
    bool NextMember(std::string_view& key);
    void EnterArray();
    bool NextItem();

    // Each reads the next value when it is of that type and returns true; a value of any other type
    // is skipped whole and false returned. An integer outside int's range, or any number with a
    // fraction or an exponent, counts as another type.
    bool ReadInt(int& value);
    bool ReadBool(bool& value);
    bool ReadText(std::string& value);
    // Reads a null if one comes next.
    bool TakeNull();
    void Skip();

private:
    void Break() { broken = true; }
    void SkipSpace();
    bool Literal(std::string_view word);
    void ScanNumber(bool& isInt, bool& fitsInt, int& value);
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
