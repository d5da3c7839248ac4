#pragma once
// Holds the binary tables packed with the game: the message texts and the made-up players.
// Loaded once for the run; never changed after.

#include <map>

#include "core/tables/DummyPlayerTable.h"
#include "core/tables/TextResourceLoader.h"
#include "core/tables/StringTable.h"

class TableManager {
public:
    // Reads "Table/String", then "Table/DummyPlayer". A table that is missing or damaged keeps the
    // rows it could read; text requests then give the "Undefined String" text.
    void Load(const TextResourceLoader& loader);

    const StringData* FindString(StringIndex index) const { return stringTable.FindItem(index); }
    const std::map<StringIndex, StringData>& GetAllStrings() const { return stringTable.GetAllItems(); }
    const DummyPlayerData* FindDummyPlayer(int id) const { return dummyPlayerTable.FindItem(id); }
    const std::map<int, DummyPlayerData>& GetAllDummyPlayers() const { return dummyPlayerTable.GetAllItems(); }

private:
    StringTable stringTable;
    DummyPlayerTable dummyPlayerTable;
};
