/*
 * Reads the ranking rows in file order and stores each under its ID.
 */
#include "core/tables/DummyPlayerTable.h"

bool DummyPlayerTable::CreateTableItems(BinaryTableReader& reader, int rowCount) {
    for (int row = 0; row < rowCount; ++row) {
        DummyPlayerData data;
        const auto id = reader.ReadInt32();
        auto name = reader.ReadString();
        const auto score = reader.ReadInt32();
        // A row cut short is dropped whole, and the rows added before it stay.
        if (!id || !name || !score) return false;
        data.ID = *id;
        data.Name = std::move(*name);
        data.Score = *score;
        AddTableItem(data.ID, std::move(data));
    }
    return true;
}
