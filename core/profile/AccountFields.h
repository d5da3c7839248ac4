/*
 * Describes a player profile as two macro lists plus the tag types that their columns name. Code
 * that needs one piece of per-field work passes in two macros of its own and gets one expansion
 * per row, in row order. The kind tag supplies the field's type on each of three sides, while the
 * rule, scope and value tags select behaviour at compile time. Group numbers rise from 0 to 9 down
 * the record list and never drop, and a row's place fixes its place in the record, so inserting or
 * moving a row shifts what follows it. The cloud list has its own order.
 */
#pragma once
// The one table of the player's kept profile. Each row names a field of the "SaveData" record, in
// record order, with the Account field it comes from; the Account fields, the record's codec, the
// cloud snapshot and the copies between them are all expanded from these rows, so a field cannot
// be left out of one of them alone.
//
// FIELD(record name, kind, Account field, Account start value, read group, record load rule, scope)
// CONSTANT(record name, kind, value written, read group, scope): a record field with no Account field.
//
// Kinds (how the value is held in Account, in the record and in the snapshot):
//   Bool, Int, Float (the snapshot holds its decimal text), Text,
//   ClearedStage (an int that is stored as 0 when negative),
//   Date (date text; reads as now when the text is not a date),
//   BonusDate (date text; reads as a day before now when the text is not a date),
//   Ticks (tick text; reads as 1900-01-01 when the text is not a tick count),
//   Stars (the list of stage stars; Account holds none until the first star),
//   IntList (a list of int32).
// Read group: 0 is always read; groups 1..9 are read only while the record has bytes left.
// Record load rule, when a stored profile is copied back into Account:
//   Copy; Keep (Account keeps its value); LoadAs<n> (the record's value is ignored, n is taken);
//   ReplayStars (each star goes through Account::SetMapStarData). A snapshot copies LoadAs fields.
// Scope: InCloud, or LocalOnly (kept in the device record only).

#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "core/profile/StageStar.h"

