#pragma once
// A preference store held in memory: for tests, and until the app opens its store file.

#include <map>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace prefs {

class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    Bytes GetBytes(std::string_view key, const Bytes& fallback = {}) const override;
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const override;
    bool HasKey(std::string_view key) const override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetBytes(std::string_view key, const Bytes& value) override;
    bool SetInt64(std::string_view key, std::int64_t value) override;
    bool DeleteKey(std::string_view key) override;

    // How many writes reached the store (tests check "saves exactly once").
    int WriteCount() const { return writeCount; }

private:
    using Value = std::variant<int, float, std::string, Bytes, std::int64_t>;
    template <typename T>
    T Read(std::string_view key, T fallback) const;
    bool Write(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values;
    int writeCount = 0;
};

}  // namespace prefs
