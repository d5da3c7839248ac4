#pragma once
// The generator's passes: each fills the board of the typed stage's family from that stage's
// sample-table row and reports, without generating, when it cannot run (no random numbers, no
// stage number, no row, more lines than the board has).

#include "editor/EditorSession.h"

// "XMLCreate": for stages above 100, the default, triangle, bomb and item passes, then the line
// hit points without reach doubling.
void createfile_xml(EditorSession& session);
// "XMLCreate_1": clears the board, then deals plain bricks, fixed blocks (lines 1 to 3 only) and
// empty cells over the first `Total` cells from the top line down. False when it stopped early.
bool createfile_xml_defaultblock(EditorSession& session);
// "XMLCreate_2", "_3", "_4": turn the pass's kind back into empty cells, then deal its count over
// the empty cells.
void createfile_xml_triangleblock(EditorSession& session);
void createfile_xml_blockitemblock(EditorSession& session);
void createfile_xml_itemblock(EditorSession& session);
// "XMLCreateBonus": bonus bricks over the empty cells, with their own hit points line by line.
void createfile_xml_bonusblock(EditorSession& session);
// "XMLRanomBonus": removes the bonus bricks.
void createfile_xml_bonusblock_clear(EditorSession& session);
// "BtnChangeBonus": plain bricks with 1 to 20 hit points take the bonus look (their code stays).
void ChangeBonusBlock(EditorSession& session);
