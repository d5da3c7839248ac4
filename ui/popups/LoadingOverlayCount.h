#pragma once
// LoadingOverlayCount: how many loading overlays are open, of both kinds together. The profile's
// m_isloadpanelon, which the lobby and the game scene read to leave the back key alone, is raised
// while any overlay is open: closing one of two open overlays leaves it raised.

#include "core/Singleton.h"

class LoadingOverlayCount : public Singleton<LoadingOverlayCount> {
public:
    void OnCreate() override;

    void OverlayOpened();
    // An unmatched close is logged and ignored: the count never drops below 0.
    void OverlayClosed();
    int Count() const { return count; }

private:
    void Publish() const;

    int count = 0;
};
