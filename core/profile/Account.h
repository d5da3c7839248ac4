#pragma once
// The player's profile and the run's shared state: progress and stars, wallet and boosters,
// purchases and ball skins, ad pacing and rewarded-ad spots, consent, attendance, missions,
// reminders, ranking identity and mailbox, language and layout. Every part of the game reads and
// writes its fields directly. It stores nothing by itself (apart from IsOnPrivacy): whoever
// changes a kept field calls SaveDataUtility::Save or Account::SaveGoogleData right after.
// The kept fields come from the table in AccountFields.h.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/AccountFields.h"
#include "core/profile/AccountLinks.h"
#include "core/time/DateTime.h"
#include "core/tables/MissionSource.h"
#include "core/Singleton.h"
#include "core/stages/StageMapCache.h"
#include "core/ranking/RankDataInfo2.h"
#include "core/profile/StageStar.h"

class Save_Stage;

class ResponseInputData_v62;
struct RankListAnswer;
class ResponseReflashRankData_v62;
class ResponseCheckServerVersion_v62;
enum class Server_ConnectType : int;
struct SaveData;
struct SaveData_Cloud;

enum class AchievementDailyType : int {
    None = 0,
    StageStart = 1,
    ClassicStart = 2,
    Ball100Start = 4,
    WatchAD = 8,
    DailyAllClear = 16,
};

enum class AchievementType : int {
    None = 0,
    StageClear = 1,
    StageFail = 2,
    CollectStar = 4,
    StageContinue = 8,
    UseItem = 16,
};

// Where the run's profile came from. Until a load has decided it, the profile is not stored: a save
// then would write the constructor's values over the player's record and cloud snapshot.
enum class ProfileSource : int {
    NotLoaded = 0,
    Record = 1,    // the device record "SaveData"
    Snapshot = 2,  // the cloud snapshot
    FirstRun = 3,  // nothing stored (or only a damaged record, set aside): a new profile
};

enum class ReStorePurchaseState : int { None = 0, Success = 1, Nothing = 2 };
enum class ReStorePurchaseCheckState : int { None = 0, Start = 1, End = 2 };

class Account : public Singleton<Account> {
public:
    Account();
    ~Account();
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    // The run's profile: the one made last that is still alive (the app makes exactly one).
    static Account* Current();

    // The profile lives for the whole run.
    void OnCreate() override;

    static constexpr int max_stage = 12000;
    static constexpr int max_stage_scroll = 12000;
    static constexpr int reward_star = 15;
    static constexpr int reward_star_mode = 30;
    static constexpr int m_lobby_banner_Max_click = 5;
    static constexpr float m_GDPR_delayTime = 0.8f;
    static constexpr std::string_view Rank_Num1 = "[734b31]";
    static constexpr std::string_view Rank_Num2 = "[a57d43]";
    static constexpr std::string_view Rank_Num3 = "[a57d43]";
    static constexpr std::string_view Rank_Num_Over4 = "[b89d5c]";
    static constexpr std::string_view Rank_NickName = "[a9713a]";

    // ---- Kept fields: one per row of the profile table ----
#define QELVO_ACCOUNT_FIELD(record, Kind, member, start, group, load, scope) \
    profile_field::Kind::AccountType member = start;
#define QELVO_ACCOUNT_CONSTANT(record, Kind, value, group, scope)
    QELVO_PROFILE_RECORD_FIELDS(QELVO_ACCOUNT_FIELD, QELVO_ACCOUNT_CONSTANT)
#undef QELVO_ACCOUNT_FIELD
#undef QELVO_ACCOUNT_CONSTANT

    // ---- Memory-only fields ----
    // Stage maps read so far (bottom row first) and their rows per section, by stage id.
    std::optional<std::map<std::string, std::shared_ptr<std::vector<StateIn>>>> m_stagedic;
    std::optional<std::map<std::string, int>> m_stageline;

