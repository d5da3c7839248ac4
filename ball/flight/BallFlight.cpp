/*
 * Moves a ball by one step: it casts the ball's circle along its direction, settles which contact
 * counts, then places, turns or lands the ball. Fly runs the stages in a fixed order over two
 * shared members, the hit list and the record of up to three brick slots: fill the slots, order
 * near ties, merge two bricks into one contact, mark hits to ignore, and walk the rest. Each stage
 * builds on what the one before left there, so they cannot be reordered. Tail closes every flight
 * step, with or without a hit. The members are refilled for each ball, so steps must not overlap.
 */
#include "ball/flight/BallFlight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ball/Ball.h"
#include "ball/flight/BallFlightContext.h"
#include "ball/flight/ContactMerging.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "platform/colliders/Collider2D.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/Collider.h"
#include "platform/physics2d/LayerMask.h"
#include "platform/physics2d/World.h"

namespace {

constexpr std::string_view kBrickTag = "Brick";
constexpr std::string_view kItemTag = "Item";
constexpr std::string_view kWallTag = "Wall";

engine::Object* ObjectOf(const physics2d::CastHit& hit) { return physics2d::Collider2D::ObjectOf(hit.collider); }

// A hit without a collider gets an empty tag, which matches none of the three tags and is
// therefore passed over.
std::string_view TagOf(const physics2d::CastHit& hit) {
    return hit.collider != nullptr ? std::string_view(hit.collider->Tag()) : std::string_view();
}

// A direction of (0.6, 0.8) against a normal of (0, -1) gives (0.6, -0.8). The length is kept only
// for a unit normal.
engine::Vec3 Reflect(engine::Vec3 direction, engine::Vec3 normal) {
    return direction - 2.0f * engine::Dot(direction, normal) * normal;
}

engine::Vec3 Normal3(physics2d::Vec2 normal) { return engine::Vec3(normal.x, normal.y, 0.0f); }

// The object a wall hit stands for: the wall's parent ("Wall_Top", ...) of its sprite child.
const engine::Object& WallObjectOf(const engine::Object& sprite) {
    return sprite.Parent() != nullptr ? *sprite.Parent() : sprite;
}

// Signed values truncated toward zero after the product in single precision, as the board compares.
float Truncated(float value) { return std::trunc(value * 10000.0f); }

}  // namespace

BallFlight::BallFlight(BallFlightContext& context) : context(context), contacts(context) {}

// The slots hold copies of hits, so a hit is recognised by its values. The distance must match
// exactly, and objects sharing a name are told apart by their position.
bool BallFlight::SameHit(const physics2d::CastHit& a, const physics2d::CastHit& b) {
    if (a.distance != b.distance) return false;
    engine::Object* first = ObjectOf(a);
    engine::Object* second = ObjectOf(b);
    if (first == nullptr || second == nullptr) return first == second && a.collider == b.collider;
    if (first->name != second->name) return false;
    return (first->WorldPosition() - second->WorldPosition()).SqrLength() < 1e-10f;
}

// The result is a unit vector that keeps the side the ball was heading for and always points down,
// even when the ball was rising slightly. A vertical direction never gets here, so x is not zero.
bool BallFlight::TurnWanderingDirection(engine::Vec3& direction) {
    if (std::fabs(direction.y) >= kWanderingSlope) return false;
    float across = std::sqrt(1.0f - kWanderingSlope * kWanderingSlope);
    direction = engine::Vec3(engine::Sign(direction.x) * across, -kWanderingSlope, 0.0f);
    return true;
}

void BallFlight::Step(Ball& ball) {
    switch (ball.State()) {
        case BallState::MovingStart:
        case BallState::Moving:
            Fly(ball);
            return;
        case BallState::Sliding:
            // Slide returns true when the ball has reached its target, and the arrival is reported
            // then.
            if (ball.Slide(context.FrameTime(), context.FlightValues().gameSpeed)) {
                context.OnBallArrivedAtTargetPosition(ball);
            }
            return;
        default:
            return;
    }
}

