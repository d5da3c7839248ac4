/*
 * Ranks launcher angles by following one ball per angle through the physics world with circle
 * casts, moving nothing in the game. Candidates reads the shared facts of the turn once through
 * BoardOf, lists the angles with CandidateAngles, scores each with Trace, then sorts and thins the
 * list. Trace rewrites the members hits and met for every path, so one planner traces one path at
 * a time.
 */
#include "tools/stagebot/ShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ball/guide/AimAngle.h"
#include "ball/Volley.h"
#include "board/pieces/Brick.h"
#include "platform/colliders/Collider2D.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/Collider.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/physics2d/World.h"
#include "play/Game.h"
#include "tools/stagebot/BoardReading.h"

namespace {

constexpr std::string_view kBrickTag = "Brick";
constexpr std::string_view kWallTag = "Wall";
// One cast reaches across the whole board.
constexpr float kCastLength = 4.0f;
// A contact this near the cast's start is the surface the ball just left.
constexpr float kLeftSurface = 1e-5f;
// Straight shots at a low brick: at its centre and this many degrees to either side.
constexpr float kStraightShotSpread[] = {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f};

// The first wall or brick met, leaving out the collider the ball bounced off last.
bool EndsPath(const physics2d::CastHit& hit, const physics2d::Collider* last) {
    // The last collider is left out as a whole, so a ball never bounces twice in a row off the
    // same one.
    if (hit.collider == nullptr || hit.collider == last || hit.distance < kLeftSurface) return false;
    const std::string_view tag = hit.collider->Tag();
    return tag == kBrickTag || tag == kWallTag;
}

// Lets the cast stop by the same test that Trace then applies to the hits. Both must go on using
// EndsPath, or the cast could stop before the contact the search is looking for.
class BounceEnd final : public physics2d::CastEnd {
public:
    explicit BounceEnd(const physics2d::Collider* last) : last(last) {}
    bool Ends(const physics2d::CastHit& hit) const override { return EndsPath(hit, last); }

private:
    const physics2d::Collider* last;
};

// Null for a wall and for a brick that need not be cleared. Trace still bounces the ball off
// these, but they neither count as contacts nor lower the reliability of later ones.
const Brick* BreakableBrickOf(const physics2d::CastHit& hit) {
    if (hit.collider->Tag() != kBrickTag) return nullptr;
    const engine::Object* object = physics2d::Collider2D::ObjectOf(hit.collider);
    const Brick* brick = object != nullptr ? object->GetComponent<Brick>() : nullptr;
    return brick != nullptr && board_reading::IsToClear(*brick) ? brick : nullptr;
}

// Launcher angles (0..360) within the launcher's limits.
float LauncherAngle(float signedAngle) { return signedAngle < 0.0f ? signedAngle + 360.0f : signedAngle; }

}  // namespace

// Contacts mostly settle near ties: all 48 bounces on bricks add at most 0.096, while surely
// breaking one brick on the bottom line adds 1.
double ShotPlanner::PathValue::Worth() const { return danger + kContactWorth * contacts; }

std::optional<ShotPlanner::Board> ShotPlanner::BoardOf(const Game& game) {
    // Without a launcher there is no board, so Candidates returns nothing and StageBot aims at the
    // lowest brick instead.
    const engine::Object* arm = game.aim.weapon.Get();
    if (arm == nullptr) return std::nullopt;
    Board board;
    board.world = &physics2d::Current();
    board.mask = static_cast<physics2d::LayerMask>(game.aim.muzzleCollisionLayerMask);
    board.launch = arm->WorldPosition();
    board.radius = game.volley.BALL_RADIUS;
    board.floorY = board_reading::LaunchLineY(game);
    board.lineHeight = board_reading::LineHeight(game);
    board.balls = std::max(1, game.basicBallCount);
    return board;
}

std::vector<float> ShotPlanner::CandidateAngles(const Game& game, const Board& board) {
    std::vector<float> angles;
    // The fan stays one degree inside the limit on both sides. The loop runs on signed angles and
    // stores them as 0..360, so -10 becomes 350.
    for (float angle = -AimAngle::kLimit + 1.0f; angle <= AimAngle::kLimit - 1.0f; angle += kAngleStep) {
        angles.push_back(LauncherAngle(angle));
    }
    const engine::Object* bricks = game.board.brickContainer.Get();
    if (bricks == nullptr) return angles;
    for (int index = 0; index < bricks->ChildCount(); ++index) {
        const engine::Object* brick = bricks->Child(index);
        if (!brick->ActiveInHierarchy()) continue;
        const engine::Vec3 at = brick->WorldPosition();
        // A brick exactly kLowLines up is already too high for shots of its own.
        if ((at.y - board.floorY) / board.lineHeight >= kLowLines) continue;
        const float straight = AimAngle::OfVector({at.x - board.launch.x, at.y - board.launch.y});
        // Adding 360 before fmod keeps the sum from going negative: a straight angle of 1 with -2
        // aside gives 359.
        for (const float aside : kStraightShotSpread) angles.push_back(AimAngle::Clamp(std::fmod(straight + aside + 360.0f, 360.0f)));
    }
    return angles;
}

