#include "services/analytics/FirebaseMgr.h"

#include "platform/log/Log.h"

namespace {
void NotBuilt() { logging::WriteOnce(logging::Level::Info, "FirebaseMgr: no analytics service is built in yet; events are dropped"); }
}  // namespace

void FirebaseMgr::OnCreate() { engine::KeepAcrossScenes(GetObject()); }
void FirebaseMgr::FirebaseLog(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageStart(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageStart_Lobby(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageStart_Stop(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageStart_Next(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageStart_Fail(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageCancel_Stop(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageCancel_Clear(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageCancel_Fail(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageContinue(std::string_view, std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageClear(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_StageFail(std::string_view) { NotBuilt(); }
void FirebaseMgr::FireBaseLog_ShopContent(std::string_view) { NotBuilt(); }
void FirebaseMgr::SetConsent() { NotBuilt(); }
void FirebaseMgr::Initialize() { NotBuilt(); }
