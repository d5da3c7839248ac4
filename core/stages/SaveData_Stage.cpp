/*
 * Packs the state of an unfinished stage into one byte record, keeps it in the preference store
 * and rebuilds it from there. Saving runs Encode and then stores the bytes; loading fetches the
 * bytes and runs Decode. The record carries no field names or tags, so Encode and Decode must
 * handle the same fields in the same order and widths. Failures are returned as text by these two
 * and logged by the save and load functions.
 */
#include "core/stages/SaveData_Stage.h"

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// One byte long, so Decode takes it for "no stage kept" by its length alone, without a failure to
// log.
const ByteCodec::Bytes ClearedRecord{0};

// The readers below run only after the size check, so every field is there.
std::int32_t ReadInteger(ByteCodec::View bytes, std::size_t& index) { return *ByteCodec::GetInteger(bytes, index); }
float ReadFloat(ByteCodec::View bytes, std::size_t& index) { return *ByteCodec::GetFloat(bytes, index); }
bool ReadBoolean(ByteCodec::View bytes, std::size_t& index) { return *ByteCodec::GetBoolean(bytes, index); }

}  // namespace

std::optional<ByteCodec::Bytes> SaveData_Stage::Encode(const ::Save_Stage& data, std::string* failure) {
    const std::size_t count = data.objectlist.size();
    // With 664 objects the record takes 32 + 19920 + 43 = 19995 bytes; with 665 it would take
    // 20025 and pass the limit.
    if (count > kMaxObjects) {
        if (failure != nullptr) {
            *failure = logging::Format("{0} objects do not fit in the {1}-byte record (at most {2})", count,
                                       kBufferBytes, kMaxObjects);
        }
        return std::nullopt;
    }
    ByteCodec::Bytes bytes;
    // This sets capacity only: the vector is still empty, and index carries the write position
    // from one field to the next. Two objects reserve 32 + 60 + 43 = 135 bytes.
    bytes.reserve(static_cast<std::size_t>(RecordSize(count)));
    std::size_t index = 0;
    ByteCodec::SetInteger(data.stagenum, bytes, index);
    ByteCodec::SetInteger(data.stage_score, bytes, index);
    ByteCodec::SetInteger(data.fireballcount, bytes, index);
    ByteCodec::SetInteger(data.stage_lastcreateblockcount, bytes, index);
    ByteCodec::SetInteger(data.stage_maxcreateblockcount, bytes, index);
    ByteCodec::SetInteger(data.stage_nextcreateline, bytes, index);
    ByteCodec::SetFloat(data.BirckBoard_Y, bytes, index);
    // Seven four-byte fields come before the count, which puts it at offset 28, where Decode looks
    // for it before it reads anything else. A new header field would have to go along with a new
    // kHeaderBytes.
    ByteCodec::SetInteger(static_cast<std::int32_t>(count), bytes, index);
    // Seven four-byte fields and two one-byte booleans make the 30 bytes of kObjectBytes, so
    // object 2 starts at 32 + 60 = 92.
    for (const Save_Stage_Object& object : data.objectlist) {
        ByteCodec::SetInteger(object.IsBlockOrItem, bytes, index);
        ByteCodec::SetInteger(object.BrickOrItemType, bytes, index);
        ByteCodec::SetFloat(object.X, bytes, index);
        ByteCodec::SetFloat(object.Y, bytes, index);
        ByteCodec::SetInteger(object.BlockHP, bytes, index);
        ByteCodec::SetInteger(object.ArrayX, bytes, index);
        ByteCodec::SetInteger(object.ArrayY, bytes, index);
        ByteCodec::SetBoolean(object.IsWall, bytes, index);
        ByteCodec::SetBoolean(object.reverse_onoff, bytes, index);
    }
    // The trailer has ten four-byte fields and three booleans, 43 bytes in all. Its offset depends
    // on the object count, so it can be found only once the count is known.
    ByteCodec::SetFloat(data.Dummy_X, bytes, index);
    ByteCodec::SetInteger(data.temp_remain_line, bytes, index);
    ByteCodec::SetInteger(data.start_plusballcount, bytes, index);
    ByteCodec::SetBoolean(data.isballplus, bytes, index);
    ByteCodec::SetBoolean(data.islinedestroy, bytes, index);
    ByteCodec::SetInteger(data.ispassball, bytes, index);
    ByteCodec::SetInteger(data.before_ballcount, bytes, index);
    ByteCodec::SetInteger(data.m_buyball_count, bytes, index);
    ByteCodec::SetInteger(data.m_beforepassballcount, bytes, index);
    ByteCodec::SetBoolean(data.m_passballison, bytes, index);
    ByteCodec::SetFloat(data.m_passballcount, bytes, index);
    ByteCodec::SetInteger(data.remainblockcount, bytes, index);
    ByteCodec::SetInteger(data.before_blockcount, bytes, index);
    return bytes;
}

