/*
 * Creates the empty achievement table, without which DBAll::Add refuses DBAchievement rows.
 */
#include "core/tables/DBAll.h"

#include "core/tables/DBAchievement.h"

bool DBAll::Initialize() {
    AddTable<DBAchievement>();
    return true;
}
