/*
 * Builds the summary text by walking the stage numbers upward and fetching only names that the
 * server's listing contains. A failed listing ends the build with an error. A stage that cannot be
 * fetched or parsed is noted in leftOut and the walk goes on, so a result can be ok and still lack
 * rows.
 */
#include "editor/files/StageSummaryBuild.h"

#include <set>

#include "core/stages/StageFile.h"
#include "core/stages/StageSummary.h"
#include "editor/board/StageId.h"
#include "editor/server/LevelServer.h"
#include "platform/log/Log.h"

StageSummaryBuild BuildStageSummary(LevelServer& server, int stageMaximum) {
    StageSummaryBuild build;
    const LevelServerListing listing = server.List();
    if (!listing.result.ok) {
        build.error = "cannot list the stages: " + listing.result.error;
        return build;
    }
    const std::set<std::string, std::less<>> names(listing.names.begin(), listing.names.end());
    for (int number = 1; number <= stageMaximum; ++number) {
        const std::string fileName = StageId::Stage(number).FileName();
        // A number without a file is a plain gap: it gives neither a row nor a leftOut entry.
        if (!names.contains(fileName)) continue;
        const LevelServerFile file = server.Fetch(fileName);
        if (!file.result.ok) {
            build.leftOut.push_back(fileName + ": cannot be fetched: " + file.result.error);
            continue;
        }
        const StageFileParse parse = StageFile::Parse(file.bytes);
        if (!parse.succeeded) {
            build.leftOut.push_back(fileName + ": line " + std::to_string(parse.error.lineNumber) + ": " +
                                    parse.error.reason);
            continue;
        }
        const MapXML_Score_Schema row = StageSummary::RowOfStage(number, parse.cells);
        logging::Info("Editor.StageSummary > SetScoreData = {0} . {1}, {2}", row.Total, row.Blank, row.LineCount);
        build.text += StageSummary::FormatRow(row);
        ++build.stagesCounted;
    }
    build.ok = true;
    return build;
}
