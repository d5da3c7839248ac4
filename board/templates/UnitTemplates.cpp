/*
 * Runs the family registrations in turn; only the effect templates take no attachers.
 */
#include "board/templates/UnitTemplates.h"

void RegisterUnitTemplates(const UnitComponents& components) {
    RegisterBrickTemplates(components);
    RegisterItemTemplates(components);
    RegisterBallTemplates(components);
    RegisterEffectTemplates();
}
