/*
 * Plays a stage through scripted aim drags and checks what each frame drew against what the player
 * should see. `Play` runs a frame, sorts the game into a phase and calls the checks that fit it,
 * which add their findings to the record. The draw listener set in the constructor fills `frame`
 * during drawing, so the checks judge the latest frame only. Brick ages, start covers and the turn
 * number are carried from frame to frame. `PlayToTheEnd` uses the same phases and drags but draws
 * only once the play is over.
 */
#include "tests/visual/PlayerView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "ball/Ball.h"
#include "ball/Character.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "core/profile/Account.h"
#include "core/stages/BrickType.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RandomSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "play/GameRun.h"
#include "play/GameScene.h"
#include "ui/art/GameArt.h"

namespace visual {
namespace {

// How opaque a thing must reach the screen to count as shown, and as hidden.
constexpr float kOpaque = 0.9f;
// The gap between the two limits is deliberate: a bar at opacity 0.5 fails as the wanted bar and
// also counts as still showing when it is the unwanted one.
constexpr float kHidden = 0.1f;
// Frames a bar or badge may take to settle after its phase begins (its tweens last 0.2 s).
constexpr int kSettleFrames = 20;
// The player waits this long at each aim before touching, and sweeps the aim this many frames.
constexpr int kAimWaitFrames = 30;
// Also sets when the aiming picture is taken, at half the sweep, which is frame 7.
constexpr int kSweepFrames = 14;
// A brick that has just come into play may still be fading in, whatever its appear animation does.
constexpr int kAppearFrames = 40;
// Frames after a bomb goes off in which its blast is on screen.
constexpr int kBlastFrames = 45;
// A flat picture at least this large on both sides that reaches the screen this light and this
// opaque is a stand-in square, not an effect.
constexpr float kLargeSide = 100.0f;
// Compared with the luminance of the tinted colour, where black is 0 and white is 1.
constexpr float kLight = 0.45f;
constexpr float kFlatOpacity = 0.2f;

// The release angle of each turn (degrees from straight up, right positive); the sweep comes from
// 50 degrees to the other side. The first volley of stage 40 goes through a gap to a bomb.
constexpr std::array<float, 8> kReleaseAngles{-30.0f, 55.0f, -70.0f, 25.0f, 78.0f, -15.0f, 65.0f, -55.0f};

// An unset reference comes out as null, which `ChildrenOf` turns into an empty list, so the loops
// over containers need no check of their own.
const engine::Object* ObjectOf(const engine::Ref<engine::Object>& ref) { return ref.Get(); }

// Converts to the `Widget` base pointer, the type that `DrawnFrame::Of` compares with. T must
// therefore derive from `ui::Widget`.
template <typename T>
const ui::Widget* WidgetOf(const engine::Ref<T>& ref) {
    return ref.Get();
}

// All values are passed as doubles, so a pattern may hold only floating-point conversions.
// Integers and flags are printed with %.0f. Values beyond those the pattern uses are ignored, and
// text over 255 characters is cut.
std::string Format(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

// Copies the child pointers into a list of its own. A null container gives an empty list.
std::vector<engine::Object*> ChildrenOf(const engine::Object* container) {
    std::vector<engine::Object*> children;
    if (container == nullptr) return children;
    for (int index = 0; index < container->ChildCount(); ++index) children.push_back(container->Child(index));
    return children;
}

// Asks for the whole chain of parents to be active, not just the object. Null counts as not shown.
bool Shown(const engine::Object* object) { return object != nullptr && object->ActiveInHierarchy(); }

// The weights add up to 1, so a grey keeps its own value: (0.5, 0.5, 0.5) gives 0.5.
float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// The particle systems that should have particles on screen now: playing, emitting, and past the
// first particle's birth but within its life.
bool ShouldShowParticles(const particles::ParticleSystem& system) {
    // Each condition here and below rules out a system that may rightly show nothing, so that only
    // a system certain to have a particle is expected to draw one.
    if (!system.IsEnabled() || !Shown(system.GetObject()) || !system.IsPlaying()) return false;
    const particles::MainSettings& main = system.main;
    // The rate must be above zero here, because it is the divisor of the first birth time below.
    if (!system.emission.enabled || system.emission.rateOverTime <= 0.0f || main.maxParticles <= 0) return false;
    if (main.startColor.a < 0.05f || main.startSize <= 0.0f || main.startLifetime <= 0.0f) return false;
    const float firstBirth = 1.0f / system.emission.rateOverTime;
    // A system that does not loop and stops before its first birth emits nothing: at 2 per second
    // the first birth is at 0.5 s, too late for a duration of 0.3 s.
    if (!main.loop && firstBirth > main.duration) return false;
    // Two frames after the first birth, and in the first half of its life: clear of rounding in
    // any emission model and of a fade towards the end of a life.
    const float time = system.Time() - main.startDelay;
    // With 10 particles per second and a life of 1 s, the window runs from about 0.133 s to 0.6 s.
    // A life of 0.06 s would end the window at 0.13 s, before it opens, so such short particles
    // are not asked for.
    return time >= firstBirth + 2.0f / 60.0f && time < firstBirth + main.startLifetime * 0.5f;
}

}  // namespace

// Gives the total beside the number of different cases, because one fault can recur on many
// frames.
std::string Findings::Text() const {
    std::string text = std::to_string(count) + " times, " + std::to_string(seen.size()) + " different cases, such as:";
    for (const std::string& line : first) text += "\n  - " + line;
    return text;
}

// Points the global services at this object's own members, then opens the canvas and what draws on
// it. The object must stay at one address, since those globals and the draw listener keep pointers
// to it.
PlayerView::PlayerView(std::string shotFolder) : shots(std::move(shotFolder)) {
    prefs::SetCurrent(&store);
    if (texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv")) text::SetCurrentLocalization(&texts);
    physics2d::SetCurrent(&physicsWorld);
    // A fixed seed makes the random choices repeat from run to run, so a finding can be
    // reproduced.
    engine::Random::Seed(7);
    GameRun::Prepare();
    Game::screens = &screens;
    canvas = render::Canvas::OpenOffscreen(kWidth, kHeight);
    // Without a canvas `renderer` stays null. `Play` then reports a finding, `StepAndDraw` runs
    // frames without drawing and `Shoot` does nothing.
    if (canvas == nullptr) return;
    // The art needs the canvas's fonts, and the renderer refers to both canvas and catalogue, so
    // the three are made in this order.
    catalogue = std::make_unique<render::SpriteCatalogue>(art::GameArt(&canvas->Fonts()));
    canvas->UseCatalogue(*catalogue);
    renderer = std::make_unique<render::SceneRenderer>(*canvas, *catalogue);
    // Runs once for each draw call. The renderer is asked at that moment which widget it is
    // drawing, because the call itself does not say.
    canvas->SetDrawListener([this](const render::DrawCall& call) {
        frame.draws.push_back({call.kind, std::string(call.name), call.rect, call.clip, call.rotation, call.colour,
                               call.alpha, call.missing, renderer->WidgetBeingDrawn()});
    });
    if (!shots.empty()) std::filesystem::create_directories(shots);
}

// The renderer refers to the canvas and catalogue, so it goes first. The globals are cleared here
// because the members they point to are destroyed right after this body.
PlayerView::~PlayerView() {
    renderer.reset();
    Game::screens = nullptr;
    physics2d::SetCurrent(nullptr);
    text::SetCurrentLocalization(nullptr);
    prefs::SetCurrent(nullptr);
}

// The mode and the stage number are set before the scene loads, so they are in place when
// `GameScene::Build` runs.
void PlayerView::BeginStage(int stagenum) {
    stage = stagenum;
    engine::Assets::SetRoots({QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR});
    Account::Instance()->GameMode(0);
    Account::Instance()->select_stagenum = stagenum;
    world.LoadScene("Game", [] { GameScene::Build(); });
}

// The game moves first and is drawn afterwards, so the draws show the state that the checks read.
// The list is emptied even with drawing off, which leaves an empty frame rather than an old one.
void PlayerView::StepAndDraw() {
    world.RunFrames(1);
    frame.draws.clear();
    if (drawing && renderer != nullptr) renderer->DrawFrame();
}

// Names the picture after the stage, so "turn1-aim" in stage 40 becomes stage40-turn1-aim.png.
// Without a folder or a canvas nothing is written.
void PlayerView::Shoot(const std::string& name) {
    if (shots.empty() || canvas == nullptr) return;
    canvas->SaveScreenshot((std::filesystem::path(shots) / ("stage" + std::to_string(stage) + "-" + name + ".png")).string());
}

// Sorts the game's many flags into the few phases the checks know. Whatever fits no phase exactly
// is `Between`, where neither bricks nor bars are judged.
PlayerView::Phase PlayerView::PhaseOf(const Game& game) const {
    if (game.state == Game::State::GameOver || game.state == Game::State::GameClear) return Phase::Ended;
    // An active cover stops the player from touching the board, so the game is not ready to aim
    // while it is up.
    const bool coverUp = game.noclickobj && game.noclickobj->ActiveSelf();
    const bool blocked = game.isitem || game.board.m_startblockanditem_start || game.islinedestroy_aniplay;
    if (game.state == Game::State::Control && game.volley._GameFireState == GameFireType::None) {
        // A drag counts as aiming only once the weapon is shown. Until then it falls through to
        // `Between`, so no guide is demanded.
        if (game.aim.isDragging && Shown(game.aim.weapon.Get())) return Phase::Aiming;
        if (!game.aim.isDragging && !coverUp && !blocked && game.m_playstart_ani_state == 0) return Phase::ReadyToAim;
    }
    // Waiting with no ball in the list is not flight, so the in-flight bar is not demanded then.
    if (game.state == Game::State::Waiting && !game.volley.firedBalls.empty()) return Phase::Flight;
    return Phase::Between;
}

// World (0, 0) lands on the centre of the screen and (0, 1) on its top edge. The y axis is flipped
// because design pixels count downwards.
engine::Vec2 PlayerView::ToDesign(engine::Vec3 worldPoint) {
    const float unit = static_cast<float>(kHeight) / 2.0f;  // the UI camera shows 2 world units high
    return {static_cast<float>(kWidth) / 2.0f + worldPoint.x * unit, static_cast<float>(kHeight) / 2.0f - worldPoint.y * unit};
}

// Without a board cover the whole screen stands in for the board, so only things drawn off the
// screen count as outside.
render::Rect PlayerView::BoardFrame(const Game& game) const {
    if (!game.board.brickBoardCover) return {0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    return render::SceneRenderer::Place(*game.board.brickBoardCover.Get(), kWidth, kHeight).rect;
}

// Names the picture, its object, place and opacity, which is enough to find the draw in the scene.
// A draw without a widget has no path to give.
std::string PlayerView::Where(const Drawn& drawn) const {
    const engine::Object* object = drawn.Object();
    return "\"" + drawn.name + "\" of " + (object != nullptr ? object->Path() : std::string("no widget")) + " at " +
           Describe(drawn.rect) + Format(", opacity %.2f", drawn.Opacity());
}

// Turn 0 releases at -30 and so sweeps from 20; turn 4 releases at 78 and sweeps from 28. The
// index wraps round, so turn 8 aims like turn 0.
void PlayerView::ScheduleAim(const Game& game, int turnIndex) {
    const float release = kReleaseAngles[static_cast<std::size_t>(turnIndex) % kReleaseAngles.size()];
    const float sweepFrom = std::clamp(release + (release > 0.0f ? -50.0f : 50.0f), -80.0f, 80.0f);
    // Without a character the launcher is taken to be at the world's origin, the middle of the
    // screen.
    const engine::Vec3 launcher = game.aim.character ? game.aim.character->GetObject()->WorldPosition() : engine::Vec3{};
    // Screen pixels, y up; the pointer stays 100 pixels above the launcher, inside the board's band.
    const auto pointerAt = [&](float degrees) {
        // With the pointer 100 pixels up, an angle of 45 degrees puts it 100 pixels to the side.
        // At 78 degrees that would be about 470, or x = 830 from a central launcher; the clamp
        // stops it at 716, which makes the real angle about 74 degrees.
        const float x = 360.0f + launcher.x * 640.0f + 100.0f * std::tan(degrees * 3.14159265f / 180.0f);
        return engine::Vec2{std::clamp(x, 4.0f, 716.0f), 640.0f + launcher.y * 640.0f + 100.0f};
    };
    // The current frame has already run, so the drag begins with the next one.
    const long long now = static_cast<long long>(world->GetClock().FrameCount());
    world.Script().Drag(now + 1, now + 1 + kSweepFrames, pointerAt(sweepFrom), pointerAt(release));
}

// Plays up to `volleys` volleys with all checks on. It stops when the game is ready again after
// the last volley, when the play ends, when the scene goes away or at the frame limit.
PlayRecord PlayerView::Play(int stagenum, int volleys) {
    PlayRecord record;
    if (renderer == nullptr) {
        record.findings[Check::Placeholder].Add("no offscreen canvas could be opened");
        return record;
    }
    BeginStage(stagenum);
    turn = 0;
    bool aimSeen = false;
    bool aimScheduled = false;
    Phase last = Phase::Start;
    int framesInPhase = 0;
    int blastFramesLeft = 0;
    bool blastShownAsParticles = false;
    // -1 means not counted yet. It is below any real count, so the first frame cannot look like a
    // bomb going off.
    int bombsBefore = -1;
    bool volleyFlown = false;  // until then, a flat cover belongs to the stage start
    // Ends the loop when the game does not get back to a ready state; `lastSeen` then tells where
    // it stopped.
    constexpr int kFrameLimit = 20000;
    for (int count = 0; count < kFrameLimit; ++count) {
        StepAndDraw();
        ++record.frames;
        const Game* game = Game::instance.Get();
        if (game == nullptr) {
            record.findings[Check::Placeholder].Add("the game scene went away");
            break;
        }
        Phase phase = PhaseOf(*game);
        // Until the game is first ready to aim, every frame counts as the stage start, whatever
        // `PhaseOf` says.
        if (!aimSeen && phase != Phase::ReadyToAim) phase = Phase::Start;
        // Zero on the first frame of a phase, so a test for 20 is met on its 21st frame.
        framesInPhase = phase == last ? framesInPhase + 1 : 0;
        // Each new ready stretch allows one drag. Without this reset only the first volley would
        // be played.
        if (phase == Phase::ReadyToAim && last != Phase::ReadyToAim) aimScheduled = false;
        last = phase;

        CheckPlaceholders(record);
        // Runs in every phase, even where bricks are not checked; otherwise a brick's age would
        // miss the frames between volleys.
        TrackHittableBricks(*game, record.frames);
        // A `Between` frame counts only after a drag has been scheduled, since the same phase can
        // also occur before the first volley.
        if (phase == Phase::Flight || (record.volleys > 0 && phase == Phase::Between)) volleyFlown = true;
        const Check flatSquares = volleyFlown ? Check::Effects : Check::StageStart;
        switch (phase) {
            case Phase::Start:
                CheckStageStart(*game, record);
                CheckEffects(*game, flatSquares, record);
                if (count == 40) Shoot("start");
                break;
            case Phase::ReadyToAim:
                if (!aimSeen) aimSeen = true;
                CheckBricks(*game, record.frames, record);
                CheckBottomBar(*game, phase, framesInPhase, record);
                CheckEffects(*game, flatSquares, record);
                // `turn` goes up when the drag is scheduled, so the wait before it belongs to the
                // turn after. The picture at frame 20 comes before the drag, which waits for frame
                // 30.
                if (framesInPhase == kSettleFrames) Shoot("turn" + std::to_string(turn + 1));
                break;
            case Phase::Aiming:
                ++record.aimFrames;
                CheckBricks(*game, record.frames, record);
                CheckBottomBar(*game, phase, framesInPhase, record);
                CheckGuide(*game, record);
                CheckEffects(*game, flatSquares, record);
                if (framesInPhase == kSweepFrames / 2) Shoot("turn" + std::to_string(turn) + "-aim");
                break;
            case Phase::Flight:
                ++record.flightFrames;
                CheckBricks(*game, record.frames, record);
                CheckBottomBar(*game, phase, framesInPhase, record);
                CheckEffects(*game, flatSquares, record);
                if (framesInPhase == 45) Shoot("turn" + std::to_string(turn) + "-flight");
                break;
            case Phase::Between:
                CheckEffects(*game, flatSquares, record);
                break;
            case Phase::Ended: break;
        }

        // A bomb that leaves the board has gone off: its blast is on screen for a while.
        const int bombs = BombsOnBoard(*game);
        // A fall from 2 to 1 is one blast, and two bombs lost in the same frame are counted once.
        // The stage start is left out because the pieces are still being set up.
        if (phase != Phase::Start && bombsBefore > bombs) {
            ++record.bombsGoneOff;
            // If an earlier blast is still being watched, its result is kept and only the time is
            // extended, so both share one verdict.
            if (blastFramesLeft == 0) blastShownAsParticles = false;
            blastFramesLeft = kBlastFrames;
        }
        bombsBefore = bombs;
        if (blastFramesLeft > 0) {
            if (ParticleDraws() > 0) blastShownAsParticles = true;
            // The counter starts at 45 and is compared before it goes down, so this picture is
            // taken 8 frames after the bomb left.
            if (blastFramesLeft == kBlastFrames - 8) Shoot("blast" + std::to_string(record.bombsGoneOff));
            // The verdict waits for the end of the window, so one frame with particles anywhere in
            // it is enough.
            if (--blastFramesLeft == 0 && !blastShownAsParticles) {
                record.findings[Check::Effects].Add("a bomb's blast drew no particle in " + std::to_string(kBlastFrames) +
                                                    " frames (turn " + std::to_string(turn) + ")");
            }
        }

        if (phase == Phase::Ended) {
            record.end = game->state;
            Shoot("play-end");
            break;
        }
        // The wait leaves time for the bars to settle and to be checked before the drag begins.
        if (phase == Phase::ReadyToAim && !aimScheduled && framesInPhase >= kAimWaitFrames) {
            // Tested only when the game is ready again, so the last volley is played out in full
            // before the run stops.
            if (record.volleys >= volleys) break;
            ScheduleAim(*game, turn);
            aimScheduled = true;
            // Counted as soon as the drag is scheduled, so the aiming and flight frames that
            // follow carry this turn's number.
            ++turn;
            ++record.volleys;
        }
    }
    // Records the flags that `PhaseOf` decides by, so a run that hung shows which of them kept it
    // from being ready.
    if (const Game* game = Game::instance.Get()) {
        record.lastSeen = Format("state %.0f, fire state %.0f, dragging %.0f, cover %.0f", static_cast<int>(game->state),
                                 static_cast<int>(game->volley._GameFireState), game->aim.isDragging,
                                 game->noclickobj && game->noclickobj->ActiveSelf()) +
                          Format(", start drop-in %.0f, booster %.0f, play start %.0f", game->board.m_startblockanditem_start,
                                 game->isitem, game->m_playstart_ani_state);
    }
    return record;
}

// Returns the last of the `framesAfter` frames drawn after the play. `end` must not be null; it
// keeps its old value if the scene is gone. Reaching `frameLimit` also leads to the drawing, so
// the caller has to look at `end` to know whether the play finished.
DrawnFrame PlayerView::PlayToTheEnd(int stagenum, int frameLimit, int framesAfter, Game::State* end) {
    drawing = false;
    BeginStage(stagenum);
    turn = 0;
    bool aimScheduled = false;
    int ready = 0;
    for (int count = 0; count < frameLimit; ++count) {
        StepAndDraw();
        const Game* game = Game::instance.Get();
        if (game == nullptr) break;
        const Phase phase = PhaseOf(*game);
        if (phase == Phase::Ended) break;
        // Counts ready frames in a row; any other phase sets it back to 0. Two are enough here, as
        // no bar has to settle for a check.
        ready = phase == Phase::ReadyToAim ? ready + 1 : 0;
        if (ready == 0) aimScheduled = false;
        if (ready >= 2 && !aimScheduled) {
            ScheduleAim(*game, turn++);
            aimScheduled = true;
        }
    }
    drawing = true;
    // Drawing is on again, so each of these frames replaces the one before. With `framesAfter` at
    // 0 the returned frame is empty.
    for (int count = 0; count < framesAfter; ++count) StepAndDraw();
    if (const Game* game = Game::instance.Get()) *end = game->state;
    Shoot("end");
    return frame;
}

namespace {

// Gives the brick only if a ball could hit it now: shown, not being destroyed and with an enabled
// collider. Otherwise null, so pieces without a `Brick` drop out too.
const Brick* HittableBrick(const engine::Object& piece) {
    const Brick* brick = piece.GetComponent<Brick>();
    if (brick == nullptr || !Shown(&piece) || brick->isDestroying) return nullptr;
    const auto* collider = brick->_collider.Get();
    return collider != nullptr && collider->IsEnabled() ? brick : nullptr;
}

}  // namespace

// Builds the map afresh on every frame. A brick that stops being hittable loses its entry and
// starts again at zero age: hittable from frame 100, gone at 150 and back at 170, it counts from
// 170. This also drops the pointers of pieces that have been removed.
void PlayerView::TrackHittableBricks(const Game& game, int frameNumber) {
    std::map<const engine::Object*, int> now;
    for (const engine::Object* container : {ObjectOf(game.board.brickContainer), ObjectOf(game.board.wallContainer)}) {
        for (const engine::Object* piece : ChildrenOf(container)) {
            if (HittableBrick(*piece) == nullptr) continue;
            const auto known = hittableSince.find(piece);
            now[piece] = known != hittableSince.end() ? known->second : frameNumber;
        }
    }
    hittableSince = std::move(now);
}

void PlayerView::CheckBricks(const Game& game, int frameNumber, PlayRecord& record) {
    if (game.board.m_startblockanditem_start) return;
    const render::Rect board = BoardFrame(game);
    for (const engine::Object* container : {ObjectOf(game.board.brickContainer), ObjectOf(game.board.wallContainer)}) {
        for (const engine::Object* piece : ChildrenOf(container)) {
            const Brick* brick = HittableBrick(*piece);
            if (brick == nullptr) continue;
            const auto since = hittableSince.find(piece);
            // A brick first hittable at frame 100 is judged from frame 140 on.
            if (since == hittableSince.end() || frameNumber - since->second < kAppearFrames) continue;
            const engine::Animation* clips = brick->_appearani.Get();
            // An appear clip may run longer than the fixed wait, so the brick is left alone until
            // the clip ends.
            if (clips != nullptr && (clips->IsPlaying("blockappear") || clips->IsPlaying("blockappear2"))) continue;
            const engine::Vec3 cell = piece->LocalPosition();
            const std::string who = piece->Path() + Format(" at (%.0f, %.0f) in its container", cell.x, cell.y) + " (" +
                                    std::to_string(brick->remainHP) + " hit points, turn " + std::to_string(turn) + ")";
            // Identifies the case without hit points or opacity, which can change from frame to
            // frame; the same brick would otherwise look like a new case each time.
            const std::string sameCase = piece->Path() + Format(" %.0f %.0f ", cell.x, cell.y) + std::to_string(turn);
            const Drawn* body = frame.Of(WidgetOf(brick->rovivOprite));
            // Below 0.05 opacity, or fully clipped away, the brick counts as unseen and its number
            // is not judged. From there up to 0.9 it is faint, and only a solid brick is tested
            // for its place.
            if (body == nullptr || !body->Visible()) {
                record.findings[Check::Bricks].Add("a brick that balls hit is not drawn or nearly invisible: " + who +
                                                       Format(", opacity %.3f", body != nullptr ? body->Opacity() : 0.0),
                                                   "unseen " + sameCase);
                continue;
            }
            if (body->Opacity() < kOpaque) {
                record.findings[Check::Bricks].Add("a brick that balls hit is drawn faint: " + who +
                                                       Format(", opacity %.3f", body->Opacity()),
                                                   "faint " + sameCase);
            } else if (!Inside(body->Shown(), board, 3.0f)) {
                record.findings[Check::Bricks].Add("a brick that balls hit is drawn outside the board " +
                                                       Describe(board) + ": " + who + " at " + Describe(body->Shown()),
                                                   "outside " + sameCase);
            }
            const ui::Label* number = brick->hpText.Get();
            // A label that is hidden or empty is not expected on screen, so only a number the game
            // means to show can be missing.
            if (number != nullptr && Shown(number->GetObject()) && !number->Text().empty()) {
                const Drawn* text = frame.Of(number);
                if (text == nullptr || text->Opacity() < kOpaque) {
                    record.findings[Check::Bricks].Add(
                        "the number of a brick that balls hit is faint or missing: " + who +
                            Format(", opacity %.3f", text != nullptr ? text->Opacity() : 0.0),
                        "number " + sameCase);
                }
            }
        }
    }
}

// Judges the bars only after they have had time to change over. Aiming needs no such wait in
// `Play`, because the drag comes after a longer ready stretch.
void PlayerView::CheckBottomBar(const Game& game, Phase phase, int framesInPhase, PlayRecord& record) {
    if (framesInPhase < kSettleFrames && phase != Phase::Aiming) return;
    Findings& findings = record.findings[Check::BottomBar];
    const std::string when = phase == Phase::Flight ? "while the balls fly" : "while aiming";
    const std::string turnText = " (turn " + std::to_string(phase == Phase::Flight ? turn : turn + 1) + ")";
    const engine::Object* itemBar = ObjectOf(game.btngroup1);
    const engine::Object* flightBar = ObjectOf(game.btngroup2);
    // The caller passes only the ready, aiming and flight phases, so everything except flight
    // wants the item bar.
    const bool aiming = phase != Phase::Flight;
    const engine::Object* wanted = aiming ? itemBar : flightBar;
    const engine::Object* unwanted = aiming ? flightBar : itemBar;
    if (!frame.ShowsAnythingUnder(wanted, kOpaque)) {
        findings.Add(std::string(aiming ? "the item bar" : "the in-flight bar") + " is not shown " + when + turnText);
    }
    if (frame.ShowsAnythingUnder(unwanted, kHidden)) {
        findings.Add(std::string(aiming ? "the in-flight bar" : "the item bar") + " is shown " + when + turnText);
    }
    const render::Rect screen{0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    // The aim handle and the ball-count badges are demanded only while the player aims.
    if (!aiming) return;

    const Drawn* handle = frame.Of(WidgetOf(game.aim.boardbarangle));
    if (handle == nullptr || handle->Opacity() < kOpaque || !Inside(handle->Shown(), screen, 0.5f)) {
        findings.Add("the aim bar's handle is not shown " + when + turnText);
    }

    const Ball* launcherBall = game.volley.dummyBall.Get();
    // The ball may be absent. Each badge is then still checked for its count and the screen's
    // edge, but not for its place beside the ball.
    const Drawn* ball = launcherBall != nullptr ? frame.Of(WidgetOf(launcherBall->m_sprite)) : nullptr;
    int badges = 0;
    // There is a badge on either side of the launcher. Each one that shows is checked, and one is
    // enough.
    const std::pair<const engine::Ref<engine::Object>*, const engine::Ref<ui::Label>*> badgeParts[] = {
        {&game.ballCountObj_R, &game.ballCountText_R}, {&game.ballCountObj_L, &game.ballCountText_L}};
    for (const auto& [badgeObject, badgeCount] : badgeParts) {
        // The badge's picture is the node's child "bg" (the node carries the panel that fades it).
        const engine::Object* object = badgeObject->Get();
        const engine::Object* picture = object != nullptr ? object->Find("bg") : nullptr;
        const Drawn* badge = picture != nullptr ? frame.Of(picture->GetComponent<ui::Sprite>()) : nullptr;
        if (badge == nullptr || !badge->Visible(0.5f)) continue;
        ++badges;
        const Drawn* count = frame.Of(badgeCount->Get());
        if (count == nullptr || !count->Visible(0.5f)) {
            findings.Add("the ball-count badge is shown without its count" + turnText + ": " + Where(*badge));
        }
        // Uses the full rectangle, not the clipped part, because clipping would hide exactly the
        // overhang that is looked for.
        if (!Inside(badge->rect, screen, 0.5f)) {
            findings.Add("the ball-count badge is cut by the screen's edge" + turnText + ": " + Where(*badge));
        }
        if (ball == nullptr) continue;
        // An overlap of up to 4 square pixels, such as a 2 by 2 corner, is let through.
        if (Overlap(badge->rect, ball->rect) > 4.0f) {
            findings.Add("the ball-count badge covers the launcher ball at " + Describe(ball->rect) + turnText + ": " +
                         Where(*badge));
        }
        // Measured between centres: the badge may sit up to 160 pixels to the side but only 60
        // above or below.
        const engine::Vec2 offset = Centre(badge->rect) - Centre(ball->rect);
        if (std::fabs(offset.x) > 160.0f || std::fabs(offset.y) > 60.0f) {
            findings.Add("the ball-count badge is not beside the launcher ball at " + Describe(ball->rect) + turnText +
                         ": " + Where(*badge));
        }
    }
    if (badges == 0) findings.Add("no ball-count badge is shown " + when + turnText);
}

void PlayerView::CheckGuide(const Game& game, PlayRecord& record) {
    // The first few wrong guides are kept as pictures: a guide is hard to judge from numbers.
    const std::size_t casesBefore = record.findings[Check::Guide].seen.size();
    // Takes a picture only when this frame brought a new kind of fault, not for repeats. Pictures
    // are numbered from the cases known before: if the first frame adds two, it gives guide-fault1
    // and the next new case gives guide-fault3.
    CheckGuideLines(game, record);
    if (record.findings[Check::Guide].seen.size() > casesBefore && casesBefore < 3) {
        Shoot("guide-fault" + std::to_string(casesBefore + 1));
    }
}

// Follows the guide from launcher to ghost ball and on to the bounce. Both lines are measured
// against the ghost ball, so without it the check ends after that one finding.
void PlayerView::CheckGuideLines(const Game& game, PlayRecord& record) {
    Findings& findings = record.findings[Check::Guide];
    const std::string turnText = " (turn " + std::to_string(turn) + ")";
    const render::Rect board = BoardFrame(game);
    const engine::Vec2 muzzle = ToDesign(game.aim.muzzle ? game.aim.muzzle->WorldPosition() : engine::Vec3{});
    // Only a count, not a fault: it tells whether the run also aimed from a launcher away from the
    // middle.
    if (std::fabs(muzzle.x - static_cast<float>(kWidth) / 2.0f) > 40.0f) ++record.offCentreAimFrames;

    const Ball* ghostBall = game.volley.refelctBall.Get();
    const Drawn* ghost = ghostBall != nullptr ? frame.Of(WidgetOf(ghostBall->m_sprite)) : nullptr;
    if (ghost == nullptr || !ghost->Visible(0.5f)) {
        findings.Add("the ghost ball is not drawn while aiming" + turnText);
        return;
    }
    const engine::Vec2 ghostCentre = Centre(ghost->rect);
    // A line may end at the ball's rim rather than its centre. For a ball 40 pixels wide the reach
    // is 20 + 24 = 44 pixels.
    const float reach = ghost->rect.width * 0.5f + 24.0f;
    if (!Contains(board, ghostCentre, 0.0f)) {
        findings.Add("the ghost ball is drawn outside the board" + turnText + ": " + Where(*ghost));
    }
    // The board is a rectangle, so a straight line with both ends inside it stays inside. The 12
    // pixels allow for ends that touch the border.
    const auto insideBoard = [&](const Segment& line) {
        return Contains(board, line.a, 12.0f) && Contains(board, line.b, 12.0f);
    };

    const Drawn* first = frame.Of(WidgetOf(game.aim.muzzleDotSprite));
    if (first != nullptr && first->Visible(0.3f)) {
        const Segment line = StripEnds(*first);
        // Either end of the strip may be the one at the launcher, so both are tried; the same goes
        // for the ghost ball.
        const bool fromLauncher = PixelsBetween(line.a, muzzle) <= 30.0f || PixelsBetween(line.b, muzzle) <= 30.0f;
        const bool toGhost = PixelsBetween(line.a, ghostCentre) <= reach || PixelsBetween(line.b, ghostCentre) <= reach;
        if (!fromLauncher || !toGhost) {
            findings.Add(Format("the first guide line runs from (%.0f, %.0f) to (%.0f, %.0f)", line.a.x, line.a.y, line.b.x,
                                line.b.y) +
                         Format(", not from the launcher (%.0f, %.0f) to the ghost ball (%.0f, %.0f)", muzzle.x, muzzle.y,
                                ghostCentre.x, ghostCentre.y) +
                         turnText);
        }
        if (!insideBoard(line)) findings.Add("the first guide line leaves the board" + turnText + ": " + Where(*first));
    } else if (PixelsBetween(ghostCentre, muzzle) > 80.0f) {
        // A missing line is accepted while the ghost ball is within 80 pixels of the launcher,
        // where there is little room to draw one.
        findings.Add("no first guide line to a ghost ball far from the launcher" + turnText);
    }

    const Drawn* second = frame.Of(WidgetOf(game.aim.muzzleDot2Sprite));
    // An aim need not have a bounce line, so its absence is no fault.
    if (second == nullptr || !second->Visible(0.3f)) return;
    const Segment line = StripEnds(*second);
    const float gap = std::min(PixelsBetween(line.a, ghostCentre), PixelsBetween(line.b, ghostCentre));
    if (gap > reach) {
        findings.Add(Format("the bounce line starts %.0f pixels from the ghost ball at (%.0f, %.0f)", gap, ghostCentre.x,
                            ghostCentre.y) +
                     turnText + ": " + Where(*second));
    }
    if (!insideBoard(line)) findings.Add("the bounce line leaves the board" + turnText + ": " + Where(*second));
}

// Counts visible draws made by no widget, or by a widget whose object or one of its parents has a
// particle system.
int PlayerView::ParticleDraws() const {
    int count = 0;
    for (const Drawn& drawn : frame.draws) {
        if (!drawn.Visible()) continue;
        bool particle = drawn.widget == nullptr;
        for (const engine::Object* at = drawn.Object(); at != nullptr && !particle; at = at->Parent()) {
            particle = at->GetComponent<particles::ParticleSystem>() != nullptr;
        }
        if (particle) ++count;
    }
    return count;
}

// Tells whether a draw is a large, light, single-coloured area. Cheap tests come first, and the
// picture's pixels are read only for a sprite that is large enough.
bool PlayerView::IsFlatLightSquare(const Drawn& drawn) {
    if (drawn.kind != render::DrawCall::Kind::Sprite && drawn.kind != render::DrawCall::Kind::Fill) return false;
    if (drawn.missing) return false;  // the placeholder check reports those
    // The size is taken after clipping, so a large picture that shows only a narrow strip does not
    // count.
    const render::Rect shown = drawn.Shown();
    if (shown.width < kLargeSide || shown.height < kLargeSide) return false;
    float r = drawn.colour.r, g = drawn.colour.g, b = drawn.colour.b, opacity = drawn.Opacity();
    if (drawn.kind == render::DrawCall::Kind::Sprite) {
        const render::SpriteInfo* info = catalogue->Find(drawn.name);
        if (info == nullptr) return false;
        // The answer is kept for each sprite name, so the pixels of a picture are sampled once and
        // not on every frame.
        auto known = flatPictures.find(drawn.name);
        if (known == flatPictures.end()) {
            // A picture is flat when a grid of its pixels are all one colour.
            const std::uint32_t corner = catalogue->SpritePixel(drawn.name, 0, 0);
            bool flat = true;
            for (int y = 0; y < 5 && flat; ++y) {
                for (int x = 0; x < 5 && flat; ++x) {
                    // Whole-number steps reach both edges: a picture 101 pixels wide is read at 0,
                    // 25, 50, 75 and 100. One differing pixel ends both loops.
                    flat = catalogue->SpritePixel(drawn.name, x * (info->width - 1) / 4, y * (info->height - 1) / 4) == corner;
                }
            }
            known = flatPictures.emplace(drawn.name, flat).first;
        }
        if (!known->second) return false;
        const std::uint32_t pixel = catalogue->SpritePixel(drawn.name, 0, 0);
        // The pixel holds alpha in its top byte, then red, green and blue. The tint is multiplied
        // by it: grey 0x80 under a white tint gives 128 / 255, about 0.50, which still counts as
        // light.
        r *= static_cast<float>((pixel >> 16) & 0xFF) / 255.0f;
        g *= static_cast<float>((pixel >> 8) & 0xFF) / 255.0f;
        b *= static_cast<float>(pixel & 0xFF) / 255.0f;
        opacity *= static_cast<float>(pixel >> 24) / 255.0f;
    }
    return opacity >= kFlatOpacity && Luminance(r, g, b) >= kLight;
}

// Looks for flat squares in place of effects, then for particle systems that should be visible but
// are not drawn.
void PlayerView::CheckEffects(const Game&, const Check flatSquares, PlayRecord& record) {
    for (const Drawn& drawn : frame.draws) {
        Check flatSquaresInto = flatSquares;
        if (IsFlatLightSquare(drawn)) {
            // A cover that came up at the stage start belongs to it however long it stays.
            const engine::Object* source = drawn.Object();
            // Covers seen during the start are remembered by their object, so one that is still up
            // after the first volley is reported under the stage start and not as a faulty effect.
            if (flatSquaresInto == Check::StageStart) {
                startCovers.insert(source);
            } else if (startCovers.count(source) > 0) {
                flatSquaresInto = Check::StageStart;
            }
            record.findings[flatSquaresInto].Add(
                "a flat light square is drawn (turn " + std::to_string(turn) + "): " + Where(drawn),
                "flat " + drawn.name + (drawn.Object() != nullptr ? drawn.Object()->Path() : "") + std::to_string(turn));
        }
    }
    int live = 0;
    std::string example;
    for (const engine::Component* component : engine::Engine::Current().AllComponents()) {
        const auto* system = dynamic_cast<const particles::ParticleSystem*>(component);
        if (system == nullptr || !ShouldShowParticles(*system)) continue;
        // Keeps the path of the first such system only, as an example for the message.
        if (live++ == 0) example = system->GetObject()->Path();
    }
    if (live == 0) return;
    ++record.liveParticleFrames;
    const int drawnParticles = ParticleDraws();
    // Each live system should give at least one draw, so three systems need three. The totals are
    // compared, not system by system.
    if (drawnParticles < live) {
        record.findings[Check::Effects].Add(std::to_string(live) + " particle systems have particles to show (such as " +
                                            example + ") but " + std::to_string(drawnParticles) +
                                                " particles are drawn (turn " + std::to_string(turn) + ")",
                                            "particles " + std::to_string(turn));
    }
}

void PlayerView::CheckStageStart(const Game& game, PlayRecord& record) {
    const engine::Object* startLine =
        Account::Instance()->m_ingame_create9 ? game.board.blockstartline_11.Get() : game.board.blockstartline_9.Get();
    // Without a start line there is no height to compare the pieces with, so nothing is checked.
    if (startLine == nullptr) return;
    const float topY = startLine->WorldPosition().y;
    // The start rows drop in through the board's top edge: what shows of a piece above the start
    // line lies inside the board picture, never above it.
    const render::Rect board = BoardFrame(game);
    for (const engine::Object* container :
         {ObjectOf(game.board.brickContainer), ObjectOf(game.board.itemContainer), ObjectOf(game.board.wallContainer)}) {
        for (const engine::Object* piece : ChildrenOf(container)) {
            // Pieces at or below the line are already in the play area and are not this check's
            // concern.
            if (!Shown(piece) || piece->WorldPosition().y <= topY) continue;
            for (const Drawn& drawn : frame.draws) {
                // Tests the clipped part, so a piece cut off at the board's top edge passes while
                // one that shows above it does not.
                if (!drawn.FromUnder(piece) || !drawn.Visible(kHidden) || Inside(drawn.Shown(), board, 3.0f)) continue;
                record.findings[Check::StageStart].Add("a piece above the start line is drawn outside the board at the stage start: " +
                                                       Where(drawn));
                // One stray draw is enough for a piece; its other draws would only repeat the
                // finding.
                break;
            }
        }
    }
}

// Needs no game state, so `Play` can run it on every frame, whatever the phase.
void PlayerView::CheckPlaceholders(PlayRecord& record) {
    for (const Drawn& drawn : frame.draws) {
        if (drawn.missing) record.findings[Check::Placeholder].Add("drawn as the placeholder: " + Where(drawn));
    }
}

// A bomb already being destroyed is left out, so the count falls when its destruction begins and
// not when its object is removed. `Play` starts watching for the blast at that moment.
int PlayerView::BombsOnBoard(const Game& game) const {
    int bombs = 0;
    for (const engine::Object* container : {ObjectOf(game.board.brickContainer), ObjectOf(game.board.wallContainer)}) {
        for (const engine::Object* piece : ChildrenOf(container)) {
            const Brick* brick = piece->GetComponent<Brick>();
            if (brick != nullptr && Shown(piece) && !brick->isDestroying && IsBomb(brick->brickType)) ++bombs;
        }
    }
    return bombs;
}

}  // namespace visual
