/*
 * Checks the fixed layout of the kept stage record and its trip through the preference store. A
 * record is a 32-byte header ending in the object count, 30 bytes for each object and a 43-byte
 * trailer, so its size follows from the count. Save_Stage encodes and then writes, while
 * Load_Stage reads and then decodes; a missing or cleared record comes back empty without a log
 * line, and a damaged one comes back empty with a warning. The store is reached through a global
 * pointer that must be set before a save or load and cleared before the store is destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/stages/SaveData_Stage.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

// Each test gets its own empty store. The constructor body runs after `store` is built and the
// destructor body before it is destroyed, so the global pointer never refers to a dead store.
class SaveDataStageTest : public ::testing::Test {
protected:
    SaveDataStageTest() { prefs::SetCurrent(&store); }
    ~SaveDataStageTest() override { prefs::SetCurrent(nullptr); }

    prefs::MemoryPreferenceStore store;
};

// A store whose byte writes fail once `refuse` is set, as a full or locked device store does.
class RefusingPreferenceStore : public prefs::MemoryPreferenceStore {
public:
    // When `refuse` is set the base class is not called at all, so the earlier value stays
    // readable while the caller sees false.
    bool SetBytes(std::string_view key, const prefs::Bytes& value) override {
        return !refuse && MemoryPreferenceStore::SetBytes(key, value);
    }
    bool refuse = false;
};

// Neighbouring fields mostly hold different values, so a swap shows up in the comparisons. The
// objects include an empty one, which takes its 30 bytes like the others.
Save_Stage SampleRecord() {
    Save_Stage record;
    record.stagenum = 42;
    record.stage_score = 1230;
    record.fireballcount = 63;
    record.stage_lastcreateblockcount = 17;
    record.stage_maxcreateblockcount = 90;
    record.stage_nextcreateline = 9;
    record.BirckBoard_Y = -78.5f;
    record.objectlist = {
        {Save_Stage_Object::kBrick, 10, -273.0f, -36.0f, 12, 0, 0, false, true},
        {Save_Stage_Object::kItem, 1, 39.0f, -114.0f, 0, 0, 0, true, false},
        {Save_Stage_Object::kEmpty, 0, 0.0f, 0.0f, 0, 0, 0, false, false},
    };
    record.Dummy_X = 123.25f;
    record.temp_remain_line = -2;
    record.start_plusballcount = 1;
    record.isballplus = true;
    record.islinedestroy = false;
    record.ispassball = 4;
    record.before_ballcount = 61;
    record.m_buyball_count = 183;
    record.m_beforepassballcount = 60;
    record.m_passballison = true;
    record.m_passballcount = 251.99998f;
    record.remainblockcount = 33;
    record.before_blockcount = 35;
    return record;
}

// Copies the bytes instead of casting the pointer, since offsets such as 62 and 122 are not
// aligned for a 4-byte value. Nothing checks the range, so callers assert the record's size first.
std::int32_t IntAt(const ByteCodec::Bytes& bytes, std::size_t at) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}
float FloatAt(const ByteCodec::Bytes& bytes, std::size_t at) {
    float value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// Reads the bytes at literal offsets, independently of Decode, so a layout change made in both the
// encoder and the decoder still fails here.
TEST_F(SaveDataStageTest, FieldsSitAtTheirFixedOffsets) {
    const Save_Stage record = SampleRecord();
    const ByteCodec::Bytes bytes = *SaveData_Stage::Encode(record);
    // 32 + 90 + 43 = 165 bytes. It has to be an ASSERT, because the reads below go up to the last
    // of them: the int at 122 + 39 fills bytes 161 to 164.
    ASSERT_EQ(bytes.size(), 32u + 30u * 3u + 43u);
    EXPECT_EQ(IntAt(bytes, 0), 42);
    EXPECT_EQ(IntAt(bytes, 20), 9);
    EXPECT_EQ(FloatAt(bytes, 24), -78.5f);
    EXPECT_EQ(IntAt(bytes, 28), 3);
    // Object 0 at 32, object 1 at 62.
    EXPECT_EQ(IntAt(bytes, 32 + 4), 10);
    EXPECT_EQ(FloatAt(bytes, 32 + 8), -273.0f);
    EXPECT_EQ(IntAt(bytes, 32 + 16), 12);
    // The last two bytes of an object are its flags. Object 0 has false and true, object 1 the
    // reverse, so exchanged flags are noticed.
    EXPECT_EQ(bytes[32 + 28], 0);
    EXPECT_EQ(bytes[32 + 29], 1);
    EXPECT_EQ(IntAt(bytes, 62), Save_Stage_Object::kItem);
    EXPECT_EQ(bytes[62 + 28], 1);
    // The trailer puts several 4-byte fields at odd offsets.
    const std::size_t t = 32 + 30 * 3;
    EXPECT_EQ(FloatAt(bytes, t), 123.25f);
    EXPECT_EQ(IntAt(bytes, t + 4), -2);
    EXPECT_EQ(bytes[t + 12], 1);
    EXPECT_EQ(bytes[t + 13], 0);
    EXPECT_EQ(IntAt(bytes, t + 14), 4);
    EXPECT_EQ(IntAt(bytes, t + 18), 61);
    EXPECT_EQ(IntAt(bytes, t + 22), 183);
    EXPECT_EQ(IntAt(bytes, t + 26), 60);
    EXPECT_EQ(bytes[t + 30], 1);
    EXPECT_EQ(FloatAt(bytes, t + 31), 251.99998f);
    EXPECT_EQ(IntAt(bytes, t + 35), 33);
    EXPECT_EQ(IntAt(bytes, t + 39), 35);

    // The full comparison also covers fields not probed above, such as stage_score.
    const SaveData_Stage::DecodeResult decoded = SaveData_Stage::Decode(bytes);
    ASSERT_TRUE(decoded.record.has_value());
    EXPECT_EQ(*decoded.record, record);
}

TEST_F(SaveDataStageTest, RecordSizeFollowsTheObjectCount) {
    // An empty board: no object, the trailer right after the header, and every field read back.
    Save_Stage record = SampleRecord();
    record.objectlist.clear();
    const ByteCodec::Bytes empty = *SaveData_Stage::Encode(record);
    ASSERT_EQ(empty.size(), 75u);
    EXPECT_EQ(IntAt(empty, 28), 0);
    EXPECT_EQ(FloatAt(empty, 32), 123.25f);
    EXPECT_EQ(IntAt(empty, 32 + 39), 35);
    const SaveData_Stage::DecodeResult decoded = SaveData_Stage::Decode(empty);
    ASSERT_TRUE(decoded.record.has_value()) << decoded.failure;
    EXPECT_EQ(*decoded.record, record);

    record = Save_Stage{};
    EXPECT_EQ(SaveData_Stage::Encode(record)->size(), 75u);
    // 32 + 30 * 40 + 43 = 1275, and the 664 objects of the limit give 19920 + 75 = 19995.
    record.objectlist.resize(40, {Save_Stage_Object::kBrick, 1, 0.0f, 0.0f, 5, 0, 0, false, false});
    EXPECT_EQ(SaveData_Stage::Encode(record)->size(), 1275u);
    record.objectlist.resize(SaveData_Stage::kMaxObjects);
    EXPECT_EQ(SaveData_Stage::Encode(record)->size(), 19995u);
    // 32 + 30n + 43 is 4294967325 here: in 32 bits it would wrap to 29.
    EXPECT_EQ(SaveData_Stage::RecordSize(143165575), 4294967325u);
}

TEST_F(SaveDataStageTest, StoreLoadAndClean) {
    const Save_Stage record = SampleRecord();
    ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &record));
    const std::optional<Save_Stage> loaded = SaveData_Stage::Load_Stage(SaveData_Stage::Key);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, record);

    // Cleaning overwrites the default key with a single zero byte; the key itself stays in the
    // store.
    SaveData_Stage::Save_Stage_Clean();
    EXPECT_EQ(store.GetBytes(SaveData_Stage::Key), ByteCodec::Bytes{0});
    // The capture begins after the save, so it sees just these two loads. A cleared record and an
    // unknown key are both ordinary cases and must not log.
    logging::Capture capture;
    EXPECT_FALSE(SaveData_Stage::Load_Stage(SaveData_Stage::Key).has_value());
    EXPECT_FALSE(SaveData_Stage::Load_Stage("NoSuchKey").has_value());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SaveDataStageTest, TooManyObjectsStoreNothingAndKeepTheOldRecord) {
    const Save_Stage kept = SampleRecord();
    ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &kept));
    Save_Stage huge;
    // One object over the limit. The refusal has to come before anything is written, which the
    // load at the end confirms by finding the earlier record.
    huge.objectlist.resize(SaveData_Stage::kMaxObjects + 1);
    logging::Capture capture;
    EXPECT_FALSE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &huge));
    EXPECT_TRUE(capture.Contains("SaveDataManager.Save_Stage Exception: "));
    EXPECT_EQ(*SaveData_Stage::Load_Stage(SaveData_Stage::Key), kept);
}

TEST_F(SaveDataStageTest, DamagedRecordsReadAsNoneWithAWarning) {
    const ByteCodec::Bytes whole = *SaveData_Stage::Encode(SampleRecord());
    // The count occupies bytes 28 to 31, and four 0xff bytes read as -1.
    ByteCodec::Bytes negativeCount = whole;
    negativeCount[28] = 0xff;
    negativeCount[29] = 0xff;
    negativeCount[30] = 0xff;
    negativeCount[31] = 0xff;
    ByteCodec::Bytes hugeCount = whole;
    hugeCount[31] = 0x7f;  // 2^31 - 1 objects: the size must not wrap
    ByteCodec::Bytes wrappingCount = whole;
    std::size_t countAt = 28;
    ByteCodec::SetInteger(143165575, wrappingCount, countAt);  // needs 4294967325 bytes, 29 in 32 bits
    struct Case {
        const char* name;
        ByteCodec::Bytes bytes;
    };
    // The first cut leaves 20 of the 32 header bytes, so not even the count can be read. The cut
    // at 70 keeps object 0 and 8 bytes of object 1, although the header still promises three
    // objects.
    const Case cases[] = {
        {"inside the header", ByteCodec::Bytes(whole.begin(), whole.begin() + 20)},
        {"one byte short", ByteCodec::Bytes(whole.begin(), whole.end() - 1)},
        {"cut inside an object", ByteCodec::Bytes(whole.begin(), whole.begin() + 70)},
        {"negative count", negativeCount},
        {"count beyond the bytes", hugeCount},
        {"count whose size wraps in 32 bits", wrappingCount},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        store.SetBytes(SaveData_Stage::Key, row.bytes);
        // A new capture for each row, so a warning from an earlier row cannot satisfy this one.
        logging::Capture capture;
        EXPECT_FALSE(SaveData_Stage::Load_Stage(SaveData_Stage::Key).has_value());
        EXPECT_TRUE(capture.Contains("SaveDataManager.Load_Stage Exception: "));
    }
}

// A plain TEST, because it installs its own kind of store and must therefore also clear the global
// pointer itself.
TEST(SaveDataStageStore, RefusedWritesAreReportedAndKeepTheOldRecord) {
    RefusingPreferenceStore store;
    prefs::SetCurrent(&store);
    const Save_Stage kept = SampleRecord();
    ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &kept));
    // Set only after the first save, so there is an old record that the refused writes could lose.
    store.refuse = true;

    Save_Stage next = kept;
    next.stage_score = 2000;
    logging::Capture capture;
    EXPECT_FALSE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &next));
    EXPECT_TRUE(capture.Contains("SaveDataManager.Save_Stage Exception: the preference store refused \"SaveData_Stage\""));
    // A clean is a byte write too, so the store refuses it as well and the old record is still
    // there afterwards.
    EXPECT_FALSE(SaveData_Stage::Save_Stage_Clean(SaveData_Stage::Key)) << "a clean that did not happen is no success";
    EXPECT_EQ(*SaveData_Stage::Load_Stage(SaveData_Stage::Key), kept);
    prefs::SetCurrent(nullptr);
}

}  // namespace
