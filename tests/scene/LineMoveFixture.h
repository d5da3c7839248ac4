#pragma once
// The real game scene, headless, with its controller held back (no Ready phase of its own) so that
// a test runs the board's turn routine itself: the committed stage files, or a small stage map of
// the test's own, on either board family.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/stages/StageFile.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Assets.h"
#include "play/BoardPlacement.h"
#include "tests/scene/GameSceneFixture.h"

class LineMoveFixture : public GameSceneFixture {
protected:
    LineMoveFixture() {
        engine::Assets::SetRoots({QELVO_ASSETS_DIR});
        for (const char* clip : {"sound_warning", "sound_rovivo_turn", "sound_brick_missileplus", "sound_brick_hit"}) {
            backend.AddClip(std::string("Audio/") + clip, 0.5);
        }
        audio::SetCurrent(&backend);
        SoundManager::Instance()->Initialize();
    }
    ~LineMoveFixture() override { audio::SetCurrent(nullptr); }

    // The scene on one family in stage mode, laid out as the scene's start lays it out.
    Game* Start(bool elevenColumns) {
        eleven = elevenColumns;
        Account::Instance()->m_ingame_create9 = elevenColumns;
        Account::Instance()->GameMode(0);
        // As before every scene change, the last scene's pieces and effects go back to their pools.
        if (game != nullptr && Game::instance.Get() == game) game->ReleaseObj();
        game = LoadGame();
        // Held back: its own start would run a Ready phase of its own.
        game->SetEnabled(false);
        world.RunFrames(1);  // the UI root fits the screen
        if (elevenColumns) BoardPlacement::PlaceElevenColumnStage(*game->board.board);
        game->movetick_y = (elevenColumns ? 64.0f : 78.0f) / game->change_maxY;
        game->board.brickPosition = game->board.brickContainer->WorldPosition();
        return game;
    }

    // A stage map of the test's own under `stage`: kind rows and hit-point rows, top row first.
    static void PutStage(const std::string& stage, const std::vector<std::string>& kinds,
                         const std::vector<std::string>& hitPoints) {
        std::string text = "[data]\r\n";
        for (const std::string& row : kinds) text += row + "\r\n";
        text += "[data]\r\n";
        for (const std::string& row : hitPoints) text += row + "\r\n";
        StageFileParse parse = StageFile::Parse(text);
        ASSERT_TRUE(parse.succeeded);
        Account& account = *Account::Instance();
        if (!account.m_stagedic) account.m_stagedic.emplace();
        (*account.m_stagedic)[stage] = std::make_shared<std::vector<StateIn>>(std::move(parse.cells));
    }

    // One run of the turn routine, to its end.
    void RunTurn(const std::string& stage, bool plusturn = true) {
        engine::RoutineHandle run = game->StartRoutine(eleven ? game->board.CreateStage_11(stage, plusturn, false)
                                                              : game->board.CreateStage_9(stage, plusturn, false));
        for (int frame = 0; frame < 3000 && run.IsRunning(); ++frame) world.RunFrames(1);
        ASSERT_FALSE(run.IsRunning()) << "the turn routine did not end";
    }

    // The piece whose local position in its container is (x, y), or none.
    static engine::Object* PieceAt(const engine::Ref<engine::Object>& container, float x, float y) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* piece = container->Child(index);
            const engine::Vec3 local = piece->LocalPosition();
            if (local.x == x && local.y == y) return piece;
        }
        return nullptr;
    }
    Brick* BrickAt(const engine::Ref<engine::Object>& container, float x, float y) {
        engine::Object* piece = PieceAt(container, x, y);
        return piece != nullptr ? piece->GetComponent<Brick>() : nullptr;
    }

    float BoardY() const { return game->board.brickBoard->LocalPosition().y; }
    std::size_t Starts(const std::string& clip) const {
        return backend.CallsOf(audio::AudioCall::Action::Play, "Audio/" + clip).size();
    }

    audio::RecordingAudioBackend backend;
    Game* game = nullptr;
    bool eleven = false;
};
