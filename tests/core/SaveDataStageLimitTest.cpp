// The kept stage's decoder takes no more objects than its encoder writes.
#include <gtest/gtest.h>

#include "core/stages/SaveData_Stage.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

// A record of `count` objects, built by hand past the encoder's limit: the encoder's record of
// kMaxObjects with objects copied in and the count raised.
ByteCodec::Bytes RecordWithObjects(std::size_t count) {
    // `count` must be at least kMaxObjects: a smaller one would lower the stored count but leave
    // the surplus objects in the bytes.
    Save_Stage full;
    full.stagenum = 9;
    full.objectlist.resize(SaveData_Stage::kMaxObjects, {Save_Stage_Object::kBrick, 1, 0.0f, 0.0f, 5, 0, 0, false, false});
    ByteCodec::Bytes bytes = *SaveData_Stage::Encode(full);
    const auto firstObject = bytes.begin() + SaveData_Stage::kHeaderBytes;
    // The object is copied out first because inserting into `bytes` can reallocate it and
    // invalidates `firstObject`. All objects are equal, so inserting at the front gives the same
    // record as appending.
    const ByteCodec::Bytes object(firstObject, firstObject + SaveData_Stage::kObjectBytes);
    for (std::size_t extra = SaveData_Stage::kMaxObjects; extra < count; ++extra) {
        bytes.insert(bytes.begin() + SaveData_Stage::kHeaderBytes, object.begin(), object.end());
    }
    // The count is the last int of the header.
    std::size_t countAt = SaveData_Stage::kHeaderBytes - 4;
    ByteCodec::SetInteger(static_cast<std::int32_t>(count), bytes, countAt);
    return bytes;
}

TEST(SaveDataStageLimit, MoreObjectsThanTheEncoderWritesAreDamage) {
    const SaveData_Stage::DecodeResult atLimit = SaveData_Stage::Decode(RecordWithObjects(SaveData_Stage::kMaxObjects));
    ASSERT_TRUE(atLimit.record.has_value());
    EXPECT_EQ(atLimit.record->objectlist.size(), SaveData_Stage::kMaxObjects);

    // The length fits its count, 32 + 30 * 665 + 43 = 20025 bytes, so the limit alone can reject
    // this record.
    const SaveData_Stage::DecodeResult over = SaveData_Stage::Decode(RecordWithObjects(SaveData_Stage::kMaxObjects + 1));
    EXPECT_FALSE(over.record.has_value());
    EXPECT_EQ(over.failure, "the record holds 665 objects, more than the 664 a kept stage can hold");

    prefs::MemoryPreferenceStore store;
    prefs::SetCurrent(&store);
    store.SetBytes(SaveData_Stage::Key, RecordWithObjects(1000));
    logging::Capture capture;
    EXPECT_FALSE(SaveData_Stage::Load_Stage(SaveData_Stage::Key).has_value());
    EXPECT_TRUE(capture.Contains("SaveDataManager.Load_Stage Exception: the record holds 1000 objects"));
    // `store` is local, so the global pointer is cleared before it goes out of scope.
    prefs::SetCurrent(nullptr);
}

}  // namespace
