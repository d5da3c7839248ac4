#pragma once
// Writes the snapshot's JSON text straight into one string as its values arrive, in the compact
// form the snapshot has always had: no spaces, texts escaped with the short escapes and \u00xx for
// the other control characters, text that is not UTF-8 written with U+FFFD in its bad parts. No
// document is built; a full profile's 12,000 stars cost a few byte copies each.

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

class SnapshotJsonWriter {
public:
    // A key's name, checked when the program is compiled to need no escaping.
    struct KeyName {
        consteval KeyName(std::string_view name) : name(name) {
            if (!IsPlain(name)) throw "a key name with characters to escape";
        }
        std::string_view name;
    };

    // `expectedSize` is room reserved up front; the text grows past it when needed.
    explicit SnapshotJsonWriter(std::size_t expectedSize) { text.resize(expectedSize); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The comma before a key is the writer's.
    void Key(KeyName key) {
        Room(key.name.size() + 4);
        // Written through a local pointer: a store through `text` could alias `used` otherwise.
        char* out = text.data() + used;
        if (afterValue) *out++ = ',';
        *out++ = '"';
        std::memcpy(out, key.name.data(), key.name.size());
        out += key.name.size();
        *out++ = '"';
        *out++ = ':';
        used = static_cast<std::size_t>(out - text.data());
        afterValue = false;
    }

    void Int(int value) {
        constexpr std::size_t kLongestInt = 11;  // "-2147483648"
        Room(kLongestInt + 1);
        char* out = text.data() + used;
        if (afterValue) *out++ = ',';
        // Star counts and flags are one digit: spared the general conversion.
        if (value >= 0 && value <= 9) {
            *out++ = static_cast<char>('0' + value);
        } else {
            out = std::to_chars(out, out + kLongestInt, value).ptr;
        }
        used = static_cast<std::size_t>(out - text.data());
        afterValue = true;
    }
    void Bool(bool value) {
        BeforeValue();
        Put(value ? std::string_view("true") : std::string_view("false"));
        afterValue = true;
    }
    void Null() {
        BeforeValue();
        Put("null");
        afterValue = true;
    }
    void Text(std::string_view value) {
        BeforeValue();
        if (IsPlain(value)) {
            Room(value.size() + 2);
            text[used++] = '"';
            std::memcpy(text.data() + used, value.data(), value.size());
            used += value.size();
            text[used++] = '"';
        } else {
            EscapedText(value);
        }
        afterValue = true;
    }

    // The text written so far; the writer is spent.
    std::string Finish() && {
        text.resize(used);
        return std::move(text);
    }

private:
    // Plain: nothing to escape and nothing to check as UTF-8.
    static constexpr bool IsPlain(std::string_view value) {
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return false;
        }
        return true;
    }
    void EscapedText(std::string_view value);
    void Escaped(std::string_view wellFormed);

    void Open(char bracket) {
        Room(2);
        char* out = text.data() + used;
        if (afterValue) *out++ = ',';
        *out++ = bracket;
        used = static_cast<std::size_t>(out - text.data());
        afterValue = false;
    }
    void Close(char bracket) {
        Put(bracket);
        afterValue = true;
    }
    void BeforeValue() {
        if (afterValue) Put(',');
    }
    void Room(std::size_t bytes) {
        if (text.size() - used < bytes) Grow(bytes);
    }
    void Grow(std::size_t bytes);
    void Put(char c) {
        Room(1);
        text[used++] = c;
    }
    void Put(std::string_view piece) {
        Room(piece.size());
        std::memcpy(text.data() + used, piece.data(), piece.size());
        used += piece.size();
    }

    // Written bytes are text[0, used); the rest is room.
    std::string text;
    std::size_t used = 0;
    // After a key the value follows directly; after a value or a closed container the next member
    // of the same container needs a comma.
    bool afterValue = false;
};