namespace profile_field {

// Sets the pattern for the kinds: an empty struct used only as a type, with one alias for each
// place the value is held. Code that expands a row can ask for any of the three by the same name,
// so a new kind has to define all of them. Here they are all bool and no conversion is needed. A
// start value of {} makes the Account field false; state_brickpass_possible is the Bool row that
// starts as true instead. The isPlaying row is a CONSTANT, so it writes true without an Account
// field behind it.
struct Bool {
    using AccountType = bool;
    using RecordType = bool;
    using CloudType = bool;
};
// The same int goes through Account, record and snapshot, with no adjustment of the value on the
// way. The start value {} means 0, and use_millile_1 is the Int row that differs: its Account
// field m_use_millile starts at 1. The names on the two sides often differ, as with ballCounts,
// which comes from m_myplusballcount, so match a row by its columns and not by a similar name. The
// missile counts in the cloud list use this kind too, though they have no row in the record list.
struct Int {
    using AccountType = int;
    using RecordType = int;
    using CloudType = int;
};
// Has the same three types as Int, so only the tag tells code that the value needs the negative
// check. The level row uses it for the Account field lastclearstage: -1 is stored as 0, while 0
// and 7 are stored unchanged. After that step a stored 0 no longer shows whether Account held 0 or
// a negative number. Both lists give level this kind; changing it to Int in either would still
// name valid types but would drop the rule on that side.
struct ClearedStage {
    using AccountType = int;
    using RecordType = int;
    using CloudType = int;
};
// The one kind whose record and snapshot types differ while the record type matches Account's. The
// record can take the float as it is, but the snapshot needs number-to-text on the way out and
// text-to-number on the way back, so code must not copy between RecordType and CloudType directly.
// The playtime row uses it. That row is the last in the record and the sole member of group 9, so
// a record whose bytes end after gdpr_agree_new has no playtime to read.
struct Float {
    using AccountType = float;
    using RecordType = float;
    using CloudType = std::string;
};
// Plain strings on all three sides, starting empty from {}. There is no fallback value here,
// unlike the date and tick kinds, which also use std::string for the record and the snapshot.
// Because of that shared type, code that picks a conversion has to look at the kind and not at
// RecordType: a user id and a date text are the same C++ type but must be read differently. The
// userid row forms read group 1 by itself, while rankingnickname sits in group 5 among the
// achievement rows.
struct Text {
    using AccountType = std::string;
    using RecordType = std::string;
    using CloudType = std::string;
};
// Account works with a DateTime, while the record and the snapshot both carry text, so conversion
// is needed on the Account side only, and the text can pass between the other two as it stands.
// The noti_1_time to noti_13_time rows use it. The fallback depends on the clock: reading the same
// bad text at 10:00 and again at 10:05 gives two different times, so a fallback result must not be
// taken as a stored one. The {} start value is a separate case, giving a default-built DateTime.
struct Date {
    using AccountType = DateTime;
    using RecordType = std::string;
    using CloudType = std::string;
};
// Matches Date in all three types and differs only in what unreadable text turns into, which is
// why it has to be a type of its own. The todayattendancebonustime row uses it. For example, text
// that is not a date, read on 5 May, gives a time on 4 May, where Date would give 5 May. Swapping
// the two kinds would still name valid types but would move the fallback by a day. The cloud list
// repeats the kind, so a change here has to be made in both lists.
struct BonusDate {
    using AccountType = DateTime;
    using RecordType = std::string;
    using CloudType = std::string;
};
// Also a DateTime held as text outside Account, but the text is a tick count and not a written
// date, so text made for Date or BonusDate cannot be used here. The fallback is a fixed day and
// does not depend on the clock. RankingNicknameTime starts at that same day, so in Account a time
// that was never set and one whose text could not be read look alike. The cloud list also uses
// this kind for nextRoulettetime and Attendancetime, which take their values from outside the
// record.
struct Ticks {
    using AccountType = DateTime;
    using RecordType = std::string;
    using CloudType = std::string;
};
// Account and the snapshot can tell "no list" from "an empty list", because both hold an optional;
// {} as the start value gives the empty optional. The record type is a plain vector with no state
// for a missing list, so code must check the optional before it takes the vector to write, and the
// record type alone cannot carry that difference back. The mapstars row uses this kind together
// with the ReplayStars rule, so its way back into Account is not a plain assignment either.
struct Stars {
    using AccountType = std::optional<std::vector<StageStar>>;
    using RecordType = std::vector<StageStar>;
    using CloudType = std::optional<std::vector<StageStar>>;
};
// The list has the same type on all three sides and is not optional, so "nothing here" is simply
// an empty vector, which {} also gives as the start value. This differs from Stars, where a
// missing list and an empty one are separate states. The purchasingList row uses it, in read group
// 7. Its length varies, so the rows after it in the record, starting with globalRank, have no
// fixed byte position and can be reached only by reading the list first.
struct IntList {
    using AccountType = std::vector<int>;
    using RecordType = std::vector<int>;
    using CloudType = std::vector<int>;
};

// The usual load rule: the stored value replaces the one in Account. The kind still applies, so a
// Date row marked Copy gets the current time when its text is not a date. The rows with another
// rule are lastgooglelogin, mapstars, adcount, adcount_fail and adcount_goout. The tag is an empty
// type with nothing to test at run time; code chooses by type, through an overload or a template
// specialisation. CONSTANT rows have no rule column, since there is no Account field to load into.
struct Copy {};
// Used by lastgooglelogin: if Account holds true and the stored profile holds false, Account still
// holds true after the load. The rule affects only the copy back into Account. The field is still
// part of the record in group 0, so its value has to be read, even though it is then dropped,
// before the reader can reach adcount after it. Removing the row because its loaded value is
// ignored would shift every later field and would also take the value out of the snapshot.
struct Keep {};
// Goes with the Stars kind on the mapstars row. The stored list is walked and handed over one star
// at a time, so an empty list makes no calls. Changing the row to Copy would assign the list in
// one go and skip Account::SetMapStarData, along with everything that method does for a star. The
// mapstars row comes after the level and star count rows, so an expansion that loads fields in row
// order has already handled those when the first star is passed on.
struct ReplayStars {};
// Carries the replacement number in the type, so each number makes a separate type: LoadAs<2> on
// adcount and LoadAs<3> on adcount_fail and adcount_goout. Code that handles the rule therefore
// has to be a template over the number. With 5 stored in adcount, Account gets 2 after a load;
// with 0 stored in adcount_fail, it gets 3. The rows that use it are Int rows, which fits the int
// parameter. The single argument matters too: a comma inside angle brackets would split the macro
// argument in two.
template <int Value>
struct LoadAs {
    // Lets code read the number from the tag type without making an object: LoadAs<3>::value is 3.
    // Being constexpr, it can also be used in constant expressions. The header already needs C++17
    // for std::optional, and from C++17 such a member is implicitly inline, so it needs no
    // separate definition even where it is bound to a reference.
    static constexpr int value = Value;
};

// A record row with this scope needs a SHARED entry in the cloud list, under the same record name
// and with the same kind, so adding, renaming or removing one means editing both lists. Position
// does not have to match: adcount_fail follows adcount directly in the cloud list but comes much
// later in the record. The isPlaying CONSTANT has this scope as well. The rows name these tags
// without their namespace, and macros expand as plain text, so the expanding code must add
// profile_field:: or bring the names into scope.
struct InCloud {};
// The rows marked this way are gdpr_agree, lobby_banner_click, RewardAD_Count and gdpr_agree_new,
// and none of them has an entry in the cloud list. A profile rebuilt from a snapshot alone
// therefore has no value for them. They are still ordinary record rows, with a read group and a
// load rule, and are copied into Account when the device record is loaded. Moving one to InCloud
// also means adding its SHARED entry, which puts a new key in the snapshot.
struct LocalOnly {};

// Values of the snapshot's own fields.
struct Zero {};
// Tags like this one fill the third column of CLOUD_ONLY and say where a value comes from when no
// record row supplies it. This one feeds nextRoulettetime, while Zero feeds missile2count to
// missile6count. Its kind is Ticks, so the snapshot holds the time as tick text. The value belongs
// to the day state and not to Account, so building a snapshot needs that state as well as the
// profile, and the device record alone cannot supply this key.
struct NextBonusTicks {};   // the day state's next free-bonus time, as ticks
// Feeds Attendancetime, the last key of the snapshot, in the same way and with the same Ticks
// kind. It is a separate tag because the two keys take different times from the day state, and the
// kind alone could not tell them apart. It is also separate from todayattendancebonustime, which
// is a record row held in Account as a BonusDate, with its own text form and its own fallback, so
// neither value can stand in for the other.
struct AttendanceTicks {};  // the day state's last attendance time, as ticks

}  // namespace profile_field