    int select_stagenum = 0;
    int _gamemode = 0;
    bool m_ingame_create9 = false;
    bool m_gameplay_replay = false;

    bool m_shopbuyqelvo = false;
    bool m_clear_reflash_carat = false;

    bool m_purchase_again_success = false;
    int m_purchase_again_success_num = 0;
    ReStorePurchaseState IOS_ReStorePurchaseState = ReStorePurchaseState::None;
    ReStorePurchaseCheckState IOS_ReStorePurchaseState_check = ReStorePurchaseCheckState::None;

    bool DisableAds = false;
    bool m_ad_ShowInterstitial_ison = false;
    bool m_ad_ShowFullScreenAd_ison = false;
    bool m_shop_ison = false;
    bool m_resultviewad_30 = false;
    bool m_clear_video = false;

    // Rewarded-ad spots 1..10: the ad manager raises the asking spot's flag when the ad pays.
    bool m_videoview_title = false;
    bool m_videoview_clear = false;
    bool m_videoview_result = false;
    bool m_videoview_game = false;
    bool m_videoview_attendance = false;
    bool m_videoview_rewardobj = false;
    bool m_videoview_game_startball = false;
    bool m_videoview_rewardbridge = false;
    bool m_videoviewmore_achievement = false;
    bool m_videoview_startstagecontinue = false;
    bool m_videoviewmore_title = false;
    bool m_videoviewmore_clear = false;
    bool m_videoview_result_Rewardedinterstitial = false;
    bool m_videoview_load = false;

    bool m_firebase_loadgdpr_write = false;
    bool m_firebase_loadstageend_write = false;

    bool _ReviewOn = false;

    bool RankBlock = false;
    bool RankBlock2 = false;
    int Connected_Server = 0;
    Server_ConnectType m_Server_ConnectType{};
    bool isSendRankingList = false;
    bool isCreateNickName = false;
    int m_manual_sendreflashserver = 0;
    bool Rank_SandIsEnd = false;

    // Ranking mailbox: an answered flag and the last answer (none before the first) of each request.
    bool m_Receive_SendServer_CreateNickname = false;
    std::shared_ptr<ResponseInputData_v62> m_Receive_SendServer_CreateNickname_Data;
    bool m_Receive_SendServer_RequestRankList = false;
    std::shared_ptr<RankListAnswer> m_Receive_SendServer_RequestRankList_Data;
    bool m_Receive_SendServer_RequestReflashRankList = false;
    std::shared_ptr<ResponseReflashRankData_v62> m_Receive_SendServer_RequestReflashRankList_Data;
    bool m_Receive_SendServer_CheckServerVersion = false;
    std::shared_ptr<ResponseCheckServerVersion_v62> m_Receive_SendServer_CheckServerVersion_Data;
    bool m_Receive_First_ConnectServer = false;
    bool m_Receive_ConnectServer = false;
    float m_SendServer_ConnectServertime = 0.0f;
    float m_SendServer_CreateNicknametime = 0.0f;
    float m_SendServer_CheckServerVersiontime = 0.0f;
    std::string m_SendServer_TempNickname;
    std::vector<RankDataInfo2> m_Receive_SendServer_RequestRankList_Data_changeList;
    std::vector<RankDataInfo2> m_Receive_SendServer_RequestRankList_Data_changeList_Conutry;
    std::vector<std::string> Filter_KO;
    std::vector<std::string> Filter_US;
    std::vector<std::string> Filter_JA;

    std::string DeviceLanguage;
    std::string score_label_stage_key;
    std::string score_label_score_key;
    std::string score_label_maxscore_key;
    std::string score_label_level_key;
    std::string score_label_goversave_key;
    std::string score_label_carat_key;
    float m_safearea_changescale = 1.0f;
    float m_safearea_ingamemove = 0.0f;
    float _StreamBG_Accel = 1.0f;

    ProfileSource profileSource = ProfileSource::NotLoaded;

