/*
 * Replaces each table with an empty one before reading it, so a failed load leaves no rows from an
 * earlier one.
 */
#include "core/tables/TableManager.h"

void TableManager::Load(const TextResourceLoader& loader) {
    stringTable = StringTable();
    stringTable.Load(loader, StringTable::folder, StringTable::fileName);
    dummyPlayerTable = DummyPlayerTable();
    dummyPlayerTable.Load(loader, DummyPlayerTable::folder, DummyPlayerTable::fileName);
}
