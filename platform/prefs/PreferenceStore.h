#pragma once
// The device's key-value preference store: ints, floats, texts, byte arrays and 64-bit values.
// A missing key (or one holding another type) gives the caller's default. Every write is one
// transaction: a crash never leaves a half-written value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prefs {

using Bytes = std::vector<std::uint8_t>;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual Bytes GetBytes(std::string_view key, const Bytes& fallback = {}) const = 0;
    virtual std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Each returns false (and logs) when the value could not be stored; the old value then stays.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool SetBytes(std::string_view key, const Bytes& value) = 0;
    virtual bool SetInt64(std::string_view key, std::int64_t value) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;

    // The writes between BeginGroup and EndGroup reach the store together or not at all: a crash in
    // between leaves none of them, and EndGroup keeps none when one of them failed (it then returns
    // false). Groups do not nest. A store whose every write is final at once (in memory) keeps the
    // default. Use WriteGroup rather than calling these.
    virtual void BeginGroup() {}
    virtual bool EndGroup() { return true; }
};

// One group of writes on `store`, ended by Commit() or, when the scope is left without it, by the
// destructor (which keeps what the group wrote, as Commit does).
class WriteGroup {
public:
    explicit WriteGroup(PreferenceStore& store) : store(store) { store.BeginGroup(); }
    ~WriteGroup() {
        if (open) store.EndGroup();
    }
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;
    // True when every write of the group was kept.
    bool Commit() {
        open = false;
        return store.EndGroup();
    }

private:
    PreferenceStore& store;
    bool open = true;
};

// The store the game uses. Starts as an in-memory store until the app opens its file.
PreferenceStore& Current();
// Installs `store` as the current one (not owned; it must outlive its use). nullptr restores the
// built-in in-memory store.
void SetCurrent(PreferenceStore* store);

}  // namespace prefs