void BallFlight::Fly(Ball& ball) {
    const BallFlightContext::Values& values = context.FlightValues();
    // A ball still leaving the launcher keeps its aim: turned down there, it would never get up.
    if (ball.State() == BallState::Moving && context.GameTime() - context.lastBrickTouchTime() >= kWanderingTimeout) {
        engine::Vec3 turned = ball.Direction();
        if (TurnWanderingDirection(turned)) ball.SetDirection(turned);
    }

    // Read after a possible turn. These two values describe the start of the step for all later
    // stages, even once a bounce has moved the ball.
    engine::Vec3 position = ball.GetObject()->WorldPosition();
    engine::Vec3 direction = ball.Direction();
    // The cast reaches exactly one step ahead, so a hit is something the ball would meet in this
    // step.
    context.PhysicsWorld().CircleCastAll({position.x, position.y}, values.ballRadius, {direction.x, direction.y},
                                         values.ballSpeed, physics2d::kEveryLayer, hits);
    // Cleared before the early return as well, so that no slot of the previous ball is left over.
    record.Reset();
    filledSlots = 0;
    if (hits.empty()) {
        // The ball is inside no item now, so an item it enters again later may act again.
        ball.collidingItems.clear();
        FreeStep(ball, position, direction);
        Tail(ball);
        return;
    }

    FillSlots();
    OrderNearTies();
    // Merging needs two real bricks; BrickBounce relies on this when it uses both pointers without
    // a test.
    if (record.brick_1 != nullptr && record.brick_2 != nullptr) {
        ContactMerging::CheckDistance_New(record.info_1, record.info_2, record, values.tolerances);
    }
    MarkIgnoredHits(ball, position, direction);
    // Hits that were all ignored, or only items flown through, do not stop the ball: it travels
    // the full step.
    if (Walk(ball, direction) == Resolution::None) FreeStep(ball, position, direction);
    Tail(ball);
}

// Takes bricks in the order of the hit list. A slot is filled even when the tagged object has no
// Brick component, which leaves its brick pointer null.
void BallFlight::FillSlots() {
    for (const physics2d::CastHit& hit : hits) {
        if (TagOf(hit) != kBrickTag) continue;
        engine::Object* object = ObjectOf(hit);
        if (object == nullptr) continue;
        Brick* brick = object->GetComponent<Brick>();
        if (filledSlots == 0) {
            record.info_1 = hit;
            record.pos_1 = object->WorldPosition();
            record.name_1.assign(object->name);
            record.brick_1 = brick;
            record.hit_1 = true;
        } else if (filledSlots == 1) {
            record.info_2 = hit;
            record.pos_2 = object->WorldPosition();
            record.name_2.assign(object->name);
            record.brick_2 = brick;
            record.hit_2 = true;
        } else if (filledSlots == 2 && hits.size() == 3) {
            // The third slot is used only when the cast found exactly three hits in all: three
            // bricks and a wall fill just two slots.
            record.info_3 = hit;
            record.pos_3 = object->WorldPosition();
            record.name_3.assign(object->name);
            record.brick_3 = brick;
        } else {
            break;
        }
        ++filledSlots;
    }
}

namespace {

// Points at the fields of one numbered slot, so that the sorting code can treat the three slots as
// an array.
struct Slot {
    physics2d::CastHit* info;
    engine::Vec3* pos;
    std::string* name;
    Brick** brick;
};

void SwapSlots(const Slot& a, const Slot& b) {
    std::swap(*a.info, *b.info);
    std::swap(*a.pos, *b.pos);
    std::swap(*a.name, *b.name);
    std::swap(*a.brick, *b.brick);
}

}  // namespace

void BallFlight::OrderNearTies() { OrderNearTies(record, filledSlots, hits, scratchNames); }