    bool m_TrygoogleloginEnd = false;
    bool isGoogleLoad = false;
    bool isLoadDelay = false;
    bool m_isloadpanelon = false;
    bool m_IsPCPlay = false;
    bool m_playtime_checkstart = false;
    bool m_datais_created = false;
    bool m_datais_created2 = false;
    bool m_datais_created3 = false;
    bool m_datais_created4 = false;
    bool m_loadstage_success = false;
    std::shared_ptr<Save_Stage> m_loadstage_data;

    // The neighbours the operations use (mission table, analytics, language, day state).
    AccountLinks links;

    // ---- Properties ----
    const std::string& UserID() const { return m_userid; }
    void UserID(std::string value) { m_userid = std::move(value); }
    int Select_StageNum() const { return select_stagenum; }
    void Select_StageNum(int value) { select_stagenum = value; }
    // A negative stage number reads as 0, and 0 is stored back.
    int Last_ClearStageNum();
    void Last_ClearStageNum(int value) { lastclearstage = value; }
    int CurrentStarCount() const { return m_currentstarcount; }
    void CurrentStarCount(int value) { m_currentstarcount = value; }
    int CurrentStarCount_Mode() const { return m_currentstarcount_mode; }
    void CurrentStarCount_Mode(int value) { m_currentstarcount_mode = value; }
    int AllStarCount() const { return m_allstarcount; }
    void AllStarCount(int value) { m_allstarcount = value; }
    int ThunderBallCount() const { return m_mythunderballcount; }
    void ThunderBallCount(int value) { m_mythunderballcount = value; }
    int PlusBallCount() const { return m_myplusballcount; }
    void PlusBallCount(int value) { m_myplusballcount = value; }
    int DeleteLineCount() const { return m_mydeletelinecount; }
    void DeleteLineCount(int value) { m_mydeletelinecount = value; }
    int LineupCount() const { return m_mylineupcount; }
    void LineupCount(int value) { m_mylineupcount = value; }
    int MoveBallCount() const { return m_mymoveballcount; }
    void MoveBallCount(int value) { m_mymoveballcount = value; }
    bool ADFREEBUY() const { return m_adfreebuy; }
    void ADFREEBUY(bool value) { m_adfreebuy = value; }
    bool StartPackBUY() const { return m_startpackbuy; }
    void StartPackBUY(bool value) { m_startpackbuy = value; }
    bool TodayAttendanceBonus() const { return m_todayattendancebonus; }
    void TodayAttendanceBonus(bool value) { m_todayattendancebonus = value; }
    DateTime TodayAttendanceBonusTime() const { return m_todayattendancebonustime; }
    void TodayAttendanceBonusTime(DateTime value) { m_todayattendancebonustime = value; }
    int ReviewCount() const { return m_reviewcount; }
    void ReviewCount(int value) { m_reviewcount = value; }
    bool SeeReview() const { return m_seereview; }
    void SeeReview(bool value) { m_seereview = value; }
    int _100BallBestScore() const { return _100ballbestscore; }
    void _100BallBestScore(int value) { _100ballbestscore = value; }
    int ClassicBestScore() const { return m_classicbestscore; }
    void ClassicBestScore(int value) { m_classicbestscore = value; }
    int MyQelvo() const { return m_myqelvo; }
    void MyQelvo(int value) { m_myqelvo = value; }
    int GameMode() const { return _gamemode; }
    void GameMode(int value) { _gamemode = value; }
    void setMyQelvo(int value) { m_myqelvo = value; }
    void setThunderBallCount(int value) { m_mythunderballcount = value; }
    void setPlusBallCount(int value) { m_myplusballcount = value; }
    // The preference "IsOnPrivacy" itself (0 when never stored).
    int IsOnPrivacy() const;
    void IsOnPrivacy(int value);

    static int GetMaxState() { return max_stage; }
    static int GetMaxStage_Scroll() { return max_stage_scroll; }
    static int GetRewardStart() { return reward_star; }
    static int GetRewardStart_Mode() { return reward_star_mode; }

