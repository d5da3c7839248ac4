/*
 * Requests are written into the call list at once; where one takes an answer, the scripted answer
 * is posted to the main loop and reaches the caller later. The status is taken from the script
 * when the request is made, so changing the script afterwards affects only later requests. No
 * request looks at signedIn: a test that wants a refusal sets it as the answer.
 */
#include "services/games/ScriptedGamesService.h"

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/log/Log.h"
#include "services/games/PostAnswer.h"

namespace games {

void ScriptedGamesService::Activate() { calls.emplace_back("Activate"); }

void ScriptedGamesService::SetDebugLog(bool on) { calls.push_back(on ? "SetDebugLog on" : "SetDebugLog off"); }

void ScriptedGamesService::SignInSilently(SignInAnswer answer) {
    calls.emplace_back("SignInSilently");
    AnswerSignIn(silentSignInAnswer, std::move(answer));
}

void ScriptedGamesService::SignInInteractively(SignInAnswer answer) {
    calls.emplace_back("SignInInteractively");
    AnswerSignIn(interactiveSignInAnswer, std::move(answer));
}

// The flag is raised before the callback, so IsSignedIn is already true inside it. PostAnswer
// would not do here: it posts nothing for an empty answer, and the sign-in would be lost. The
// service must still exist when the posted step runs.
void ScriptedGamesService::AnswerSignIn(SignInStatus status, SignInAnswer answer) {
    engine::MainLoopDispatcher::Post([this, status, answer = std::move(answer)] {
        if (status == SignInStatus::Success) signedIn = true;
        if (answer) answer(status);
    });
}

void ScriptedGamesService::ReportProgress(std::string_view achievementId, double percent, RequestAnswer answer) {
    calls.push_back(logging::Format("ReportProgress {0} {1}", achievementId, percent));
    PostAnswer(std::move(answer), reportAnswer);
}

void ScriptedGamesService::ReportScore(std::int64_t score, std::string_view leaderboardId, RequestAnswer answer) {
    calls.push_back(logging::Format("ReportScore {0} {1}", score, leaderboardId));
    PostAnswer(std::move(answer), reportAnswer);
}

void ScriptedGamesService::ShowAchievements() { calls.emplace_back("ShowAchievements"); }

void ScriptedGamesService::ShowLeaderboards() { calls.emplace_back("ShowLeaderboards"); }

void ScriptedGamesService::Open(std::string_view name, ConflictRule, OpenAnswer answer) {
    calls.push_back(logging::Format("Open {0}", name));
    PostAnswer(std::move(answer), openAnswer, SavedGame{std::string(name)});
}

void ScriptedGamesService::Read(const SavedGame& game, ReadAnswer answer) {
    calls.push_back(logging::Format("Read {0}", game.name));
    // A failing read gives no bytes, whatever savedBytes holds.
    PostAnswer(std::move(answer), readAnswer, readAnswer == RequestStatus::Success ? savedBytes : Bytes{});
}

void ScriptedGamesService::Commit(const SavedGame& game, Bytes bytes, RequestAnswer answer) {
    calls.push_back(logging::Format("Commit {0} {1} bytes", game.name, bytes.size()));
    // Replaces the bytes during the call, so a Read made before this answer arrives already gives
    // the new ones.
    if (commitAnswer == RequestStatus::Success) savedBytes = std::move(bytes);
    PostAnswer(std::move(answer), commitAnswer);
}

}  // namespace games
