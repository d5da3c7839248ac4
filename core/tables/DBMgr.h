#pragma once
// Loads the mission table (an enciphered CSV packed as "DataBase/Achievement_Rovivo") once per run
// and answers row lookups by Index.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/CsvReader.h"
#include "core/tables/DBAchievement.h"
#include "core/tables/DBAll.h"
#include "core/tables/MissionSource.h"

class DBMgr : public MissionSource {
public:
    // Where the table comes from (the caller builds it with the table key from the settings).
    void SetCsvReader(CsvReader reader) { csvReader = std::move(reader); }

    void Initialize();
    // Reads the table the first time; later calls read nothing. Always true: a table that could
    // not be read leaves the missions without rows.
    bool LoadDataBase();
    bool ReadAchievement();
    // The parse of ReadAchievement on a deciphered text.
    bool ReadAchievementText(std::string_view text);

    bool IsInitialized() const { return IsInitialize; }

    template <typename T>
    const T* Get(int index) const {
        return m_All ? m_All->Get<T>(index) : nullptr;
    }
    template <typename T>
    std::map<int, const T*> GetAll() const {
        return m_All ? m_All->GetAll<T>() : std::map<int, const T*>{};
    }

    // The profile's view of the mission table.
    std::optional<AchievementRow> FindAchievement(int index) const override;

    // Line breaks CR LF, LF CR, LF or CR, tried in that order at each place.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Splits at every comma that has an even number of double quotes after it on the line, so a
    // comma between quotes stays inside its cell.
    static std::vector<std::string_view> SplitCells(std::string_view line);
    // Leading and trailing double quotes go, then every backslash.
    static std::string CleanCell(std::string_view cell);

private:
    CsvReader csvReader;
    std::unique_ptr<DBAll> m_All;
    bool IsInitialize = false;
};
