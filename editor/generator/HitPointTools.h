#pragma once
// Two tools that change the hit points already on the board: the line reset gives the ten lowest
// lines the stage's opening values, the factor scales every label.

#include <optional>
#include <string_view>

#include "editor/EditorSession.h"

// "BtnResetLine": lines 1 to 10 get base + (line - 1) wherever a shown cell's label is above 10;
// the base follows the typed stage number's band and last digit.
void createstage_changenum(EditorSession& session);
int ResetLineBase(int stage);

// "PlusPercent": every label above 5 is multiplied by the typed factor, rounded half to even and
// kept at 1 or more. A factor that is not a plain decimal number above 0 is refused.
void ChangeHPBlock_Percent(EditorSession& session);
std::optional<float> ParseFactor(std::string_view typed);
