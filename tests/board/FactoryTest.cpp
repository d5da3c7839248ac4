/*
 * Checks that the unit factory fills its pools, picks the template that belongs to a kind and
 * hands the clone its starting values, and that resources are loaded once and keep their type.
 * Small components that record or count are hooked onto the templates, so the factory runs without
 * the game's own pieces. To get a piece the order is fixed: the fixture registers the templates,
 * the test fills the pools, and only then can a clone be taken out. A piece that cannot be made
 * comes back as null, and the captured log tells a silent refusal from an exhausted pool.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/pools/GameUnitFactory.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "board/pools/ResourceManager.h"
#include "board/templates/UnitTemplates.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Animation.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"

namespace {

// Stand-ins for the board's and the balls' pieces, recording what the factory hands them.
struct FakeBrick : engine::Component {
    // Starts at -1, which the tests never pass in, so a value that was not handed over stands out.
    // The check for width 0 depends on this.
    int hp = -1, kind = -1, width = -1, height = -1;
    short line = -1;
    float particleScale = 0.0f;
    bool reverse = false, startAnimation = false, active = false;
    std::function<void()> onScore, onBlast;
    // The factory's create methods are templates on the piece type, so this parameter list has to
    // fit the call made there; a mismatch shows up when the test is compiled.
    void Initialize(int defaultHP, int brickType, std::function<void()> score, std::function<void()> blast, int w,
                    int h, short currentLine, float changeScale, bool reverseOnOff, bool startAniOnOff, bool isActive) {
        hp = defaultHP, kind = brickType, onScore = std::move(score), onBlast = std::move(blast), width = w, height = h;
        line = currentLine, particleScale = changeScale, reverse = reverseOnOff, startAnimation = startAniOnOff;
        active = isActive;
    }
};
struct FakeItem : engine::Component {
    // None until Initialize has run, so finding Spread later proves that the type was handed over.
    ItemType type = ItemType::None;
    void Initialize(ItemType itemType, bool) { type = itemType; }
};
struct FakeItemGet : engine::Component {
    // Counts the calls instead of setting a flag, so a second reset during one creation would be
    // noticed.
    int resets = 0;
    void Initialize() { ++resets; }
};
// Empty on purpose of use: CreateBall2 is instantiated with it below and therefore cannot need an
// Initialize on the ball.
struct FakeBall : engine::Component {};

class FactoryTest : public ::testing::Test {
protected:
    FactoryTest() {
        // Each function adds one component to a template's root, and the create calls later ask
        // for that same type. Registration comes before any pool is filled because the clones are
        // built from these templates.
        UnitComponents components;
        components.brick = [](engine::Object& root) { root.AddComponent<FakeBrick>(); };
        components.item = [](engine::Object& root) { root.AddComponent<FakeItem>(); };
        components.itemGet = [](engine::Object& root) { root.AddComponent<FakeItemGet>(); };
        components.ball = [](engine::Object& root) { root.AddComponent<FakeBall>(); };
        RegisterUnitTemplates(components);
        factory = GameUnitFactory::Instance();
    }

    // A missing pool counts as 0, so a wrong folder or name fails as an ordinary count mismatch
    // instead of crashing on a null pointer.
    static std::size_t PoolSize(const ObjectPoolManagerBase::ObjectPool* pool) {
        return pool != nullptr ? pool->instances.size() : 0u;
    }

    engine::testing::TestEngine world;
    GameUnitFactory* factory = nullptr;
};

TEST_F(FactoryTest, StartUpFillsEveryPoolWithItsCount) {
    factory->CreatePool2();
    factory->CreatePool3();
    factory->CreatePool4();
    // The ball pool ends up with 110 clones for the argument 34 here and for 11 in the
    // ball-changing test, so its size is the same for both.
    factory->CreatePool(34);

    struct Row {
        int manager;  // 0 general, 1 ball, 2 item effects
        const char* folder;
        const char* name;
        std::size_t clones;
    };
    // The counts are exact, so a changed fill count in the factory needs the same change here.
    // Sizes differ widely within one folder: 220 for Brick0, but 10 for Brick2_lock.
    const std::vector<Row> rows{
        {0, "Prefab/Unit/Brick", "Brick0", 220},        {0, "Prefab/Unit/Brick", "Brick3", 60},
        {0, "Prefab/Unit/Brick", "Brick2_lock", 10},    {0, "Prefab/Unit/Brick", "Brick_lock_4", 10},
        {0, "Prefab/Unit/Brick", "Brick_TurnChange", 50}, {0, "Prefab/Unit/Brick", "Brick_SBomb", 20},
        {0, "Prefab/Unit/Item", "Item_Ball", 30},       {0, "Prefab/Unit/Item", "Item_HoriVerticalDamage", 40},
        {0, "Prefab/Unit/Item", "Item_Ball_Get", 30},   {0, "Prefab/Effect", "Block_3bomb", 3},
        {0, "Prefab/Effect", "brick_pass", 2},          {1, "Prefab/Unit/NewBall", "ball_refelct", 2},
        {1, "Prefab/Unit/NewBall", "Ball", 110},        {2, "Prefab/Effect", "Bomb", 20},
        {2, "Prefab/Effect", "Block_Y", 20},            {2, "Prefab/Effect", "rovivo_hit_02", 110},
    };
    // The manager number decides which of the three pool managers is searched; the folder alone is
    // not enough, since Prefab/Effect appears in both the general and the item-effect manager.
    for (const Row& row : rows) {
        const ObjectPoolManagerBase::ObjectPool* pool =
            row.manager == 0   ? ObjectPoolManager::Instance()->FindPool(row.folder, row.name)
            : row.manager == 1 ? ObjectPoolManager_Ball::Instance()->FindPool(row.folder, row.name)
                               : ObjectPoolManager_Effect_Item::Instance()->FindPool(row.folder, row.name);
        EXPECT_EQ(PoolSize(pool), row.clones) << row.name;
    }
    // The score effect lives in the item-effect pool only.
    EXPECT_EQ(ObjectPoolManager::Instance()->FindPool("Prefab/Effect", "rovivo_hit_02"), nullptr);
}

TEST_F(FactoryTest, BrickKindsPickTheirTemplates) {
    // Several kinds may share a template: 1, 24 and 25 give Brick0, 10 and 22 give
    // Brick_TurnChange, 21 and 23 its locked form. Kinds outside the known range, such as 0, 26
    // and -3, give an empty name.
    const std::vector<std::pair<int, std::string_view>> rows{
        {1, "Brick0"},       {2, "Brick3"},           {5, "Brick2"},          {6, "Brick_HBomb"},
        {9, "Brick_HVBomb"}, {10, "Brick_TurnChange"}, {13, "Brick4_lock"},    {16, "Brick_lock_0"},
        {19, "Brick_lock_1"}, {21, "Brick_TurnChange_lock"}, {22, "Brick_TurnChange"},
        {23, "Brick_TurnChange_lock"}, {24, "Brick0"}, {25, "Brick0"},          {0, ""},
        {26, ""},            {-3, ""}};
    for (const auto& [kind, name] : rows) EXPECT_EQ(GameUnitFactory::BrickTemplateName(kind), name) << kind;
}

TEST_F(FactoryTest, CreateRandomBrickInitialisesTheCloneOrYieldsNoneSilently) {
    factory->CreatePool2();
    engine::Object* container = engine::CreateObject("BrickContainer");
    int scored = 0;
    // Kind 22 shares its template with kind 10, so the object's name cannot tell them apart. The
    // kind has to reach the brick through Initialize, which the check on it below confirms.
    FakeBrick* brick = factory->CreateRandomBrick<FakeBrick>(22, 17, {39.0f, 0.0f, 0.0f}, true, container,
                                                             [&scored] { ++scored; }, [] {}, 4, true, false, 0.8f,
                                                             false);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->GetObject()->name, "Brick_TurnChange(Clone)");
    EXPECT_EQ(brick->GetObject()->Parent(), container);
    EXPECT_EQ(brick->hp, 17);
    EXPECT_EQ(brick->kind, 22);
    EXPECT_EQ(brick->line, 4);
    // No width is passed in the call above, so the 0 must come from the factory and not from the
    // field's initial -1.
    EXPECT_EQ(brick->width, 0);
    EXPECT_FLOAT_EQ(brick->particleScale, 0.8f);
    EXPECT_TRUE(brick->reverse);
    EXPECT_FALSE(brick->startAnimation);
    // Only the score callback raises the counter and the blast callback is empty, so this also
    // catches the two being swapped.
    brick->onScore();
    EXPECT_EQ(scored, 1);

    EXPECT_EQ(factory->CreateRandomBrick<FakeBrick>(24, 2, {}, true, container, [] {}, [] {}, 0, false, false, 1.0f,
                                                    true)->GetObject()->name,
              "Brick0(Clone)");
    // Capturing starts after the successful creations, so the empty log speaks only for the two
    // unknown kinds. Unlike an exhausted pool, they are refused without a message.
    logging::Capture capture;
    for (int kind : {0, 26}) {
        EXPECT_EQ(factory->CreateRandomBrick<FakeBrick>(kind, 1, {}, true, container, [] {}, [] {}, 0, false, false,
                                                        1.0f, true),
                  nullptr);
    }
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FactoryTest, AnExhaustedItemPoolYieldsNoneWhileOtherKindsGoOn) {
    factory->CreatePool2();
    engine::Object* items = engine::CreateObject("ItemContainer");
    // Thirty is the whole stock of Item_Ball, and none is given back, so the next request finds
    // nothing left. The pool does not grow to meet it.
    for (int taken = 0; taken < 30; ++taken) {
        ASSERT_NE(factory->CreateItem<FakeItem>(ItemType::Ball, {}, true, items, true), nullptr);
    }
    logging::Capture capture;
    EXPECT_EQ(factory->CreateItem<FakeItem>(ItemType::Ball, {}, true, items, true), nullptr);
    EXPECT_TRUE(capture.Contains("ObjectPoolManager.GetObject > CreatePool Prefab/Unit/Item/Item_Ball"));
    // Item kinds have separate pools, so running out of balls leaves the spread items available.
    FakeItem* spread = factory->CreateItem<FakeItem>(ItemType::Spread, {}, true, items, true);
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->type, ItemType::Spread);
    // Count is not an item kind and yields null, just like an exhausted pool.
    EXPECT_EQ(factory->CreateItem<FakeItem>(ItemType::Count, {}, true, items, true), nullptr);

    factory->CreatePool3();
    FakeItemGet* marker = factory->CreateItem_Get<FakeItemGet>("Item_Ball_Get", {}, true, items);
    ASSERT_NE(marker, nullptr);
    // Exactly one reset for one creation: the marker arrives already initialised and the caller
    // need not do it.
    EXPECT_EQ(marker->resets, 1);
}

TEST_F(FactoryTest, ChangingTheBallMakesTheBallPoolAfresh) {
    factory->CreatePool(1);
    // One ball is in use when the ball is changed, so the renewal is tried with a clone outside
    // the pool as well as with parked ones.
    FakeBall* flying = factory->CreateBall2<FakeBall>({0.0f, 0.0f, 0.0f}, 45.0f, nullptr, false, 1, 1);
    ASSERT_NE(flying, nullptr);
    EXPECT_FLOAT_EQ(flying->GetObject()->WorldRotation(), 45.0f);

    // The old balls are deleted before the new ones are made. In the other order the deletion
    // would meet the new clones as well.
    factory->DeleteBallObj(1);
    factory->CreatePool(11);
    // A frame is run before looking, so that removals which take effect only with the next frame
    // are done.
    world.RunFrames(1);
    const auto* pool = ObjectPoolManager_Ball::Instance()->FindPool("Prefab/Unit/NewBall", "Ball");
    // 110 and not 220: the new clones replace the old entries instead of being added to them.
    ASSERT_EQ(pool->instances.size(), 110u);
    // No entry may have lost its object or still be active, so the ball that was in flight has
    // left no trace in the pool.
    for (const auto& ball : pool->instances) {
        ASSERT_NE(ball.Get(), nullptr);
        EXPECT_FALSE(ball->ActiveSelf());
    }
}

TEST_F(FactoryTest, TemplatesCarryTheChildrenThePiecesLookUp) {
    struct Row {
        const char* path;
        std::vector<const char*> children;
    };
    const std::vector<Row> rows{
        {"Prefab/Unit/Brick/Brick0", {"GameObject", "GameObject/Sprite_Body", "GameObject/Sprite_Body/TextMesh",
                                      "GameObject/brick_hit"}},
        {"Prefab/Unit/Brick/Brick_TurnChange",
         {"GameObject/Sprite_Body/Sprite_Body_D/Sprite_Body_D1", "GameObject/Sprite_Body/Sprite_Body_D/Sprite_Body_D2"}},
        {"Prefab/Unit/Item/Item_HoriVerticalDamage", {"Item_Ball", "Item_X", "Item_X_2", "Item_Y_1"}},
        {"Prefab/Effect/rovivo_hit_02", {"rovivo_clear_0", "rovivo_clear_1", "Label_score/img_3"}},
        {"Prefab/Effect/brick_missileplus",
         {"Particle pang_01/Particle casting_01/Particle glow_01", "Particle pang_01/Particle casting_01/Particle linein_01"}},
    };
    for (const Row& row : rows) {
        engine::Object* clone = engine::Instantiate(*engine::Templates::Find(row.path));
        ASSERT_NE(clone, nullptr) << row.path;
        // The steps of a path are child names, so renaming or moving a child in a template makes
        // Find return null for the piece that looks it up.
        for (const char* child : row.children) EXPECT_NE(clone->Find(child), nullptr) << row.path << " " << child;
    }
    // This locked brick has no TextMesh under its body, unlike Brick0 above, so code that looks
    // for one must cope with null.
    EXPECT_EQ(engine::Instantiate(*engine::Templates::Find("Prefab/Unit/Brick/Brick_lock_2"))->Find("GameObject/Sprite_Body/TextMesh"),
              nullptr);
    // A triangle's outline until the brick sets its own: solid top left, diagonal facing down right.
    auto* outline = engine::Instantiate(*engine::Templates::Find("Prefab/Unit/Brick/Brick2"))
                        ->GetComponent<physics2d::PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    // The two straight sides are 78 long, from -39 to 39. Comparing whole vectors fixes the order
    // of the corners too, not just their positions.
    EXPECT_EQ(std::vector<physics2d::Vec2>(outline->Points().begin(), outline->Points().end()),
              (std::vector<physics2d::Vec2>{{39.0f, 39.0f}, {-39.0f, -39.0f}, {-39.0f, 39.0f}}));

    // The overlay's clips: closing first, opening second.
    engine::Object* turn = engine::Instantiate(*engine::Templates::Find("Prefab/Unit/Brick/Brick_TurnChange"));
    // The overlay has an Animation of its own, separate from the one on the brick's root that
    // holds the damage clip. The comparison depends on clip order, so swapping the two clips fails
    // here.
    auto* overlay = turn->Find("GameObject/Sprite_Body/Sprite_Body_D")->GetComponent<engine::Animation>();
    EXPECT_EQ(overlay->ClipNames(), (std::vector<std::string>{"BrickTurnChange_close", "BrickTurnChange_open"}));
    EXPECT_TRUE(turn->GetComponent<engine::Animation>()->HasClip("BrickDamage_2"));
    EXPECT_EQ(turn->tag, "Brick");
}

TEST_F(FactoryTest, ResourcesAreLoadedOnceAndKeepTheirType) {
    // A failed load is remembered as well: this first attempt is what makes the later one fail
    // even though the template exists by then.
    EXPECT_EQ(ResourceManager::Load<engine::Template>("Prefab/Unit/Later", "Piece"), nullptr);
    // Registered only after the first attempt: it stays missing for the run.
    engine::Templates::Register("Prefab/Unit/Later/Piece", [](engine::Object* parent) {
        return engine::CreateObject("Piece", parent);
    });
    EXPECT_EQ(ResourceManager::Load<engine::Template>("Prefab/Unit/Later", "Piece"), nullptr);

    const engine::Template* brick = ResourceManager::Load<engine::Template>("Prefab/Unit/Brick", "Brick0");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->name, "Brick0");
    // The same path was just loaded as a template. Asking for it as another type gives null
    // instead of the stored object under the wrong type.
    EXPECT_EQ(ResourceManager::Load<TextAsset>("Prefab/Unit/Brick", "Brick0"), nullptr);

    const TextAsset* settings = ResourceManager::Load<TextAsset>(".", "settings.default.json");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->text.empty());
    // The same pointer comes back, so the second call returns the stored asset and does not read
    // the file into a new one.
    EXPECT_EQ(ResourceManager::Load<TextAsset>(".", "settings.default.json"), settings);
    // A file that does not exist gives null, so callers have to check the result before using it.
    EXPECT_EQ(ResourceManager::Load<ByteAsset>("map_9", "no_such_stage"), nullptr);
}

}  // namespace
