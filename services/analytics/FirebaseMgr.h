#pragma once
// FirebaseMgr: the game's analytics and crash reports, kept across scene loads. Events are dropped
// until the service has started and whenever analytics is switched off (`isused`).

#include <string_view>

#include "core/Singleton.h"

class FirebaseMgr : public Singleton<FirebaseMgr> {
public:
    void OnCreate() override;

    // An event with no parameter.
    void FirebaseLog(std::string_view value);
    // Stage and shop events with their one text parameter; stage numbers come as four digits ("0012").
    void FireBaseLog_StageStart(std::string_view stagenum);
    void FireBaseLog_StageStart_Lobby(std::string_view stagenum);
    void FireBaseLog_StageStart_Stop(std::string_view stagenum);
    void FireBaseLog_StageStart_Next(std::string_view stagenum);
    void FireBaseLog_StageStart_Fail(std::string_view stagenum);
    void FireBaseLog_StageCancel_Stop(std::string_view stagenum);
    void FireBaseLog_StageCancel_Clear(std::string_view stagenum);
    void FireBaseLog_StageCancel_Fail(std::string_view stagenum);
    void FireBaseLog_StageContinue(std::string_view stagenum, std::string_view count);
    void FireBaseLog_StageClear(std::string_view stagenum);
    void FireBaseLog_StageFail(std::string_view stagenum);
    void FireBaseLog_ShopContent(std::string_view item);

    // Hands the player's consent choice to analytics.
    void SetConsent();
    bool IsLoadEnd() const { return m_loadend; }
    void Initialize();

    bool isused = true;

private:
    bool m_loadend = false;
};
