#include "services/upkeep/ServiceUpkeep.h"

#include "platform/log/Log.h"

namespace {
void NotBuilt() { logging::WriteOnce(logging::Level::Info, "ServiceUpkeep: the frame upkeep is not built in yet"); }
}  // namespace

void ServiceUpkeep::OnFrame() { NotBuilt(); }
void ServiceUpkeep::ResetDaily() { NotBuilt(); }
void ServiceUpkeep::LoadData_purchase() { NotBuilt(); }
void ServiceUpkeep::LoadData_stage() { NotBuilt(); }
void ServiceUpkeep::start_CsNameCreate() { NotBuilt(); }
