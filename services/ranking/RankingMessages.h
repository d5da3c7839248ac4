#pragma once
// The four requests the game sends to the ranking server and the four answers it reads, with the
// two records the rank-list answer embeds. Each message lists its fields once, in wire order, in
// Fields(); writing and reading both walk that list. A new message starts with every text empty
// and every number 0.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ranking/RankDataInfo2.h"
#include "services/ranking/MessageTypeId.h"
#include "services/ranking/WireCodec.h"

namespace ranking {

enum class ErrorCode : std::int32_t {
    Invalid = -100,
    Success = 0,
    NoRegisterData = 1001,
    SameNickname = 1002,
    BlockData = 1003,
    LowVersion = 1004,
    BlockData2 = 1005,
    DifferentData = 1006,
    DifferentData2 = 1007,
    DataChanging = 1011,
};

// A time from the server that is not a valid date (below 0001-01-01 or past 9999-12-31) reads as
// this, so nothing downstream can take it for a date.
inline constexpr std::int64_t kInvalidTicks = -1;
// A flag number that is no cell of the flag sheet reads as this one (the sheet's "no flag").
inline constexpr std::int32_t kUnknownFlag = 255;

std::int64_t CheckedTicks(std::int64_t ticks);
std::int32_t CheckedFlag(std::int32_t flag);

}  // namespace ranking

// One block of the rank-list answer (an embedded record: no marker, no length): the top rows as JSON texts, the player's row, and until when
// the block is current (ticks of the device's local clock).
struct RankDataInfo {
    std::vector<std::string> TopRankList;
    RankDataInfo2 MyRank;  // the player's own row
    std::int64_t NextChangeTime = 0;

    static void Fields(auto& self, auto& visit) { visit(self.TopRankList), visit(self.MyRank), visit(self.NextChangeTime); }
};

