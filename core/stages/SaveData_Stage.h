#pragma once
// The kept stage "SaveData_Stage": the counters of the turn and every brick and item on the board,
// written after every turn of stage mode so that an unfinished stage can be continued later, also
// after the app was closed. A fixed-offset little-endian record built with ByteCodec:
//   0 stagenum, 4 stage_score, 8 fireballcount, 12 stage_lastcreateblockcount,
//   16 stage_maxcreateblockcount, 20 stage_nextcreateline, 24 BirckBoard_Y (float), 28 n,
//   32 + 30k object k, then at t = 32 + 30n the 43-byte trailer (see Encode).
// The cleared record is the single byte 0; fewer than 2 bytes mean that no stage is kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/ByteCodec.h"

// One piece of the board.
struct Save_Stage_Object {
    static constexpr std::int32_t kBrick = 1;
    static constexpr std::int32_t kItem = 2;
    // A brick without hit points that was still on the board: counted, restored as nothing.
    static constexpr std::int32_t kEmpty = 3;

    std::int32_t IsBlockOrItem = 0;
    // A brick's kind 1..25, or an item's kind 1..5 (not the board codes 101..105).
    std::int32_t BrickOrItemType = 0;
    float X = 0.0f;  // local position in its container
    float Y = 0.0f;
    std::int32_t BlockHP = 0;
    std::int32_t ArrayX = 0;  // always 0
    std::int32_t ArrayY = 0;
    bool IsWall = false;  // the piece sat in the fixed-block container
    bool reverse_onoff = false;

    friend bool operator==(const Save_Stage_Object&, const Save_Stage_Object&) = default;
};

class Save_Stage {
public:
    std::int32_t stagenum = 0;
    std::int32_t stage_score = 0;
    std::int32_t fireballcount = 0;
    std::int32_t stage_lastcreateblockcount = 0;
    std::int32_t stage_maxcreateblockcount = 0;
    std::int32_t stage_nextcreateline = 0;
    float BirckBoard_Y = 0.0f;
    std::vector<Save_Stage_Object> objectlist;
    float Dummy_X = 0.0f;
    std::int32_t temp_remain_line = 0;
    std::int32_t start_plusballcount = 0;
    bool isballplus = false;
    bool islinedestroy = false;
    std::int32_t ispassball = 0;
    std::int32_t before_ballcount = 0;
    std::int32_t m_buyball_count = 0;
    std::int32_t m_beforepassballcount = 0;
    bool m_passballison = false;
    float m_passballcount = 0.0f;
    std::int32_t remainblockcount = 0;
    std::int32_t before_blockcount = 0;

    friend bool operator==(const Save_Stage&, const Save_Stage&) = default;
};

class SaveData_Stage {
public:
    static constexpr std::string_view Key = "SaveData_Stage";
    static constexpr std::size_t kHeaderBytes = 32;
    static constexpr std::size_t kObjectBytes = 30;
    static constexpr std::size_t kTrailerBytes = 43;
    // The writer's buffer is 20000 bytes: 664 objects fit, one more does not.
    static constexpr std::size_t kBufferBytes = 20000;
    static constexpr std::size_t kMaxObjects = (kBufferBytes - kHeaderBytes - kTrailerBytes) / kObjectBytes;

    // 32 + 30n + 43, computed in 64 bits.
    static std::uint64_t RecordSize(std::uint64_t objectCount) {
        return kHeaderBytes + kObjectBytes * objectCount + kTrailerBytes;
    }

    struct DecodeResult {
        std::optional<Save_Stage> record;  // none: nothing kept, or damaged
        std::string failure;               // set when damaged
    };

    // None (with the reason) when the record holds more objects than the buffer takes.
    static std::optional<ByteCodec::Bytes> Encode(const Save_Stage& data, std::string* failure = nullptr);
    // Fewer than 2 bytes: no record, no failure. A negative object count, one above kMaxObjects or
    // fewer bytes than the count needs: damaged.
    static DecodeResult Decode(ByteCodec::View bytes);

    // Stores `data` under `key` (the cleared record when `data` is nullptr). False, logged as
    // "SaveDataManager.Save_Stage Exception: {0}", when it does not fit or the store refuses it; the
    // previous record then stays.
    static bool Save_Stage(std::string_view key, const ::Save_Stage* data);
    // Stores the cleared record under "SaveData_Stage" (or `key`); false, as Save_Stage, when the
    // store refuses it.
    static void Save_Stage_Clean();
    static bool Save_Stage_Clean(std::string_view key);
    // None for no record or the cleared one; a damaged one is also logged
    // ("SaveDataManager.Load_Stage Exception: {0}").
    static std::optional<::Save_Stage> Load_Stage(std::string_view key);
};