void BallFlight::OrderNearTies(CombineCast& record, int filledSlots, std::vector<physics2d::CastHit>& hits,
                               std::array<std::string, 3>& scratchNames) {
    // When the first two bricks are almost equally far along the path, cast distance says little,
    // so the brick whose centre is nearer to the ball at contact goes first. A larger gap leaves
    // the order alone.
    if (filledSlots < 2 || !(record.info_2.distance - record.info_1.distance < kNearTie)) return;
    physics2d::Vec2 centre = record.info_1.centroid;
    auto squared = [&](engine::Vec3 position) {
        float dx = position.x - centre.x;
        float dy = position.y - centre.y;
        return dx * dx + dy * dy;
    };
    auto find = [&](const physics2d::CastHit& hit) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < hits.size(); ++i) {
            if (SameHit(hits[i], hit)) return static_cast<std::ptrdiff_t>(i);
        }
        // A slot that cannot be found in the list makes the caller give up before changing
        // anything, so the list and the slots stay in step.
        return -1;
    };
    std::array<Slot, 3> slots = {Slot{&record.info_1, &record.pos_1, &record.name_1, &record.brick_1},
                                 Slot{&record.info_2, &record.pos_2, &record.name_2, &record.brick_2},
                                 Slot{&record.info_3, &record.pos_3, &record.name_3, &record.brick_3}};
    if (filledSlots == 2) {
        // With the contact centre at (0, 0), bricks at (3, 4) and (4, 2) have squares 25 and 20
        // and are swapped. Equal squares keep their order.
        if (!(squared(record.pos_1) > squared(record.pos_2))) return;
        std::ptrdiff_t first = find(record.info_1);
        std::ptrdiff_t second = find(record.info_2);
        if (first < 0 || second < 0) return;
        // Walk follows the list while BrickBounce reads the slots, so both must change together.
        std::swap(hits[static_cast<std::size_t>(first)], hits[static_cast<std::size_t>(second)]);
        SwapSlots(slots[0], slots[1]);
        return;
    }
    std::array<ContactMerging::sort_dis_ball_to_block, 3> pairs = {
        ContactMerging::sort_dis_ball_to_block(0, squared(record.pos_1)),
        ContactMerging::sort_dis_ball_to_block(1, squared(record.pos_2)),
        ContactMerging::sort_dis_ball_to_block(2, squared(record.pos_3))};
    ContactMerging::Sort(pairs);
    // With the first two in place the third must be too, so nothing has to move.
    if (pairs[0].m_index == 0 && pairs[1].m_index == 1) return;
    // All places are looked up before the first write; a later search could find a hit that has
    // already been moved.
    std::array<std::ptrdiff_t, 3> places = {find(record.info_1), find(record.info_2), find(record.info_3)};
    if (places[0] < 0 || places[1] < 0 || places[2] < 0) return;
    // Each place held by the old slot k receives the hit of the new slot k.
    std::array<physics2d::CastHit, 3> oldHits = {record.info_1, record.info_2, record.info_3};
    for (std::size_t k = 0; k < 3; ++k) {
        // For a sorted order of 2, 0, 1, the place of slot 1 receives the hit of slot 3, that of
        // slot 2 the hit of slot 1, and that of slot 3 the hit of slot 2.
        hits[static_cast<std::size_t>(places[k])] = oldHits[static_cast<std::size_t>(pairs[k].m_index)];
    }
    // Refill the slots in the sorted order (new slot 1 the nearest); names move by swaps.
    std::array<engine::Vec3, 3> oldPositions = {record.pos_1, record.pos_2, record.pos_3};
    std::array<Brick*, 3> oldBricks = {record.brick_1, record.brick_2, record.brick_3};
    // All names are parked first, so that filling one slot cannot overwrite a name another slot
    // still needs. Swapping also keeps the string buffers in use.
    for (std::size_t k = 0; k < 3; ++k) scratchNames[k].swap(*slots[k].name);
    for (std::size_t k = 0; k < 3; ++k) {
        auto source = static_cast<std::size_t>(pairs[k].m_index);
        *slots[k].info = oldHits[source];
        *slots[k].pos = oldPositions[source];
        *slots[k].brick = oldBricks[source];
        slots[k].name->swap(scratchNames[source]);
    }
}

