// The toolbar's file buttons: save and load a stage on the level server, step to the stage before
// or after, and build the stage summary. Every typed stage id is checked before a request is made,
// so nothing typed reaches a file name or a server command.

#include <optional>

#include "core/time/DateTime.h"
#include "editor/EditorCommands.h"
#include "editor/EditorSession.h"
#include "editor/board/PictureTable.h"
#include "editor/board/StageId.h"
#include "editor/files/StageSaveCheck.h"
#include "editor/files/StageSummaryBuild.h"
#include "editor/files/StageText.h"
#include "editor/server/LevelServer.h"
#include "platform/log/Log.h"

namespace {

constexpr std::string_view kSummaryFileName = "Score.txt";
// The status line names this many problems; the log has them all.
constexpr std::size_t kProblemsShown = 3;

const char* ColumnsText(BoardFamily family) { return family == BoardFamily::Nine ? "9" : "11"; }

void Fail(EditorSession& session, const std::string& text) {
    logging::Warning("Editor.StageFile > {0}", text);
    session.Report(text, true);
}

// The server, or a failure reported for `what` when none is set.
LevelServer* ServerFor(EditorSession& session, std::string_view what) {
    if (!session.server) Fail(session, "Cannot " + std::string(what) + ": no level server is set");
    return session.server;
}

// The typed text as a status line may show it: control characters (a line end typed into the
// input) would start a new log line.
std::string Printable(std::string_view typed) {
    std::string text(typed);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

std::optional<StageId> TypedStage(EditorSession& session, std::string_view what) {
    auto id = StageId::Parse(session.fileName, session.stageMaximum);
    if (!id) {
        Fail(session, "Cannot " + std::string(what) + " \"" + Printable(session.fileName) + "\": a stage is 1 to " +
                          std::to_string(session.stageMaximum) + " or ball100_1 to ball100_" +
                          std::to_string(StageId::kHundredBallMaps));
    }
    return id;
}

// The first few problems for the status line; the log has every one.
std::string ProblemsText(const std::vector<std::string>& problems) {
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) text += (i == 0 ? "" : "; ") + problems[i];
    if (problems.size() > kProblemsShown) text += "; and " + std::to_string(problems.size() - kProblemsShown) + " more";
    return text;
}

void LogUpload(std::string_view fileName, const LevelServerResult& result) {
    logging::Info("{0}, {1}, Upload : {2}", fileName, DateTime::Now().ToDateText(),
                  result.ok ? std::string("done") : "failed: " + result.error);
}

// ---- Save ----

void SaveStage(EditorSession& session) {
    const auto id = TypedStage(session, "save");
    if (!id) return;
    LevelServer* server = ServerFor(session, "save " + id->FileName());
    if (!server) return;
    const BoardFamily family = session.board.Family();
    if (family != id->Family()) {
        Fail(session, "Cannot save " + id->FileName() + ": stage " + id->Name() + " is played on " +
                          ColumnsText(id->Family()) + " columns and the board shows " + ColumnsText(family));
        return;
    }

    const BoardSnapshot snapshot = SnapshotOf(session.board);
    const std::vector<std::string> warnings = StageSaveWarnings(session.board, snapshot);
    for (const std::string& warning : warnings) logging::Warning("Editor.StageFile > {0}: {1}", id->FileName(), warning);

    const LevelServerResult stored = server->Store(id->FileName(), WriteStageText(snapshot, family));
    LogUpload(id->FileName(), stored);
    if (!stored.ok) {
        // The board and the undo store stay as they are: nothing was saved.
        Fail(session, "Cannot save " + id->FileName() + ": " + stored.error);
        return;
    }
    session.selectedLabel = "Save";
    session.m_tempsavemap.Restart(snapshot);
    std::string text = "Saved " + id->FileName() + " to " + server->Describe();
    if (!warnings.empty()) text += "; check " + ProblemsText(warnings);
    session.Report(text);
}

// ---- Load ----

// Whether the text fits the board and the stage's family, said before anything is cleared.
std::optional<std::string> WhyNotDrawn(const StageTextRead& read, const EditorBoard& board, const StageId& id) {
    if (read.lines > board.LineCount()) {
        return std::to_string(read.lines) + " lines, the board has " + std::to_string(board.LineCount());
    }
    if (read.columns > ColumnsOf(id.Family())) {
        return std::to_string(read.columns) + " columns, stage " + id.Name() + " is played on " +
               ColumnsText(id.Family());
    }
    return std::nullopt;
}

void LoadStage(EditorSession& session) {
    const auto id = TypedStage(session, "load");
    if (!id) return;
    LevelServer* server = ServerFor(session, "load " + id->FileName());
    if (!server) return;
    logging::Info("Editor.StageFile > fileName_ = {0}", id->Name());

    const LevelServerFile file = server->Fetch(id->FileName());
    if (!file.result.ok) {
        Fail(session, file.missing ? id->FileName() + " is not on " + server->Describe()
                                   : "Cannot load " + id->FileName() + ": " + file.result.error);
        return;
    }
    const StageTextRead read = ReadStageText(file.bytes);
    if (!read.ok) {
        Fail(session, "Cannot load " + id->FileName() + ": " + read.error);
        return;
    }
    if (auto why = WhyNotDrawn(read, session.board, *id)) {
        Fail(session, "Cannot load " + id->FileName() + ": it has " + *why);
        return;
    }

    session.board.ClearMap();
    session.board.SetFamily(id->Family());
    const DrawingReport drawing = DrawRecords(session.board, read.records, id->Family());
    session.m_tempsavemap.Restart(SnapshotOf(session.board));
    session.selectedLabel = "Load";
    std::string text = "Loaded " + id->FileName() + " (" + ColumnsText(id->Family()) + " columns)";
    if (read.columns < ColumnsOf(id->Family())) {
        text += "; the file had " + std::to_string(read.columns) + " values a line, the rest are empty";
    }
    if (!drawing.unknownKinds.empty()) {
        text += "; " + std::to_string(drawing.unknownKinds.size()) +
                " cells hold kinds the editor does not know and will be saved as plain bricks";
    }
    session.Report(text);
}

// ---- Stage before and after ----

std::optional<StageId> Neighbour(const StageId& id, int step, int stageMaximum) {
    const int number = id.Number() + step;
    const int last = id.IsHundredBall() ? StageId::kHundredBallMaps : stageMaximum;
    if (number < 1 || number > last) return std::nullopt;
    return id.IsHundredBall() ? StageId::HundredBall(number) : StageId::Stage(number);
}

void StepStage(EditorSession& session, int step) {
    const auto id = TypedStage(session, step < 0 ? "go back from" : "go on from");
    if (!id) return;
    const auto next = Neighbour(*id, step, session.stageMaximum);
    if (!next) {
        Fail(session, "There is no stage " + std::string(step < 0 ? "before " : "after ") + id->Name());
        return;
    }
    // The number moves even when that stage is not on the server; the board then stays as it was.
    session.fileName = next->Name();
    LoadStage(session);
}

// ---- Summary ----

void CreateStageData(EditorSession& session) {
    LevelServer* server = ServerFor(session, "build the stage summary");
    if (!server) return;
    const StageSummaryBuild build = BuildStageSummary(*server, session.stageMaximum);
    if (!build.ok) {
        Fail(session, "Cannot build the stage summary: " + build.error);
        return;
    }
    for (const std::string& problem : build.leftOut) logging::Warning("Editor.StageFile > left out of the summary: {0}", problem);

    const LevelServerResult stored = server->Store(std::string(kSummaryFileName), build.text);
    LogUpload(kSummaryFileName, stored);
    if (!stored.ok) {
        Fail(session, "Cannot save " + std::string(kSummaryFileName) + ": " + stored.error);
        return;
    }
    session.selectedLabel = "ScoreSave";
    std::string text = "Saved " + std::string(kSummaryFileName) + " with " + std::to_string(build.stagesCounted) +
                       " stages";
    if (!build.leftOut.empty()) text += "; left out " + ProblemsText(build.leftOut);
    session.Report(text, !build.leftOut.empty());
}

}  // namespace

void AddStageFileCommands(EditorCommands& commands) {
    commands.Add("BtnSave", SaveStage);
    commands.Add("BtnSave_New", SaveStage);
    commands.Add("BtnLoad", LoadStage);
    commands.Add("BtnLoad_New", LoadStage);
    commands.Add("Btn_Left", [](EditorSession& session) { StepStage(session, -1); });
    commands.Add("Btn_Right", [](EditorSession& session) { StepStage(session, +1); });
    commands.Add("XMLCreate_Score", CreateStageData);
}
