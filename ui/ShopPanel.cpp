#include "ui/ShopPanel.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"

ShopPanel* ShopPanel::Create(engine::Object& parent) {
    return engine::CreateObject(std::string(kName), &parent)->AddComponent<ShopPanel>();
}

void ShopPanel::Open(int togglevalue) {
    logging::WriteOnce(logging::Level::Info, "ShopPanel.Open: the shop's tabs and products are not built yet");
    openTab = togglevalue;
}