// Three tests collect the hits this step must not react to. An index is listed once even if
// several tests find it, and the marks are applied at the end in the order found.
void BallFlight::MarkIgnoredHits(const Ball& ball, engine::Vec3 position, engine::Vec3 direction) {
    ignored.assign(hits.size(), 0);
    ignoreOrder.clear();
    auto put = [&](std::size_t index) {
        if (std::find(ignoreOrder.begin(), ignoreOrder.end(), index) == ignoreOrder.end()) ignoreOrder.push_back(index);
    };
    // The colliders of the last bounce.
    if (ball.new_lastcollider_count > 0) {
        for (std::size_t i = 0; i < hits.size(); ++i) {
            std::string_view tag = TagOf(hits[i]);
            engine::Object* object = ObjectOf(hits[i]);
            if (object == nullptr) continue;
            const engine::Object* remembered = nullptr;
            if (tag == kItemTag || tag == kBrickTag) {
                remembered = object;
            } else if (tag == kWallTag) {
                // Walls are compared by their parent object because WallBounce stores the parent;
                // bricks and items are compared by the object itself.
                remembered = &WallObjectOf(*object);
            }
            if (remembered == nullptr) continue;
            engine::Vec3 at = remembered->WorldPosition();
            if (ball.RemembersCollider(remembered->name, at.x, at.y)) put(i);
        }
    }
    // Hits behind the ball on a diagonal flight (inclusive on both axes).
    if (direction.x != 0.0f && direction.y != 0.0f) {
        // Comparing at four decimals absorbs tiny differences: 0.12345 and 0.12349 both become
        // 1234. A ball flying up and right from (1, 1) ignores a point at (0.9, 1.00001) but keeps
        // one at (0.9, 1.2), which is behind on one axis only.
        float bx = Truncated(position.x);
        float by = Truncated(position.y);
        for (std::size_t i = 0; i < hits.size(); ++i) {
            float px = Truncated(hits[i].point.x);
            float py = Truncated(hits[i].point.y);
            bool behindX = direction.x > 0.0f ? px <= bx : px >= bx;
            bool behindY = direction.y > 0.0f ? py <= by : py >= by;
            if (behindX && behindY) put(i);
        }
    }
    // Bricks the ball already overlaps but is leaving.
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // A distance of zero means the circle touched the brick before moving. It is ignored only
        // when the brick's centre lies more than kTurnedAwayDegrees away from the flight direction
        // on either side.
        if (TagOf(hits[i]) != kBrickTag || hits[i].distance != 0.0f) continue;
        engine::Object* object = ObjectOf(hits[i]);
        if (object == nullptr) continue;
        engine::Vec3 toBrick = object->WorldPosition() - position;
        float angle = engine::SignedAngle(direction.XY(), toBrick.XY());
        if (angle < -kTurnedAwayDegrees || angle > kTurnedAwayDegrees) put(i);
    }
    for (std::size_t index : ignoreOrder) Ignore(index);
}

void BallFlight::Ignore(std::size_t index) {
    ignored[index] = 1;
    // An ignored brick in slot 1 has to leave the record, or a later bounce would use its normal
    // and position. The collider test keeps an empty slot from matching.
    if (record.info_1.collider != nullptr && SameHit(record.info_1, hits[index])) ShiftSlots();
}

// Moves slots 2 and 3 up by one and empties the third. filledSlots keeps its old value; this does
// no harm because hitorder becomes 0 and RememberSlots, which reads it, is then not called.
void BallFlight::ShiftSlots() {
    record.info_1 = record.info_2;
    record.pos_1 = record.pos_2;
    // The names are passed along by swaps, so the old first name ends up in slot 3 and is cleared
    // there.
    std::swap(record.name_1, record.name_2);
    record.brick_1 = record.brick_2;
    record.info_2 = record.info_3;
    record.pos_2 = record.pos_3;
    std::swap(record.name_2, record.name_3);
    record.brick_2 = record.brick_3;
    record.info_3 = physics2d::CastHit{};
    record.pos_3 = engine::Vec3{};
    record.name_3.clear();
    record.brick_3 = nullptr;
    record.hitorder = 0;
    record.use_combine_case = false;
    // The merge verdict no longer describes the slots: drop the diagonal pair with it.
    record.diagonal_group = false;
    record.diagonal_linegroup = false;
}

