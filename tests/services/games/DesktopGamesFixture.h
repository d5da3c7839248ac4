/*
 * Builds desktop games services on a temporary directory and turns their callback answers into
 * plain return values. Each helper starts a request, runs frames through Settle until nothing is
 * pending, and returns what the callback stored. The callbacks write to locals by reference, so
 * Settle has to come before the return. Settings are read from the shared configuration, so a test
 * changes them before it makes its service.
 */
#pragma once
// The desktop games service over a data directory of the test's own, with each step run until its
// answer has arrived.

#include <memory>
#include <utility>

#include "services/games/desktop/DesktopGamesService.h"
#include "tests/services/games/GamesFixture.h"

class DesktopGamesTest : public GamesTest {
protected:
    // No delay by default, so sign-in settles quickly; a test of the delay sets its own value
    // before making the service.
    DesktopGamesTest() { configuration.Set("gamesService.desktop.signInDelaySeconds", 0); }

    std::unique_ptr<games::DesktopGamesService> MakeService() {
        return std::make_unique<games::DesktopGamesService>(data.path, configuration);
    }
    std::unique_ptr<games::DesktopGamesService> MakeSignedInService() {
        auto made = MakeService();
        made->SignInSilently({});
        Settle();
        EXPECT_TRUE(made->IsSignedIn());
        return made;
    }

    games::RequestStatus Open(games::GamesService& service, std::string_view name) {
        // Failed is the starting value, so an answer that never arrives cannot pass for a success.
        games::RequestStatus answered = games::RequestStatus::Failed;
        service.Open(name, games::ConflictRule::LongestPlayTime,
                     [&](games::RequestStatus status, games::SavedGame) { answered = status; });
        Settle();
        return answered;
    }
    std::pair<games::RequestStatus, games::Bytes> Read(games::GamesService& service, std::string_view name) {
        std::pair<games::RequestStatus, games::Bytes> answered{games::RequestStatus::Failed, {}};
        service.Read(games::SavedGame{std::string(name)},
                     [&](games::RequestStatus status, games::Bytes bytes) { answered = {status, std::move(bytes)}; });
        Settle();
        return answered;
    }
    games::RequestStatus Commit(games::GamesService& service, std::string_view name, std::string_view text) {
        games::RequestStatus answered = games::RequestStatus::Failed;
        service.Commit(games::SavedGame{std::string(name)}, games::Bytes(text.begin(), text.end()),
                       [&](games::RequestStatus status) { answered = status; });
        Settle();
        return answered;
    }

    // Named after the running test, so tests do not share files. Two services made in one test do
    // share it, which is how a second run of the game is played.
    DataDirectory data{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};
