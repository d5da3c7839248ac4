/*
 * Stands in for a games service by refusing: sign-ins end as Failed, and reports and saved-game
 * steps as NotSignedIn. Refusals go through PostAnswer, so a caller gets them after its call has
 * returned, as it would from a working service. No state is kept here.
 */
#include "services/games/UnavailableGamesService.h"

#include "platform/log/Log.h"
#include "services/games/PostAnswer.h"

namespace games {
namespace {

void SayOnce() {
    logging::WriteOnce(logging::Level::Warning, "Games service > none is installed: nobody is signed in");
}

}  // namespace

void UnavailableGamesService::Activate() { SayOnce(); }

// Neither this nor IsSignedIn writes the warning; it comes with the first call of another method.
void UnavailableGamesService::SetDebugLog(bool) {}

void UnavailableGamesService::SignInSilently(SignInAnswer answer) {
    SayOnce();
    PostAnswer(std::move(answer), SignInStatus::Failed);
}

void UnavailableGamesService::SignInInteractively(SignInAnswer answer) {
    SayOnce();
    PostAnswer(std::move(answer), SignInStatus::Failed);
}

void UnavailableGamesService::ReportProgress(std::string_view, double, RequestAnswer answer) {
    SayOnce();
    PostAnswer(std::move(answer), RequestStatus::NotSignedIn);
}

void UnavailableGamesService::ReportScore(std::int64_t, std::string_view, RequestAnswer answer) {
    SayOnce();
    PostAnswer(std::move(answer), RequestStatus::NotSignedIn);
}

void UnavailableGamesService::ShowAchievements() { SayOnce(); }

void UnavailableGamesService::ShowLeaderboards() { SayOnce(); }

void UnavailableGamesService::Open(std::string_view name, ConflictRule, OpenAnswer answer) {
    SayOnce();
    // The game still carries the name asked for, although nothing was opened; callers must go by
    // the status.
    PostAnswer(std::move(answer), RequestStatus::NotSignedIn, SavedGame{std::string(name)});
}

void UnavailableGamesService::Read(const SavedGame&, ReadAnswer answer) {
    SayOnce();
    // Empty bytes here mean a refusal, not an empty saved game; only the status tells them apart.
    PostAnswer(std::move(answer), RequestStatus::NotSignedIn, Bytes{});
}

void UnavailableGamesService::Commit(const SavedGame&, Bytes, RequestAnswer answer) {
    SayOnce();
    PostAnswer(std::move(answer), RequestStatus::NotSignedIn);
}

}  // namespace games