// Goes through the hits in order until one turns the ball. Items before that point act on the way;
// items beyond it are neither triggered nor listed, so they can still act in a later step.
BallFlight::Resolution BallFlight::Walk(Ball& ball, engine::Vec3 direction) {
    stepItems.clear();
    Resolution resolution = Resolution::None;
    for (std::size_t i = 0; i < hits.size() && resolution == Resolution::None; ++i) {
        const physics2d::CastHit& hit = hits[i];
        std::string_view tag = TagOf(hit);
        engine::Object* object = ObjectOf(hit);
        if (tag == kItemTag) {
            Item* item = object != nullptr ? object->GetComponent<Item>() : nullptr;
            if (item == nullptr) continue;
            // Ignored or not, an item the ball is in stays in its list: it acts once per overlap.
            stepItems.emplace_back(item);
            if (ignored[i]) continue;
            bool alreadyIn = std::any_of(ball.collidingItems.begin(), ball.collidingItems.end(),
                                         [item](const engine::Ref<Item>& held) { return held.Get() == item; });
            if (alreadyIn) continue;
            if (item->itemType == ItemType::Spread) {
                contacts.SpreadTurn(ball, *item, hit);
                // The ball now has a new place and direction, so the remaining hits belong to a
                // path it no longer follows.
                resolution = Resolution::Spread;
            } else {
                contacts.OnBallTouchItem(ball, *item);
            }
            continue;
        }
        if (ignored[i] || object == nullptr) continue;
        if (tag == kBrickTag) {
            BrickBounce(ball, hit, direction);
            resolution = Resolution::Bounced;
        } else if (tag == kWallTag) {
            WallBounce(ball, hit, direction);
            resolution = Resolution::Bounced;
        }
        // Any other collider is passed over.
    }
    // The items met in this step become the list that the next step compares with; clearing
    // afterwards drops the references to the old ones.
    ball.collidingItems.swap(stepItems);
    stepItems.clear();
    return resolution;
}

// Local y = 0 is the floor, and exactly 0 counts as on it. The bounces ask this right after moving
// the ball, and Tail asks again at the end of the step.
bool BallFlight::IsOnTheFloor(const Ball& ball) {
    if (ball.GetObject()->LocalPosition().y > 0.0f) return false;
    if (ball.State() == BallState::Moving) return true;
    // A ball starts on the floor: it is on its way up unless it heads down or along the floor.
    return ball.State() == BallState::MovingStart && !(ball.Direction().y > 0.0f);
}

namespace {

// Unit length, or none when the vector is too short to have a direction.
bool Normalise(engine::Vec3 vector, engine::Vec3& unit) {
    float length = vector.Length();
    if (!(length > BallFlight::kDegenerateLength)) return false;
    unit = vector / length;
    return true;
}

}  // namespace

// Two reflections that cancel out, such as (1, 0) and (-1, 0), leave no direction in their sum, so
// the first one is used. If that is too short as well, the ball goes back the way it came.
engine::Vec3 BallFlight::LeavingDirection(engine::Vec3 reflection, engine::Vec3 firstReflection, engine::Vec3 direction) {
    engine::Vec3 unit;
    if (Normalise(reflection, unit) || Normalise(firstReflection, unit)) return unit;
    return -direction;
}

