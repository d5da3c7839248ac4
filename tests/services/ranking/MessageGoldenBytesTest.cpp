// Every request with a value of its own in every field, against bytes written out by hand in the
// server's field order; and the answers read back from such bytes.

#include <gtest/gtest.h>

#include "services/ranking/RankingMessages.h"
#include "tests/services/ranking/ExpectedBytes.h"

namespace ranking {
namespace {

using testing::Cat;
using testing::Expected;
using testing::I32;
using testing::I64;
using testing::Le;
using testing::Str;

// A template lets the three request types share one filler through their common field names. The
// numbers 101 to 109 are all different, so two swapped fields change the bytes: exchanging
// HighStage and HighStar would give 103, 102. NickTime is left to the callers, because the create
// request does not have it.
template <typename Progress>
void FillProgress(Progress& request) {
    request.NickName = "nick";
    request.Country = 101;
    request.HighStage = 102;
    request.HighStar = 103;
    request.Version = "ver";
    request.OS = "os";
    request.Country2 = "KR";
    request.paylist = "{\"Paylist\":[7]}";
    request.RADComplete = 104;
    request.UseThunder = 105;
    request.UseBall = 106;
    request.UseBallAD = 107;
    request.UseReturn = 108;
    request.Carat = 109;
    request.PlayTime = "12.5";
    request.CSID = "cs";
}

// Ticks are 100 ns steps counted from 0001-01-01, so a day has 864000000000 of them, and 693595
// days give this value.
constexpr std::int64_t kNickTime = 599266080000000000;  // 1900-01-01

TEST(RankingMessages, VersionCheckRequest) {
    RequestCheckServerVersionData_v62 request;
    request.Version = "1.0.0";
    request.OS = "Android";
    EXPECT_EQ(EncodeMessage(request), Cat({Le(0x4e0c78308c53928a, 8), Str("1.0.0"), Str("Android")}));
    // An empty text still takes its four count bytes, so this request is 8 + 4 + 4 = 16 bytes
    // long. Leaving the texts out would shift whatever is read after them.
    EXPECT_EQ(EncodeMessage(RequestCheckServerVersionData_v62{}), Cat({Le(0x4e0c78308c53928a, 8), I32(0), I32(0)}))
        << "absent texts are the count 0";
}

TEST(RankingMessages, CreateNicknameRequestHasNoNickTime) {
    RequestRankData_v62 request;
    FillProgress(request);
    // Nothing on the wire names a field, so order alone tells the server what a value means. Here
    // the three numbers come before Version, and paylist directly follows Country2.
    const Expected expected =
        Cat({Le(0xe60ee745929e2329, 8), Str("nick"), I32(101), I32(102), I32(103), Str("ver"), Str("os"), Str("KR"),
             Str("{\"Paylist\":[7]}"), I32(104), I32(105), I32(106), I32(107), I32(108), I32(109), Str("12.5"),
             Str("cs")});
    EXPECT_EQ(EncodeMessage(request), expected);
}

TEST(RankingMessages, RankListRequestPutsVersionAndNickTimeSecond) {
    RequestRankListData_v62 request;
    FillProgress(request);
    request.NickTime = kNickTime;
    // Version and the eight-byte NickTime move up behind the nickname, and OS comes before the
    // numbers. Encoding this request in the order of the create request would still give readable
    // bytes, but with the wrong meaning.
    const Expected expected =
        Cat({Le(0x7a8f83c980eac7e1, 8), Str("nick"), Str("ver"), I64(kNickTime), Str("os"), I32(101), I32(102),
             I32(103), Str("KR"), Str("{\"Paylist\":[7]}"), I32(104), I32(105), I32(106), I32(107), I32(108),
             I32(109), Str("12.5"), Str("cs")});
    EXPECT_EQ(EncodeMessage(request), expected);
}

TEST(RankingMessages, ProgressReportPutsNickTimeAfterCountry2) {
    RequestReflashRankData_v62 request;
    FillProgress(request);
    request.NickTime = kNickTime;
    // This is the create order with eight bytes of NickTime put in between Country2 and paylist.
    const Expected expected =
        Cat({Le(0x3e2a3e7300dfcc70, 8), Str("nick"), I32(101), I32(102), I32(103), Str("ver"), Str("os"), Str("KR"),
             I64(kNickTime), Str("{\"Paylist\":[7]}"), I32(104), I32(105), I32(106), I32(107), I32(108), I32(109),
             Str("12.5"), Str("cs")});
    EXPECT_EQ(EncodeMessage(request), expected);
}

// Reads `bytes` (type id included) as `Message`.
template <typename Message>
bool Decode(const Expected& bytes, Message& message) {
    // The type id is read first, and a different one fails before any field is touched. Bytes left
    // over after the last field fail too, so a field missing from the reader shows up even when
    // everything before it was read correctly.
    WireReader in(bytes);
    if (in.U64() != Message::TypeId) return false;
    return DecodeFields(in, message) && in.Remaining() == 0;
}

TEST(RankingMessages, VersionAnswer) {
    // The flags are single bytes. Copying 0x02 straight into a bool would be undefined behaviour,
    // so the reader has to compare the byte with zero.
    ResponseCheckServerVersion_v62 answer;
    ASSERT_TRUE(Decode(Cat({Le(0xde323524c1c5dbf6, 8), I32(1004), I64(638000000000000000), {0x01}, Str("KR"), {0x02}}),
                       answer));
    EXPECT_EQ(answer.ErrorCode, ErrorCode::LowVersion);
    EXPECT_EQ(answer.ServerTimeTicks, 638000000000000000);
    EXPECT_TRUE(answer.IsCountryResolved);
    EXPECT_EQ(answer.IpCountryCode, "KR");
    EXPECT_TRUE(answer.DisableAds) << "0x02 reads as true";
}

// Builds one rank block: a two-byte row count, the rows, the player's own five values and the next
// change time. The count is narrower than the four-byte count of a text. Without rows the block
// starts with count 0 and goes straight on to the rank.
Expected Block(std::initializer_list<std::string_view> rows, std::int32_t rank, std::int32_t flag, std::int64_t next) {
    Expected bytes = Le(rows.size(), 2);
    for (std::string_view row : rows) bytes = Cat({bytes, Str(row)});
    return Cat({bytes, I32(rank), I32(20), I32(30), I32(flag), Str("me"), I64(next)});
}

TEST(RankingMessages, RankListAnswerWithBothBlocks) {
    // The blocks differ in rank and flag, so reading them in the wrong order fails. The empty
    // second row must be kept as a row, and rank -1 passes through unchanged, while flag 0 does
    // not.
    ResponseRankListData_v62 answer;
    ASSERT_TRUE(Decode(Cat({Le(0x83f57df0c0e99a3d, 8), I32(0), I64(5), Block({"{\"Rank\":4}", ""}, 7, 193, 100),
                            Block({}, -1, 0, 200)}),
                       answer));
    EXPECT_EQ(answer.RankDataInfo.TopRankList, (std::vector<std::string>{"{\"Rank\":4}", ""}));
    EXPECT_EQ(answer.RankDataInfo.MyRank, (RankDataInfo2{7, 20, 30, 193, "me"}));
    EXPECT_EQ(answer.RankDataInfo.NextChangeTime, 100);
    EXPECT_TRUE(answer.RankDataInfo_MyCountry.TopRankList.empty());
    EXPECT_EQ(answer.RankDataInfo_MyCountry.MyRank.Rank, -1);
    EXPECT_EQ(answer.RankDataInfo_MyCountry.MyRank.Flag, kUnknownFlag) << "flag 0 is no cell of the sheet";
}

TEST(RankingMessages, ServerValuesOutsideTheirRangeAreMarked) {
    // Flags 1, 193 and 255 come through as sent, while 194, 254 and -3 turn into 255. Ticks are
    // accepted from 0 up to 3155378975999999999, the last tick of the year 9999; one more, or a
    // negative value, becomes kInvalidTicks.
    struct Case {
        std::int32_t flag;
        std::int64_t ticks;
        std::int32_t expectedFlag;
        std::int64_t expectedTicks;
    } cases[] = {
        {1, 0, 1, 0},
        {193, 3155378975999999999, 193, 3155378975999999999},
        {255, 1, 255, 1},
        {194, -1, 255, kInvalidTicks},
        {-3, 3155378975999999999 + 1, 255, kInvalidTicks},
        {254, INT64_MIN, 255, kInvalidTicks},
    };
    for (const Case& c : cases) {
        ResponseRankListData_v62 answer;
        // The same ticks go into the server time and the first block's change time, so both fields
        // are checked at once. Decode must still succeed: a value out of range is marked, and the
        // rest of the answer stays usable.
        ASSERT_TRUE(Decode(Cat({Le(0x83f57df0c0e99a3d, 8), I32(0), I64(c.ticks), Block({}, 1, c.flag, c.ticks),
                                Block({}, 1, 1, 0)}),
                           answer));
        EXPECT_EQ(answer.RankDataInfo.MyRank.Flag, c.expectedFlag) << c.flag;
        EXPECT_EQ(answer.ServerTimeTicks, c.expectedTicks) << c.ticks;
        EXPECT_EQ(answer.RankDataInfo.NextChangeTime, c.expectedTicks) << c.ticks;
    }
}

TEST(RankingMessages, AnAnswerCutShortFailsTheRead) {
    const Expected whole = Cat({Le(0x83f57df0c0e99a3d, 8), I32(0), I64(5), Block({"{}"}, 1, 1, 1), Block({}, 1, 1, 1)});
    // The cuts start at 8 so that the type id is whole and the failure has to come from reading
    // the fields. They end one byte short of the full answer, which breaks only the last time
    // value.
    for (std::size_t length = 8; length < whole.size(); ++length) {
        ResponseRankListData_v62 answer;
        EXPECT_FALSE(Decode(Expected(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)), answer))
            << length;
    }
}

}  // namespace
}  // namespace ranking