// clang-format off
#define QELVO_PROFILE_RECORD_FIELDS(FIELD, CONSTANT) \
    CONSTANT(isPlaying,                       Bool,         true,                               0, InCloud) \
    FIELD(level,                              ClearedStage, lastclearstage,                     {},                             0, Copy,       InCloud) \
    FIELD(starcounts,                         Int,          m_currentstarcount,                 {},                             0, Copy,       InCloud) \
    FIELD(allstarcounts,                      Int,          m_allstarcount,                     {},                             0, Copy,       InCloud) \
    FIELD(ballCounts,                         Int,          m_myplusballcount,                  {},                             0, Copy,       InCloud) \
    FIELD(itemCounts,                         Int,          m_mythunderballcount,               {},                             0, Copy,       InCloud) \
    FIELD(qelvoCounts,                        Int,          m_myqelvo,                          {},                             0, Copy,       InCloud) \
    FIELD(mapstars,                           Stars,        mapstars,                           {},                             0, ReplayStars,InCloud) \
    FIELD(deletelinecount,                    Int,          m_mydeletelinecount,                {},                             0, Copy,       InCloud) \
    FIELD(lineupcount,                        Int,          m_mylineupcount,                    {},                             0, Copy,       InCloud) \
    FIELD(moveballcount,                      Int,          m_mymoveballcount,                  {},                             0, Copy,       InCloud) \
    FIELD(adfreebuy,                          Bool,         m_adfreebuy,                        {},                             0, Copy,       InCloud) \
    FIELD(gamestart,                          Bool,         m_gamestart,                        {},                             0, Copy,       InCloud) \
    FIELD(lastgooglelogin,                    Bool,         m_lastgooglelogin,                  {},                             0, Keep,       InCloud) \
    FIELD(adcount,                            Int,          m_adcount,                          {},                             0, LoadAs<2>,  InCloud) \
    FIELD(startpackbuy,                       Bool,         m_startpackbuy,                     {},                             0, Copy,       InCloud) \
    FIELD(reviewcount,                        Int,          m_reviewcount,                      {},                             0, Copy,       InCloud) \
    FIELD(todayattendancebonus,               Bool,         m_todayattendancebonus,             {},                             0, Copy,       InCloud) \
    FIELD(firstAttendance,                    Bool,         m_firstAttendance,                  {},                             0, Copy,       InCloud) \
    FIELD(_100ballbestscore,                  Int,          _100ballbestscore,                  {},                             0, Copy,       InCloud) \
    FIELD(seereview,                          Bool,         m_seereview,                        {},                             0, Copy,       InCloud) \
    FIELD(classicbestscore,                   Int,          m_classicbestscore,                 {},                             0, Copy,       InCloud) \
    FIELD(notipush_on1,                       Bool,         m_notipush_on1,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on2,                       Bool,         m_notipush_on2,                     {},                             0, Copy,       InCloud) \
    FIELD(noti_1,                             Int,          m_noti_1,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_1_time,                        Date,         m_noti_1_time,                      {},                             0, Copy,       InCloud) \
    FIELD(noti_2,                             Int,          m_noti_2,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_2_time,                        Date,         m_noti_2_time,                      {},                             0, Copy,       InCloud) \
    FIELD(todayattendancebonustime,           BonusDate,    m_todayattendancebonustime,         {},                             0, Copy,       InCloud) \
    FIELD(use_millile_1,                      Int,          m_use_millile,                      1,                              0, Copy,       InCloud) \
    FIELD(shop_millile_1,                     Bool,         m_shop_millile_1,                   {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_2,                     Bool,         m_shop_millile_2,                   {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_3,                     Bool,         m_shop_millile_3,                   {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_4,                     Bool,         m_shop_millile_4,                   {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_5,                     Bool,         m_shop_millile_5,                   {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_11,                    Bool,         m_shop_millile_11,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_12,                    Bool,         m_shop_millile_12,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_13,                    Bool,         m_shop_millile_13,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_14,                    Bool,         m_shop_millile_14,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_15,                    Bool,         m_shop_millile_15,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_21,                    Bool,         m_shop_millile_21,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_22,                    Bool,         m_shop_millile_22,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_23,                    Bool,         m_shop_millile_23,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_24,                    Bool,         m_shop_millile_24,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_25,                    Bool,         m_shop_millile_25,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_31,                    Bool,         m_shop_millile_31,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_32,                    Bool,         m_shop_millile_32,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_33,                    Bool,         m_shop_millile_33,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_34,                    Bool,         m_shop_millile_34,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_35,                    Bool,         m_shop_millile_35,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_41,                    Bool,         m_shop_millile_41,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_42,                    Bool,         m_shop_millile_42,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_43,                    Bool,         m_shop_millile_43,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_44,                    Bool,         m_shop_millile_44,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_45,                    Bool,         m_shop_millile_45,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_51,                    Bool,         m_shop_millile_51,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_52,                    Bool,         m_shop_millile_52,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_53,                    Bool,         m_shop_millile_53,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_54,                    Bool,         m_shop_millile_54,                  {},                             0, Copy,       InCloud) \
    FIELD(shop_millile_55,                    Bool,         m_shop_millile_55,                  {},                             0, Copy,       InCloud) \
    FIELD(starcounts_mode,                    Int,          m_currentstarcount_mode,            {},                             0, Copy,       InCloud) \
    FIELD(adcount_fail,                       Int,          m_adcount_fail,                     {},                             0, LoadAs<3>,  InCloud) \
    FIELD(adcount_goout,                      Int,          m_adcount_goout,                    {},                             0, LoadAs<3>,  InCloud) \
    FIELD(lastlanguage,                       Text,         m_LastLanguage,                     {},                             0, Copy,       InCloud) \
    FIELD(language_device,                    Text,         m_Language_device,                  {},                             0, Copy,       InCloud) \
    FIELD(notipush_on3,                       Bool,         m_notipush_on3,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on4,                       Bool,         m_notipush_on4,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on5,                       Bool,         m_notipush_on5,                     {},                             0, Copy,       InCloud) \
    FIELD(noti_3,                             Int,          m_noti_3,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_3_time,                        Date,         m_noti_3_time,                      {},                             0, Copy,       InCloud) \
    FIELD(noti_4,                             Int,          m_noti_4,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_4_time,                        Date,         m_noti_4_time,                      {},                             0, Copy,       InCloud) \
    FIELD(noti_5,                             Int,          m_noti_5,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_5_time,                        Date,         m_noti_5_time,                      {},                             0, Copy,       InCloud) \
    FIELD(adcount_new,                        Int,          m_adcount_new,                      {},                             0, Copy,       InCloud) \
    FIELD(adcount_new_mode,                   Int,          m_adcount_new_mode,                 {},                             0, Copy,       InCloud) \
    FIELD(adcount_pretry,                     Int,          m_adcount_pretry,                   {},                             0, Copy,       InCloud) \
    FIELD(notipush_on6,                       Bool,         m_notipush_on6,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on7,                       Bool,         m_notipush_on7,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on8,                       Bool,         m_notipush_on8,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on9,                       Bool,         m_notipush_on9,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on10,                      Bool,         m_notipush_on10,                    {},                             0, Copy,       InCloud) \
    FIELD(noti_6,                             Int,          m_noti_6,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_6_time,                        Date,         m_noti_6_time,                      {},                             0, Copy,       InCloud) \
    FIELD(noti_7,                             Int,          m_noti_7,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_7_time,                        Date,         m_noti_7_time,                      {},                             0, Copy,       InCloud) \
    FIELD(noti_8,                             Int,          m_noti_8,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_8_time,                        Date,         m_noti_8_time,                      {},                             0, Copy,       InCloud) \
    FIELD(noti_9,                             Int,          m_noti_9,                           {},                             0, Copy,       InCloud) \
    FIELD(noti_9_time,                        Date,         m_noti_9_time,                      {},                             0, Copy,       InCloud) \
    FIELD(noti_10,                            Int,          m_noti_10,                          {},                             0, Copy,       InCloud) \
    FIELD(noti_10_time,                       Date,         m_noti_10_time,                     {},                             0, Copy,       InCloud) \
    FIELD(notipush_on11,                      Bool,         m_notipush_on11,                    {},                             0, Copy,       InCloud) \
    FIELD(notipush_on12,                      Bool,         m_notipush_on12,                    {},                             0, Copy,       InCloud) \
    FIELD(notipush_on13,                      Bool,         m_notipush_on13,                    {},                             0, Copy,       InCloud) \
    FIELD(noti_11,                            Int,          m_noti_11,                          {},                             0, Copy,       InCloud) \
    FIELD(noti_11_time,                       Date,         m_noti_11_time,                     {},                             0, Copy,       InCloud) \
    FIELD(noti_12,                            Int,          m_noti_12,                          {},                             0, Copy,       InCloud) \
    FIELD(noti_12_time,                       Date,         m_noti_12_time,                     {},                             0, Copy,       InCloud) \
    FIELD(noti_13,                            Int,          m_noti_13,                          {},                             0, Copy,       InCloud) \
    FIELD(noti_13_time,                       Date,         m_noti_13_time,                     {},                             0, Copy,       InCloud) \
    FIELD(userid,                             Text,         m_userid,                           {},                             1, Copy,       InCloud) \
    FIELD(state_brickpass_possible,           Bool,         m_state_brickpass_possible,         true,                           2, Copy,       InCloud) \
    FIELD(gdpr_agree,                         Bool,         m_gdpr_agree,                       {},                             3, Copy,       LocalOnly) \
    FIELD(lobby_banner_click,                 Int,          m_lobby_banner_click,               {},                             4, Copy,       LocalOnly) \
    FIELD(Achievement_Daily_AllClear_Success, Bool,         Achievement_Daily_AllClear_Success, {},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_AllClear_Count,   Int,          Achievement_Daily_AllClear_Count,   {},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_AllClear_Reward,  Bool,         Achievement_Daily_AllClear_Reward,  {},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_StageStart_Success,Bool,         Achievement_Daily_StageStart_Success,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_StageStart_Count, Int,          Achievement_Daily_StageStart_Count, {},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_StageStart_Reward,Bool,         Achievement_Daily_StageStart_Reward,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_ClassicStart_Success,Bool,         Achievement_Daily_ClassicStart_Success,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_ClassicStart_Count,Int,          Achievement_Daily_ClassicStart_Count,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_ClassicStart_Reward,Bool,         Achievement_Daily_ClassicStart_Reward,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_Ball100Start_Success,Bool,         Achievement_Daily_Ball100Start_Success,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_Ball100Start_Count,Int,          Achievement_Daily_Ball100Start_Count,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_Ball100Start_Reward,Bool,         Achievement_Daily_Ball100Start_Reward,{},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_WatchAD_Success,  Bool,         Achievement_Daily_WatchAD_Success,  {},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_WatchAD_Count,    Int,          Achievement_Daily_WatchAD_Count,    {},                             5, Copy,       InCloud) \
    FIELD(Achievement_Daily_WatchAD_Reward,   Bool,         Achievement_Daily_WatchAD_Reward,   {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageClear_Success,     Bool,         Achievement_StageClear_Success,     {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageClear_Index,       Int,          Achievement_StageClear_Index,       {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageClear_Count,       Int,          Achievement_StageClear_Count,       {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageClear_Reward,      Bool,         Achievement_StageClear_Reward,      {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageFail_Success,      Bool,         Achievement_StageFail_Success,      {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageFail_Index,        Int,          Achievement_StageFail_Index,        {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageFail_Count,        Int,          Achievement_StageFail_Count,        {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageFail_Reward,       Bool,         Achievement_StageFail_Reward,       {},                             5, Copy,       InCloud) \
    FIELD(Achievement_CollectStar_Success,    Bool,         Achievement_CollectStar_Success,    {},                             5, Copy,       InCloud) \
    FIELD(Achievement_CollectStar_Index,      Int,          Achievement_CollectStar_Index,      {},                             5, Copy,       InCloud) \
    FIELD(Achievement_CollectStar_Count,      Int,          Achievement_CollectStar_Count,      {},                             5, Copy,       InCloud) \
    FIELD(Achievement_CollectStar_Reward,     Bool,         Achievement_CollectStar_Reward,     {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageContinue_Success,  Bool,         Achievement_StageContinue_Success,  {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageContinue_Index,    Int,          Achievement_StageContinue_Index,    {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageContinue_Count,    Int,          Achievement_StageContinue_Count,    {},                             5, Copy,       InCloud) \
    FIELD(Achievement_StageContinue_Reward,   Bool,         Achievement_StageContinue_Reward,   {},                             5, Copy,       InCloud) \
    FIELD(Achievement_UseItem_Success,        Bool,         Achievement_UseItem_Success,        {},                             5, Copy,       InCloud) \
    FIELD(Achievement_UseItem_Index,          Int,          Achievement_UseItem_Index,          {},                             5, Copy,       InCloud) \
    FIELD(Achievement_UseItem_Count,          Int,          Achievement_UseItem_Count,          {},                             5, Copy,       InCloud) \
    FIELD(Achievement_UseItem_Reward,         Bool,         Achievement_UseItem_Reward,         {},                             5, Copy,       InCloud) \
    FIELD(rankingnickname,                    Text,         RankingNickname,                    {},                             5, Copy,       InCloud) \
    FIELD(rankflag,                           Int,          RankingFlag,                        {},                             5, Copy,       InCloud) \
    FIELD(RankingNicknameTime,                Ticks,        RankingNicknameTime,                DateTime::Calendar(1900, 1, 1), 5, Copy,       InCloud) \
    FIELD(RewardAD_Count,                     Int,          RewardAD_Count,                     {},                             6, Copy,       LocalOnly) \
    FIELD(useRewardCounter,                   Int,          useRewardCounter,                   {},                             7, Copy,       InCloud) \
    FIELD(useThunderCounter,                  Int,          useThunderCounter,                  {},                             7, Copy,       InCloud) \
    FIELD(useBallCounter,                     Int,          useBallCounter,                     {},                             7, Copy,       InCloud) \
    FIELD(useBallADCounter,                   Int,          useBallADCounter,                   {},                             7, Copy,       InCloud) \
    FIELD(useReturnCounter,                   Int,          useReturnCounter,                   {},                             7, Copy,       InCloud) \
    FIELD(purchasingList,                     IntList,      purchasingList,                     {},                             7, Copy,       InCloud) \
    FIELD(globalRank,                         Int,          globalRank,                         {},                             7, Copy,       InCloud) \
    FIELD(countryRank,                        Int,          countryRank,                        {},                             7, Copy,       InCloud) \
    FIELD(currentFlag,                        Int,          currentFlag,                        {},                             7, Copy,       InCloud) \
    FIELD(gdpr_agree_new,                     Bool,         m_gdpr_agree_new,                   {},                             8, Copy,       LocalOnly) \
    FIELD(playtime,                           Float,        m_playtime,                         {},                             9, Copy,       InCloud)

// clang-format on

// The cloud snapshot's fields in the order of its JSON keys. SHARED names a record field (same kind);
// CLOUD_ONLY(name, kind, value) is a field of the snapshot alone. Every InCloud record field must
// appear exactly once (checked when the snapshot code is compiled).
// clang-format off
#define QELVO_PROFILE_CLOUD_FIELDS(SHARED, CLOUD_ONLY) \
    SHARED(isPlaying,                          Bool) \
    SHARED(level,                              ClearedStage) \
    SHARED(starcounts,                         Int) \
    SHARED(allstarcounts,                      Int) \
    SHARED(ballCounts,                         Int) \
    SHARED(itemCounts,                         Int) \
    SHARED(qelvoCounts,                        Int) \
    SHARED(mapstars,                           Stars) \
    SHARED(deletelinecount,                    Int) \
    SHARED(lineupcount,                        Int) \
    SHARED(moveballcount,                      Int) \
    SHARED(adfreebuy,                          Bool) \
    SHARED(gamestart,                          Bool) \
    SHARED(lastgooglelogin,                    Bool) \
    SHARED(adcount,                            Int) \
    SHARED(adcount_fail,                       Int) \
    SHARED(adcount_goout,                      Int) \
    SHARED(startpackbuy,                       Bool) \
    SHARED(reviewcount,                        Int) \
    CLOUD_ONLY(missile2count,                  Int,          Zero) \
    CLOUD_ONLY(missile3count,                  Int,          Zero) \
    CLOUD_ONLY(missile4count,                  Int,          Zero) \
    CLOUD_ONLY(missile5count,                  Int,          Zero) \
    CLOUD_ONLY(missile6count,                  Int,          Zero) \
    SHARED(todayattendancebonus,               Bool) \
    SHARED(firstAttendance,                    Bool) \
    SHARED(_100ballbestscore,                  Int) \
    SHARED(seereview,                          Bool) \
    SHARED(classicbestscore,                   Int) \
    SHARED(notipush_on1,                       Bool) \
    SHARED(notipush_on2,                       Bool) \
    SHARED(noti_1,                             Int) \
    SHARED(noti_1_time,                        Date) \
    SHARED(noti_2,                             Int) \
    SHARED(noti_2_time,                        Date) \
    SHARED(todayattendancebonustime,           BonusDate) \
    SHARED(use_millile_1,                      Int) \
    SHARED(shop_millile_1,                     Bool) \
    SHARED(shop_millile_2,                     Bool) \
    SHARED(shop_millile_3,                     Bool) \
    SHARED(shop_millile_4,                     Bool) \
    SHARED(shop_millile_5,                     Bool) \
    SHARED(shop_millile_11,                    Bool) \
    SHARED(shop_millile_12,                    Bool) \
    SHARED(shop_millile_13,                    Bool) \
    SHARED(shop_millile_14,                    Bool) \
    SHARED(shop_millile_15,                    Bool) \
    SHARED(shop_millile_21,                    Bool) \
    SHARED(shop_millile_22,                    Bool) \
    SHARED(shop_millile_23,                    Bool) \
    SHARED(shop_millile_24,                    Bool) \
    SHARED(shop_millile_25,                    Bool) \
    SHARED(shop_millile_31,                    Bool) \
    SHARED(shop_millile_32,                    Bool) \
    SHARED(shop_millile_33,                    Bool) \
    SHARED(shop_millile_34,                    Bool) \
    SHARED(shop_millile_35,                    Bool) \
    SHARED(shop_millile_41,                    Bool) \
    SHARED(shop_millile_42,                    Bool) \
    SHARED(shop_millile_43,                    Bool) \
    SHARED(shop_millile_44,                    Bool) \
    SHARED(shop_millile_45,                    Bool) \
    SHARED(shop_millile_51,                    Bool) \
    SHARED(shop_millile_52,                    Bool) \
    SHARED(shop_millile_53,                    Bool) \
    SHARED(shop_millile_54,                    Bool) \
    SHARED(shop_millile_55,                    Bool) \
    SHARED(starcounts_mode,                    Int) \
    SHARED(lastlanguage,                       Text) \
    SHARED(language_device,                    Text) \
    SHARED(notipush_on3,                       Bool) \
    SHARED(notipush_on4,                       Bool) \
    SHARED(notipush_on5,                       Bool) \
    SHARED(noti_3,                             Int) \
    SHARED(noti_3_time,                        Date) \
    SHARED(noti_4,                             Int) \
    SHARED(noti_4_time,                        Date) \
    SHARED(noti_5,                             Int) \
    SHARED(noti_5_time,                        Date) \
    SHARED(adcount_new,                        Int) \
    SHARED(adcount_new_mode,                   Int) \
    SHARED(adcount_pretry,                     Int) \
    SHARED(notipush_on6,                       Bool) \
    SHARED(notipush_on7,                       Bool) \
    SHARED(notipush_on8,                       Bool) \
    SHARED(notipush_on9,                       Bool) \
    SHARED(notipush_on10,                      Bool) \
    SHARED(noti_6,                             Int) \
    SHARED(noti_6_time,                        Date) \
    SHARED(noti_7,                             Int) \
    SHARED(noti_7_time,                        Date) \
    SHARED(noti_8,                             Int) \
    SHARED(noti_8_time,                        Date) \
    SHARED(noti_9,                             Int) \
    SHARED(noti_9_time,                        Date) \
    SHARED(noti_10,                            Int) \
    SHARED(noti_10_time,                       Date) \
    SHARED(notipush_on11,                      Bool) \
    SHARED(notipush_on12,                      Bool) \
    SHARED(notipush_on13,                      Bool) \
    SHARED(noti_11,                            Int) \
    SHARED(noti_11_time,                       Date) \
    SHARED(noti_12,                            Int) \
    SHARED(noti_12_time,                       Date) \
    SHARED(noti_13,                            Int) \
    SHARED(noti_13_time,                       Date) \
    SHARED(Achievement_Daily_AllClear_Success, Bool) \
    SHARED(Achievement_Daily_AllClear_Count,   Int) \
    SHARED(Achievement_Daily_AllClear_Reward,  Bool) \
    SHARED(Achievement_Daily_StageStart_Success,Bool) \
    SHARED(Achievement_Daily_StageStart_Count, Int) \
    SHARED(Achievement_Daily_StageStart_Reward,Bool) \
    SHARED(Achievement_Daily_ClassicStart_Success,Bool) \
    SHARED(Achievement_Daily_ClassicStart_Count,Int) \
    SHARED(Achievement_Daily_ClassicStart_Reward,Bool) \
    SHARED(Achievement_Daily_Ball100Start_Success,Bool) \
    SHARED(Achievement_Daily_Ball100Start_Count,Int) \
    SHARED(Achievement_Daily_Ball100Start_Reward,Bool) \
    SHARED(Achievement_Daily_WatchAD_Success,  Bool) \
    SHARED(Achievement_Daily_WatchAD_Count,    Int) \
    SHARED(Achievement_Daily_WatchAD_Reward,   Bool) \
    SHARED(Achievement_StageClear_Success,     Bool) \
    SHARED(Achievement_StageClear_Index,       Int) \
    SHARED(Achievement_StageClear_Count,       Int) \
    SHARED(Achievement_StageClear_Reward,      Bool) \
    SHARED(Achievement_StageFail_Success,      Bool) \
    SHARED(Achievement_StageFail_Index,        Int) \
    SHARED(Achievement_StageFail_Count,        Int) \
    SHARED(Achievement_StageFail_Reward,       Bool) \
    SHARED(Achievement_CollectStar_Success,    Bool) \
    SHARED(Achievement_CollectStar_Index,      Int) \
    SHARED(Achievement_CollectStar_Count,      Int) \
    SHARED(Achievement_CollectStar_Reward,     Bool) \
    SHARED(Achievement_StageContinue_Success,  Bool) \
    SHARED(Achievement_StageContinue_Index,    Int) \
    SHARED(Achievement_StageContinue_Count,    Int) \
    SHARED(Achievement_StageContinue_Reward,   Bool) \
    SHARED(Achievement_UseItem_Success,        Bool) \
    SHARED(Achievement_UseItem_Index,          Int) \
    SHARED(Achievement_UseItem_Count,          Int) \
    SHARED(Achievement_UseItem_Reward,         Bool) \
    SHARED(rankingnickname,                    Text) \
    SHARED(rankflag,                           Int) \
    SHARED(RankingNicknameTime,                Ticks) \
    SHARED(useRewardCounter,                   Int) \
    SHARED(useThunderCounter,                  Int) \
    SHARED(useBallCounter,                     Int) \
    SHARED(useReturnCounter,                   Int) \
    SHARED(purchasingList,                     IntList) \
    SHARED(useBallADCounter,                   Int) \
    SHARED(globalRank,                         Int) \
    SHARED(countryRank,                        Int) \
    SHARED(currentFlag,                        Int) \
    CLOUD_ONLY(nextRoulettetime,               Ticks,        NextBonusTicks) \
    SHARED(state_brickpass_possible,           Bool) \
    SHARED(userid,                             Text) \
    SHARED(playtime,                           Float) \
    CLOUD_ONLY(Attendancetime,                 Ticks,        AttendanceTicks)

// clang-format on