// The ball is placed first, then turned, then its contact is remembered, and damage comes last.
// The rest of the step's travel is dropped after a bounce.
void BallFlight::BrickBounce(Ball& ball, const physics2d::CastHit& hit, engine::Vec3 direction) {
    const BallFlightContext::Values& values = context.FlightValues();
    engine::Vec3 normal = Normal3(hit.normal);
    physics2d::Vec2 contact = hit.centroid;
    // Two merged bricks act as one surface with a common normal, and the ball is placed at the
    // contact of slot 1.
    if (record.use_combine_case) {
        normal = record.newhitnormal;
        contact = record.info_1.centroid;
    }
    engine::Vec3 first = Reflect(direction, normal);
    engine::Vec3 reflection = first;
    if (record.diagonal_group) {
        engine::Vec3 second = Reflect(direction, Normal3(record.info_2.normal));
        if (!record.diagonal_linegroup) {
            // The sum of two reflections of equal length points halfway between them;
            // LeavingDirection restores the unit length.
            reflection = first + second;
        } else if (normal.y > 0.0f && direction.y > 0.0f) {
            // Here the reflection with the smaller y counts double, which flattens or lowers the
            // way out.
            reflection = second.y > first.y ? 2.0f * first + second : first + 2.0f * second;
        } else if (direction.y < 0.0f || (normal.y <= 0.0f && direction.y > 0.0f)) {
            // Here the one with the larger y counts double. An incoming (0.6, -0.8) with
            // reflections (0.6, 0.8) and (0.8, -0.6) gives (2, 1), about (0.89, 0.45) as a unit.
            reflection = first.y > second.y ? 2.0f * first + second : first + 2.0f * second;
        } else {
            reflection = first;
        }
    }
    engine::Object& ballObject = *ball.GetObject();
    float z = ballObject.WorldPosition().z;
    ballObject.SetWorldPosition(engine::Vec3(contact.x, contact.y, z) + normal * (values.ballRadius * kPushOut));
    // A ball that ends up on the floor keeps its direction and deals no damage; Tail lands it in
    // the same step.
    if (IsOnTheFloor(ball)) return;

    BallContacts::CheckEdgeControl(normal, reflection, direction);
    ball.SetDirection(LeavingDirection(reflection, first, direction));

    engine::Object* object = ObjectOf(hit);
    // A hitorder of 1 stores all the filled slots, so that the next step can ignore each of those
    // bricks and not just the one hit.
    if (record.hitorder == 1) {
        RememberSlots(ball);
    } else if (object != nullptr) {
        RememberObject(ball, *object, object->name);
    }

    if (record.use_combine_case) {
        // Both pointers are set here: merging ran only with two bricks, and a shift of the slots
        // cancels it.
        contacts.CheckHit(ball, *record.brick_1);
        contacts.CheckHit(ball, *record.brick_2);
    } else if (object != nullptr) {
        if (Brick* brick = object->GetComponent<Brick>()) contacts.CheckHit(ball, *brick);
    }
}

// The three named walls use a fixed normal, whatever the cast reports at an edge of the sprite;
// other walls keep the cast's normal. Walk has already made sure that the hit has an object.
void BallFlight::WallBounce(Ball& ball, const physics2d::CastHit& hit, engine::Vec3 direction) {
    const BallFlightContext::Values& values = context.FlightValues();
    engine::Object& sprite = *ObjectOf(hit);
    const engine::Object& wall = WallObjectOf(sprite);
    engine::Vec3 normal = Normal3(hit.normal);
    if (wall.name == "Wall_Top") {
        normal = engine::Vec3(0.0f, -1.0f, 0.0f);
    } else if (wall.name == "Wall_Left") {
        normal = engine::Vec3(1.0f, 0.0f, 0.0f);
    } else if (wall.name == "Wall_Right") {
        normal = engine::Vec3(-1.0f, 0.0f, 0.0f);
    }
    engine::Vec3 reflection = Reflect(direction, normal);
    engine::Object& ballObject = *ball.GetObject();
    float z = ballObject.WorldPosition().z;
    ballObject.SetWorldPosition(engine::Vec3(hit.centroid.x, hit.centroid.y, z) + normal * (values.ballRadius * kPushOut));
    if (IsOnTheFloor(ball)) return;

    // Uses the names of earlier contacts, so it must run before this contact is stored below.
    BallContacts::CheckEdgeControl_wall(sprite.name, reflection, ball.new_lastcollider_name_diff,
                                        ball.new_lastcollider_name_diff_2);
    ball.SetDirection(LeavingDirection(reflection, reflection, direction));
    if (record.hitorder == 1) {
        RememberSlots(ball);
    } else {
        // Two names are stored for two readers: the parent wall for MarkIgnoredHits, and the
        // sprite's own name for the flat-angle correction.
        RememberObject(ball, wall, sprite.name);
    }
}

