#pragma once
// LoadingPanel ("Prefab/UI/loading"): the overlay shown while its opener waits for a purchase, a
// network answer or a cloud transfer, and closed by that opener. It never opens itself, the back
// key leaves it alone, and while it is open the profile's m_isloadpanelon is raised (through the
// overlay count, shared with LoadingVer2Panel). Its close runs its fade back.

#include "ui/framework/Panel.h"

class LoadingPanel : public Panel {
public:
    static constexpr std::string_view kTemplate = "loading";

    void OnBegin() override {}
    bool Open() override;
    bool Close() override;
};