// Leaves by one of three ways: a record, a failure text, or neither when nothing is kept. Every
// size and count test comes before the field reads, because the readers dereference the codec's
// result without looking whether it holds a value.
SaveData_Stage::DecodeResult SaveData_Stage::Decode(ByteCodec::View bytes) {
    DecodeResult result;
    if (bytes.size() < 2) return result;
    if (bytes.size() < kHeaderBytes) {
        result.failure = logging::Format("the record of {0} bytes ends inside its {1}-byte header", bytes.size(),
                                         kHeaderBytes);
        return result;
    }
    // The count is the last header field, at 32 - 4 = 28. It is read through an index of its own,
    // so the full pass below can still start at 0.
    std::size_t countIndex = kHeaderBytes - 4;
    const std::int32_t count = ReadInteger(bytes, countIndex);
    // Tested before the cast to an unsigned type below, where -1 would become a huge number and be
    // reported as too many objects.
    if (count < 0) {
        result.failure = logging::Format("the record holds a negative object count {0}", count);
        return result;
    }
    // The writer never keeps more; a larger count is damage, not a bigger board.
    if (static_cast<std::size_t>(count) > kMaxObjects) {
        result.failure = logging::Format("the record holds {0} objects, more than the {1} a kept stage can hold", count,
                                         kMaxObjects);
        return result;
    }
    const std::uint64_t needed = RecordSize(static_cast<std::uint64_t>(count));
    // Two objects need 135 bytes, so 134 are refused. A longer record is accepted, and the bytes
    // past the needed size are not read.
    if (bytes.size() < needed) {
        result.failure = logging::Format("the record of {0} bytes is shorter than the {1} bytes its {2} objects need",
                                         bytes.size(), needed, count);
        return result;
    }

    ::Save_Stage record;
    std::size_t index = 0;
    record.stagenum = ReadInteger(bytes, index);
    record.stage_score = ReadInteger(bytes, index);
    record.fireballcount = ReadInteger(bytes, index);
    record.stage_lastcreateblockcount = ReadInteger(bytes, index);
    record.stage_maxcreateblockcount = ReadInteger(bytes, index);
    record.stage_nextcreateline = ReadInteger(bytes, index);
    record.BirckBoard_Y = ReadFloat(bytes, index);
    index += 4;  // the count, read above
    // The count was limited above, so damaged data cannot ask for a huge allocation here. The
    // objects are created with default values and then filled in place, in stored order.
    record.objectlist.resize(static_cast<std::size_t>(count));
    for (Save_Stage_Object& object : record.objectlist) {
        object.IsBlockOrItem = ReadInteger(bytes, index);
        object.BrickOrItemType = ReadInteger(bytes, index);
        object.X = ReadFloat(bytes, index);
        object.Y = ReadFloat(bytes, index);
        object.BlockHP = ReadInteger(bytes, index);
        object.ArrayX = ReadInteger(bytes, index);
        object.ArrayY = ReadInteger(bytes, index);
        object.IsWall = ReadBoolean(bytes, index);
        object.reverse_onoff = ReadBoolean(bytes, index);
    }
    record.Dummy_X = ReadFloat(bytes, index);
    record.temp_remain_line = ReadInteger(bytes, index);
    record.start_plusballcount = ReadInteger(bytes, index);
    record.isballplus = ReadBoolean(bytes, index);
    record.islinedestroy = ReadBoolean(bytes, index);
    record.ispassball = ReadInteger(bytes, index);
    record.before_ballcount = ReadInteger(bytes, index);
    record.m_buyball_count = ReadInteger(bytes, index);
    record.m_beforepassballcount = ReadInteger(bytes, index);
    record.m_passballison = ReadBoolean(bytes, index);
    record.m_passballcount = ReadFloat(bytes, index);
    record.remainblockcount = ReadInteger(bytes, index);
    record.before_blockcount = ReadInteger(bytes, index);
    result.record = std::move(record);
    return result;
}

// Inside this class the plain name Save_Stage means this function, so the record type of the same
// name has to be written with a leading "::".
bool SaveData_Stage::Save_Stage(std::string_view key, const ::Save_Stage* data) {
    constexpr std::string_view failureFormat = "SaveDataManager.Save_Stage Exception: {0}";
    // Starts as the cleared record, which is what gets stored when data is null; a successful
    // Encode replaces it.
    ByteCodec::Bytes bytes = ClearedRecord;
    if (data != nullptr) {
        std::string failure;
        std::optional<ByteCodec::Bytes> encoded = Encode(*data, &failure);
        if (!encoded) {
            logging::Warning(failureFormat, failure);
            // Returns before the store is touched, so a stage that does not fit leaves the earlier
            // record in place.
            return false;
        }
        bytes = std::move(*encoded);
    }
    if (prefs::Current().SetBytes(key, bytes)) return true;
    logging::Warning(failureFormat, logging::Format("the preference store refused \"{0}\"", key));
    return false;
}

// Drops the result, so a refusal by the store shows only in the log.
void SaveData_Stage::Save_Stage_Clean() { Save_Stage_Clean(Key); }

bool SaveData_Stage::Save_Stage_Clean(std::string_view key) { return Save_Stage(key, nullptr); }

std::optional<::Save_Stage> SaveData_Stage::Load_Stage(std::string_view key) {
    DecodeResult result = Decode(prefs::Current().GetBytes(key));
    // An absent or cleared record has an empty failure and stays silent; only a damaged one is
    // logged, and the caller gets none in either case.
    if (!result.failure.empty()) logging::Warning("SaveDataManager.Load_Stage Exception: {0}", result.failure);
    // A member of a local is not moved on return by itself; without std::move the whole object
    // list would be copied.
    return std::move(result.record);
}