// Valid only while hitorder is 1, when the slots have not been shifted and filledSlots still
// matches them.
void BallFlight::RememberSlots(Ball& ball) {
    if (filledSlots >= 3) {
        ball.NewSetCollider(3, record.name_1, record.pos_1.x, record.pos_1.y, record.name_2, record.pos_2.x,
                            record.pos_2.y, record.name_1, record.name_2, record.name_3, record.pos_3.x,
                            record.pos_3.y);
    } else {
        ball.NewSetCollider(2, record.name_1, record.pos_1.x, record.pos_1.y, record.name_2, record.pos_2.x,
                            record.pos_2.y, record.name_1, record.name_2, {}, 0.0f, 0.0f);
    }
}

void BallFlight::RememberObject(Ball& ball, const engine::Object& object, std::string_view lastContactName) {
    engine::Vec3 at = object.WorldPosition();
    ball.NewSetCollider(1, object.name, at.x, at.y, {}, 0.0f, 0.0f, lastContactName, {}, {}, 0.0f, 0.0f);
}

// Moves the ball a whole step from where it started and forgets the last bounce, so the same brick
// or wall can be hit again afterwards.
void BallFlight::FreeStep(Ball& ball, engine::Vec3 position, engine::Vec3 direction) {
    ball.GetObject()->SetWorldPosition(position + context.FlightValues().ballSpeed * direction);
    ball.ClearColliderData();
}

// Does the bookkeeping after the move: signals the release of the next ball, shows a ball that has
// just started, and lands one that has reached the floor.
void BallFlight::Tail(Ball& ball) {
    const BallFlightContext::Values& values = context.FlightValues();
    engine::Object& object = *ball.GetObject();
    if (ball.checknextball) {
        // A full step is added even when a bounce cut it short. With a speed of 10 and a fireCycle
        // of 25, the third step reaches 30 and gives the signal; clearing checknextball keeps it
        // to one signal per ball.
        ball.savedistance += values.ballSpeed;
        if (ball.savedistance >= values.fireCycle) {
            if (ball.group == 0) context.firestartball_1() = true;
            ball.checknextball = false;
        }
    }
    // A new ball still has zero scale on its first step and is given its size here. The waiting
    // ball is then hidden if no further ball is to come.
    if (ball.State() == BallState::MovingStart && object.LocalScale().SqrLength() < 1e-10f) {
        ball.ChangeScale_Start();
        context.ChangeWaitingBall_Scale();
    }
    engine::Vec3 local = object.LocalPosition();
    if (IsOnTheFloor(ball)) {
        // The height is set in local space and the sideways limit applied in world space: with a
        // half width of 300, a ball at 312 comes to rest at 300.
        object.SetLocalPosition(engine::Vec3(local.x, 0.0f, local.z));
        engine::Vec3 world = object.WorldPosition();
        world.x = engine::Clamp(world.x, -values.landingHalfWidth, values.landingHalfWidth);
        object.SetWorldPosition(world);
        ball.SetState(BallState::Waiting);
        // A ball that lands before covering the release distance must still give the signal, or
        // the sequencer would wait for it and the volley would stop.
        if (ball.checknextball) {
            if (ball.group == 0) context.firestartball_1() = true;
            ball.checknextball = false;
        }
        // Called last, so the receiver finds the ball in its final place and already in the
        // Waiting state.
        context.OnBallTouchGround(ball);
    } else if (local.y > 0.0f && ball.State() == BallState::MovingStart) {
        // Once above the floor the ball counts as Moving: from then on any return to y = 0 lands
        // it, and the wandering check applies to it.
        ball.SetState(BallState::Moving);
    }
}
