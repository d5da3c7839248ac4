#pragma once
// ShareSheet: the device's way of sharing a text with another app, the system's chooser titled by
// the game. The app may install one; without one the desktop's DesktopShareSheet is used. Tests
// install their own.

#include <string>

struct ShareRequest {
    std::string chooserTitle;
    std::string mimeType;
    std::string subject;
    std::string title;
    std::string text;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // False when nothing could be shared (no target on the device).
    virtual bool Share(const ShareRequest& request) = 0;

    // The installed one, or the desktop's.
    static ShareSheet& Current();
    // Not owned; nullptr restores the desktop's.
    static void Install(ShareSheet* sheet);
};

// The desktop has no share sheet: the invitation opens as a new mail without an addressee in the
// desktop's mail program (subject and text percent-encoded, through the device's safe link opener),
// from where the player sends it to whom they like.
class DesktopShareSheet : public ShareSheet {
public:
    bool Share(const ShareRequest& request) override;
};
