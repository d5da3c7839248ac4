/*
 * Counts the overlay only when the base open or close succeeds, so the two calls stay paired.
 */
#include "ui/popups/LoadingPanel.h"

#include "ui/popups/LoadingOverlayCount.h"

bool LoadingPanel::Open() {
    if (!Panel::Open()) return false;
    LoadingOverlayCount::Instance()->OverlayOpened();
    return true;
}

bool LoadingPanel::Close() {
    if (!Panel::Close()) return false;
    LoadingOverlayCount::Instance()->OverlayClosed();
    return true;
}
