/*
 * Adds up real time and, once 0.08 s is reached, turns the object by minus 30 degrees.
 */
#include "ui/popups/SpinnerTurn.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

void SpinnerTurn::OnFrame() {
    sinceStep += engine::Time::RealDeltaTime();
    if (sinceStep < kStepSeconds) return;
    sinceStep = 0.0f;
    GetObject()->SetLocalRotation(GetObject()->LocalRotation() - kStepDegrees);
}