// Every message: a type id from its class name, and Fields() in wire order.
#define QELVO_RANKING_MESSAGE(Name) \
    static constexpr std::uint64_t TypeId = ranking::MessageTypeId(u## #Name)

class RequestCheckServerVersionData_v62 {
public:
    QELVO_RANKING_MESSAGE(RequestCheckServerVersionData_v62);
    std::string Version;
    std::string OS;
    static void Fields(auto& self, auto& visit) { visit(self.Version), visit(self.OS); }
};

// Create a nickname.
class RequestRankData_v62 {
public:
    QELVO_RANKING_MESSAGE(RequestRankData_v62);
    std::string NickName;
    std::int32_t Country = 0, HighStage = 0, HighStar = 0;
    std::string Version, OS, Country2, paylist;
    std::int32_t RADComplete = 0, UseThunder = 0, UseBall = 0, UseBallAD = 0, UseReturn = 0, Carat = 0;
    std::string PlayTime, CSID;
    static void Fields(auto& self, auto& visit) {
        visit(self.NickName), visit(self.Country), visit(self.HighStage), visit(self.HighStar), visit(self.Version), visit(self.OS),
            visit(self.Country2), visit(self.paylist), visit(self.RADComplete), visit(self.UseThunder), visit(self.UseBall),
            visit(self.UseBallAD), visit(self.UseReturn), visit(self.Carat), visit(self.PlayTime), visit(self.CSID);
    }
};

// Ask for the rank lists.
class RequestRankListData_v62 {
public:
    QELVO_RANKING_MESSAGE(RequestRankListData_v62);
    std::string NickName, Version;
    std::int64_t NickTime = 0;
    std::string OS;
    std::int32_t Country = 0, HighStage = 0, HighStar = 0;
    std::string Country2, paylist;
    std::int32_t RADComplete = 0, UseThunder = 0, UseBall = 0, UseBallAD = 0, UseReturn = 0, Carat = 0;
    std::string PlayTime, CSID;
    static void Fields(auto& self, auto& visit) {
        visit(self.NickName), visit(self.Version), visit(self.NickTime), visit(self.OS), visit(self.Country), visit(self.HighStage),
            visit(self.HighStar), visit(self.Country2), visit(self.paylist), visit(self.RADComplete), visit(self.UseThunder),
            visit(self.UseBall), visit(self.UseBallAD), visit(self.UseReturn), visit(self.Carat), visit(self.PlayTime), visit(self.CSID);
    }
};

// Report the player's progress.
class RequestReflashRankData_v62 {
public:
    QELVO_RANKING_MESSAGE(RequestReflashRankData_v62);
    std::string NickName;
    std::int32_t Country = 0, HighStage = 0, HighStar = 0;
    std::string Version, OS, Country2;
    std::int64_t NickTime = 0;
    std::string paylist;
    std::int32_t RADComplete = 0, UseThunder = 0, UseBall = 0, UseBallAD = 0, UseReturn = 0, Carat = 0;
    std::string PlayTime, CSID;
    static void Fields(auto& self, auto& visit) {
        visit(self.NickName), visit(self.Country), visit(self.HighStage), visit(self.HighStar), visit(self.Version), visit(self.OS),
            visit(self.Country2), visit(self.NickTime), visit(self.paylist), visit(self.RADComplete), visit(self.UseThunder),
            visit(self.UseBall), visit(self.UseBallAD), visit(self.UseReturn), visit(self.Carat), visit(self.PlayTime), visit(self.CSID);
    }
};

class ResponseCheckServerVersion_v62 {
public:
    QELVO_RANKING_MESSAGE(ResponseCheckServerVersion_v62);
    ranking::ErrorCode ErrorCode = ranking::ErrorCode::Success;
    std::int64_t ServerTimeTicks = 0;
    bool IsCountryResolved = false;
    std::string IpCountryCode;
    bool DisableAds = false;
    static void Fields(auto& self, auto& visit) {
        visit(self.ErrorCode), visit(self.ServerTimeTicks), visit(self.IsCountryResolved), visit(self.IpCountryCode), visit(self.DisableAds);
    }
};

// The answer to creating a nickname.
class ResponseInputData_v62 {
public:
    QELVO_RANKING_MESSAGE(ResponseInputData_v62);
    ranking::ErrorCode ErrorCode = ranking::ErrorCode::Success;
    std::int64_t ServerTimeTicks = 0;
    static void Fields(auto& self, auto& visit) { visit(self.ErrorCode), visit(self.ServerTimeTicks); }
};

class ResponseRankListData_v62 {
public:
    QELVO_RANKING_MESSAGE(ResponseRankListData_v62);
    ranking::ErrorCode ErrorCode = ranking::ErrorCode::Success;
    std::int64_t ServerTimeTicks = 0;
    ::RankDataInfo RankDataInfo;            // the world
    ::RankDataInfo RankDataInfo_MyCountry;  // the player's country
    static void Fields(auto& self, auto& visit) {
        visit(self.ErrorCode), visit(self.ServerTimeTicks), visit(self.RankDataInfo), visit(self.RankDataInfo_MyCountry);
    }
};

class ResponseReflashRankData_v62 {
public:
    QELVO_RANKING_MESSAGE(ResponseReflashRankData_v62);
    ranking::ErrorCode ErrorCode = ranking::ErrorCode::Success;
    std::int64_t ServerTimeTicks = 0;
    static void Fields(auto& self, auto& visit) { visit(self.ErrorCode), visit(self.ServerTimeTicks); }
};

#undef QELVO_RANKING_MESSAGE

namespace ranking {

// Writes a field list in order; reads one back, failing the reader on any overrun. Values the
// server sends are checked as they are read (dates and flag numbers).
struct FieldWriter {
    WireWriter& out;
    void operator()(const std::int32_t& value) { out.I32(value); }
    void operator()(const std::int64_t& value) { out.I64(value); }
    void operator()(const bool& value) { out.Bool(value); }
    void operator()(const std::string& value) { out.Text(value); }
    void operator()(const std::vector<std::string>& value) { out.TextArray(value); }
    void operator()(const ErrorCode& value) { out.I32(static_cast<std::int32_t>(value)); }
    void operator()(const RankDataInfo2& row);
    void operator()(const RankDataInfo& block);
};

struct FieldReader {
    WireReader& in;
    void operator()(std::int32_t& value) { value = in.I32(); }
    // Every 64-bit field of these messages is a date.
    void operator()(std::int64_t& value) { value = CheckedTicks(in.I64()); }
    void operator()(bool& value) { value = in.Bool(); }
    void operator()(std::string& value) { value = in.Text(); }
    void operator()(std::vector<std::string>& value) { value = in.TextArray(); }
    void operator()(ErrorCode& value) { value = static_cast<ErrorCode>(in.I32()); }
    void operator()(RankDataInfo2& row);
    void operator()(RankDataInfo& block);
};

// The type id, then the fields: one message as one payload.
template <typename Message>
Bytes EncodeMessage(const Message& message) {
    WireWriter out;
    out.U64(Message::TypeId);
    FieldWriter write{out};
    Message::Fields(message, write);
    return out.Take();
}

// Reads the fields (the type id already read) into `message`. False, with `message` in an
// unspecified state, when the bytes ran out.
template <typename Message>
bool DecodeFields(WireReader& in, Message& message) {
    FieldReader read{in};
    Message::Fields(message, read);
    return in.Ok();
}

}  // namespace ranking
