/*
 * Registers the database's one table, DBAchievement, and reports success.
 */
#include "core/DBAll.h"

#include "core/DBAchievement.h"

bool DBAll::Initialize() {
    AddTable<DBAchievement>();
    return true;
}
