/*
 * Binds the generator's button names to the functions that do the work. Most entries are the pass
 * functions themselves; the two line hit-point buttons share LineHitPoints, which differs only in
 * its reach flag. Each command looks up what it needs from the session when it is run, not when it
 * is added.
 */
#include "editor/EditorCommands.h"
#include "editor/generator/GeneratorPasses.h"
#include "editor/generator/GeneratorStage.h"
#include "editor/generator/HitPointTools.h"
#include "editor/generator/LineHpCurve.h"

namespace {

// "XMLCreateNum" and "XMLCreateNum2": the curve over the typed stage's row.
EditorCommand LineHitPoints(bool reachDoubling) {
    // The flag is captured by value because the command runs long after LineHitPoints has
    // returned.
    return [reachDoubling](EditorSession& session) {
        if (!GeneratorRandom(session)) return;
        auto stage = TypedGeneratorStage(session);
        if (!stage) return;
        const MapXML_Schema* row = GeneratorRow(session, *stage);
        if (!row) return;
        SetBlockHP(session, *row, reachDoubling);
        session.Report("Stage " + std::to_string(stage->stage) + ": line hit points written" +
                       (reachDoubling ? ", doubled in reach of bombs and items" : ""));
    };
}

}  // namespace

void AddGeneratorCommands(EditorCommands& commands) {
    commands.Add("XMLCreate", createfile_xml);
    // The wrapper drops the bool result, which only createfile_xml needs in order to stop early.
    commands.Add("XMLCreate_1", [](EditorSession& session) { createfile_xml_defaultblock(session); });
    commands.Add("XMLCreate_2", createfile_xml_triangleblock);
    commands.Add("XMLCreate_3", createfile_xml_blockitemblock);
    commands.Add("XMLCreate_4", createfile_xml_itemblock);
    commands.Add("XMLCreateBonus", createfile_xml_bonusblock);
    commands.Add("XMLRanomBonus", createfile_xml_bonusblock_clear);
    commands.Add("BtnChangeBonus", ChangeBonusBlock);
    commands.Add("XMLCreateNum", LineHitPoints(true));
    commands.Add("XMLCreateNum2", LineHitPoints(false));
    commands.Add("BtnResetLine", createstage_changenum);
    commands.Add("PlusPercent", ChangeHPBlock_Percent);
}