    // The first entry of that stage, or nullptr (also while mapstars is none). Changes through the
    // pointer change the profile's entry.
    StageStar* GetMapStarData(int stagenum);

    // The stage maps of this run (stage id "1".."12000" or "ball100_1".."ball100_10"), read from the
    // packed stage files "map_9/<id>" or "map_11/<id>" (by m_ingame_create9) at most once per run.
    StageReadOutcome ReadFile(const std::string& mapid);
    const std::vector<StateIn>* GetMap(const std::string& mapid) const;
    int GetMap_LineCount(const std::string& mapid) const;
    std::optional<std::vector<StageStar>>& GetMapStarDataAll() { return mapstars; }

    // ---- Operations ----
    // Raises a stage's stars (never lowers them) and keeps the star totals in step; with
    // `_setachievemt` it counts the CollectStar mission, which saves.
    void SetMapStarData(StageStar data, bool _setachievemt);
    void UpdateAchievement(bool isdaily, AchievementDailyType _updatetype_daily, AchievementType _updatetype);
    void RewardAchievement(bool isdaily, AchievementDailyType _updatetype_daily, AchievementType _updatetype);
    bool Achievement_Tab1_Value_Change() const;
    bool Achievement_Tab2_Value_Change() const;
    void IncreaseCoin(int coin);
    // The argument is the package kind: 0 normal, 1 special, 2 the one-time limited package.
    void IncreasePackage(int coin);
    std::string GetProductName(int _productcode) const;
    void Set_LocalLize();
    // The local record, then the cloud snapshot to the installed CloudSave; the snapshot stays
    // local while the saved game is unverified (CloudSnapshotGuard).
    void SaveGoogleData();

    // Ranking data (country flag from the locale, list answer into rows, nickname word filters).
    void CheckFlagLanguage();
    // The rows of each block the answer holds, and the player's ranks and flag where the answer
    // holds the player's own row; no answer (or no such block or row) leaves the saved values.
    void Change_RequestRankList_Data();
    void GetFilterList();

    // ---- Start-up load ----
    // The device path of the profile load, once per run: a whole record "SaveData" is copied in
    // (ApplyRecord); without one the profile stays as made and counts as a first run, and the cloud
    // counts as unverified (this load never looked into the saved game). A damaged record is kept
    // aside under "SaveData_Damaged" first; when that fails the profile stays NotLoaded, so that
    // nothing in this run can write over the damaged bytes. Raises isLoadDelay.
    ProfileSource LoadStoredProfile(DateTime now);
    // False, with a log line naming `writer`, while no load has decided where the profile came from.
    bool MayStoreProfile(std::string_view writer) const;

    // ---- The profile's sources (start-up load) ----
    // Each sets profileSource. `now` is the device time that stands in for a date that does not
    // read. The caller still reschedules the reminders (they are a service's).
    // A stored record; the ad counters start the run at 2, 3 and 3 whatever it holds.
    void ApplyRecord(const SaveData& record, DateTime now);
    // A cloud snapshot; a rankflag of 0 is looked up from the device language, and the snapshot's
    // attendance time counts as an attendance (links.setAttendance).
    void ApplySnapshot(const SaveData_Cloud& snapshot, DateTime now);
    // The first-run values: carats and boosters 0, ball skin 2 owned and in use, ad counters 2 and
    // 3, missions at their first rows, reminder times now and the attendance bonus a day before,
    // the flag of the device language, an attendance now, and m_firstAttendance set. The stars,
    // the cleared stage, the languages, the nickname time and the device's consent are left.
    void ApplyFirstRun(DateTime now);

private:
    // Missions of index 0 start at their first rows; a mission left done and paid at a row after
    // which the mission table grew moves on to the new row.
    void ApplyMissionIndexRules();
    void Save();
    void LogEvent(std::string_view name) const;
    std::optional<AchievementRow> FindRow(int index) const;
};
