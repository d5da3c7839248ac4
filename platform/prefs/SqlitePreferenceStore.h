#pragma once
// The preference store on the device: one SQLite file holding one row per key with its value's type.
// Each write is its own transaction in a rollback journal with synchronous=FULL: a crash or a kill
// during a write leaves the previous value, and the file alone (no side files once closed) is the
// whole store, so a player's backup of it is complete.

#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens (or creates, with its folder) the store file at `path`. A damaged, foreign or unreadable
    // file is refused: nullptr with the reason in `error` (when given); the file is left as it is.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* error);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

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
    void BeginGroup() override;
    bool EndGroup() override;

    const std::string& Path() const { return path; }

private:
    // The type tag kept beside each value; a read of another type gives the caller's default.
    enum class ValueType : int { Int = 1, Float = 2, Text = 3, Bytes = 4, Int64 = 5 };

    SqlitePreferenceStore(sqlite3* database, std::string path);
    bool Prepare(std::string* error);

    // Steps the read statement for `key`; true when a row of `type` is current (reset after use).
    bool FindValue(std::string_view key, ValueType type) const;
    void FinishRead() const;
    template <typename Bind>
    bool WriteValue(std::string_view key, ValueType type, Bind bindValue);
    void LogFailure(std::string_view action, std::string_view key) const;

    sqlite3* database = nullptr;
    bool inGroup = false;
    bool groupFailed = false;
    std::string path;
    sqlite3_stmt* readStatement = nullptr;
    sqlite3_stmt* writeStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
};

}  // namespace prefs
