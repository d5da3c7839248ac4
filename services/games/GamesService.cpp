/*
 * Keeps the one installed games service for the whole program and names the status values as text.
 * Installed, Install and Current share a single slot, so a new Install shows at the next Current
 * call, and the service it replaces is not deleted.
 */
#include "services/games/GamesService.h"

#include "services/games/UnavailableGamesService.h"

namespace games {
namespace {

GamesService*& Slot() {
    static GamesService* installed = nullptr;
    return installed;
}

}  // namespace

GamesService* GamesService::Installed() { return Slot(); }

void GamesService::Install(GamesService* service) { Slot() = service; }

GamesService& GamesService::Current() {
    // Built at the first Current call and kept, so the returned reference stays valid.
    static UnavailableGamesService unavailable;
    GamesService* installed = Slot();
    return installed != nullptr ? *installed : unavailable;
}

std::string_view ToText(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "success";
        case SignInStatus::Canceled: return "canceled";
        case SignInStatus::Failed: return "failed";
        case SignInStatus::TimedOut: return "timed out";
    }
    // Reached only by a number outside the enum.
    return "unknown";
}

std::string_view ToText(RequestStatus status) {
    switch (status) {
        case RequestStatus::Success: return "success";
        case RequestStatus::NotSignedIn: return "not signed in";
        case RequestStatus::BadInput: return "bad input";
        case RequestStatus::Failed: return "failed";
    }
    return "unknown";
}

}  // namespace games