// Adds up the weights per brick, keyed by its address. A ball that meets the same brick first and
// second gives it 1 + 0.6 = 1.6 contacts.
void ShotPlanner::CountContact(const Brick* brick, double weight) {
    for (BrickContacts& contact : met) {
        if (contact.brick == brick) {
            contact.contacts += weight;
            return;
        }
    }
    met.push_back({brick, weight});
}

ShotPlanner::PathValue ShotPlanner::Trace(const Board& board, float angle) {
    physics2d::Vec2 position{board.launch.x, board.launch.y};
    const engine::Vec3 launch = AimAngle::Direction(angle);
    physics2d::Vec2 direction{launch.x, launch.y};
    const physics2d::Collider* last = nullptr;
    double reliability = 1.0;
    int contacts = 0;
    met.clear();
    for (int bounce = 0; bounce < kBounces; ++bounce) {
        board.world->CircleCastUntil(position, board.radius, direction, kCastLength, board.mask, BounceEnd(last), 0.0f, hits);
        const auto contact = std::find_if(hits.begin(), hits.end(), [last](const physics2d::CastHit& hit) { return EndsPath(hit, last); });
        // Nothing to bounce off within the cast's reach ends the path; the contacts made so far
        // still count.
        if (contact == hits.end()) break;
        // A ball on its way down lands at the launch line.
        if (direction.y < 0.0f && contact->centroid.y <= board.floorY) break;
        if (const Brick* brick = BreakableBrickOf(*contact)) {
            CountContact(brick, reliability);
            reliability *= kLaterContact;
            ++contacts;
        }
        const physics2d::Vec2 normal = contact->normal;
        const float along = direction.x * normal.x + direction.y * normal.y;
        // Mirrors the direction at the surface, d - 2(d·n)n. Going (0.6, 0.8) into a ceiling with
        // normal (0, -1), along is -0.8 and the result is (0.6, -0.8).
        direction = {direction.x - 2.0f * along * normal.x, direction.y - 2.0f * along * normal.y};
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        // Written as a negation so that a NaN length ends the path too, before the division.
        if (!(length > 0.0f)) break;
        direction = {direction.x / length, direction.y / length};
        // Starts the next cast a hundredth of a radius off the surface, so that it does not begin
        // in touch with it.
        const float pushOut = board.radius * 0.01f;
        position = {contact->centroid.x + normal.x * pushOut, contact->centroid.y + normal.y * pushOut};
        last = contact->collider;
    }
    PathValue value;
    value.contacts = contacts;
    for (const BrickContacts& brick : met) {
        const double hp = std::max(1, brick.brick->remainHP);
        const float lines = (brick.brick->GetObject()->WorldPosition().y - board.floorY) / board.lineHeight;
        // The share of the brick the volley breaks, capped at 1. With 50 balls and 1.6 contacts,
        // 100 hit points give 0.8 and 40 give 1. Three lines up, the 0.8 is then worth 0.8 * 0.3^2
        // = 0.072.
        const double broken = std::fmin(1.0, brick.contacts * board.balls / hp);
        value.danger += broken * std::pow(kDangerFalloff, std::fmax(0.0f, lines - 1.0f));
    }
    return value;
}

std::vector<float> ShotPlanner::Candidates(const Game& game, int count) {
    const std::optional<Board> board = BoardOf(game);
    if (!board) return {};
    struct Scored {
        float angle;
        double worth;
    };
    std::vector<Scored> scored;
    for (const float angle : CandidateAngles(game, *board)) scored.push_back({angle, Trace(*board, angle).Worth()});
    // Stable, so equal worths keep the order of CandidateAngles: the fan from its first angle on,
    // then the straight shots.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.worth > b.worth; });
    std::vector<float> picked;
    for (const Scored& candidate : scored) {
        // The list is sorted, so the first path without worth means that none after it has any.
        if (static_cast<int>(picked.size()) >= count || !(candidate.worth > 0.0)) break;
        const bool near = std::any_of(picked.begin(), picked.end(), [&candidate](float angle) {
            // The remainder measures across the 0/360 seam: 359 and 1 are 2 degrees apart, not
            // 358, and so too close to keep both.
            const float apart = std::fabs(std::remainder(angle - candidate.angle, 360.0f));
            return apart < kCandidateSpacing;
        });
        if (!near) picked.push_back(candidate.angle);
    }
    return picked;
}
