/*
 * Keeps preferences in an ordered map from key to a variant, so a value's type is remembered with
 * it. The getters go through Read, which needs the exact stored type, and the setters go through
 * Write, which replaces the value and counts the write. Nothing here can refuse a value, so the
 * setters report true.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace prefs {

template <typename T>
T MemoryPreferenceStore::Read(std::string_view key, T fallback) const {
    auto found = values.find(key);
    if (found == values.end()) return fallback;
    // An int stored under a key is not found as a 64-bit value: after SetInt("a", 5),
    // GetInt64("a", 9) gives 9.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return fallback;
}

bool MemoryPreferenceStore::Write(std::string_view key, Value value) {
    values.insert_or_assign(std::string(key), std::move(value));
    ++writeCount;
    return true;
}

int MemoryPreferenceStore::GetInt(std::string_view key, int fallback) const { return Read(key, fallback); }
float MemoryPreferenceStore::GetFloat(std::string_view key, float fallback) const { return Read(key, fallback); }
std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    // The copy makes T std::string, the type the variant holds; a string_view is not one of its
    // alternatives.
    return Read(key, std::string(fallback));
}
Bytes MemoryPreferenceStore::GetBytes(std::string_view key, const Bytes& fallback) const {
    return Read(key, fallback);
}
std::int64_t MemoryPreferenceStore::GetInt64(std::string_view key, std::int64_t fallback) const {
    return Read(key, fallback);
}
bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

bool MemoryPreferenceStore::SetInt(std::string_view key, int value) { return Write(key, value); }
bool MemoryPreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}
bool MemoryPreferenceStore::SetBytes(std::string_view key, const Bytes& value) { return Write(key, value); }
bool MemoryPreferenceStore::SetInt64(std::string_view key, std::int64_t value) { return Write(key, value); }
bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    // A missing key changes nothing, so it is not counted as a write.
    if (found == values.end()) return false;
    values.erase(found);
    ++writeCount;
    return true;
}

}  // namespace prefs
