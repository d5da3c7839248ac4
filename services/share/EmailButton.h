#pragma once
// EmailButton: opens a mail to the game's support address with a fixed subject and the localised
// body, through the device (which opens it in the mail program without any shell). Reports nothing
// back.
//
// Settings: support.email.

#include <string>
#include <string_view>

class EmailButton {
public:
    static constexpr std::string_view kSubject = "[AOS] Qelvo - Bug Report / Other Inquiries";
    static constexpr std::string_view kBodyKey = "maildetail";

    // Opens "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    void OnClickEvent();

    // UTF-8 percent-encoding of everything but letters, digits and "-._~"; a space is "%20", never
    // "+", and "&", "=", "?", "#" and "%" are encoded, so a text stays one parameter of a link.
    static std::string EscapeURL(std::string_view url);
};
