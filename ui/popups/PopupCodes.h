#pragma once
// What the message popup ("Panel_popup") shows for each code its openers pass: the body's key, the
// OK caption's key, and whether the cancel button stays. The cancel caption is always "no".
//
//   code  body              OK     buttons   opened by
//   1     buyfail           ok     OK only   the shop, a purchase failed
//   6     gsave_complete    ok     OK only   the settings, the cloud save is done
//   9     networkfail       ok     OK only   the settings, no network or the save failed
//   10    noreward          ok     OK only   the settings, no support reward
//   0, 2, 5, 8, 11 (buysuccess, restoresuccess, gload_complete, gnosave, numberfactory25): ok, OK only
//   3, 7 (restoresuccess, goverload): yes, both buttons
//   4 and every other code: the popup keeps the texts it shows

#include <optional>
#include <string_view>

enum class PopupButtons { OkOnly, OkAndCancel };

struct PopupCode {
    std::string_view bodyKey;
    std::string_view okKey;
    PopupButtons buttons;
};

inline constexpr std::string_view kPopupCancelKey = "no";

// nullopt for a code the popup does not know.
std::optional<PopupCode> FindPopupCode(int code);
