#pragma once
// Made-up ranking players packed with the game. Row layout: ID, Name, Score.

#include <string>

#include "core/tables/Table.h"

struct DummyPlayerData : TableData {
    int ID = 0;
    std::string Name;
    int Score = 0;
};

class DummyPlayerTable : public Table<int, DummyPlayerData> {
public:
    static constexpr std::string_view folder = "Table";
    static constexpr std::string_view fileName = "DummyPlayer";

protected:
    bool CreateTableItems(BinaryTableReader& reader, int rowCount) override;
};
