/*
 * Finds what a popup code shows by searching a small constant table. Each row holds its own code,
 * because the numbers have a gap and cannot serve as an index: code 5 sits at position 4.
 */
#include "ui/popups/PopupCodes.h"

#include <array>
#include <utility>

namespace {

// A further row needs the 11 raised as well, or the table does not compile.
constexpr std::array<std::pair<int, PopupCode>, 11> kCodes{{
    {0, {"buysuccess", "ok", PopupButtons::OkOnly}},
    {1, {"buyfail", "ok", PopupButtons::OkOnly}},
    {2, {"restoresuccess", "ok", PopupButtons::OkOnly}},
    {3, {"restoresuccess", "yes", PopupButtons::OkAndCancel}},
    {5, {"gload_complete", "ok", PopupButtons::OkOnly}},
    {6, {"gsave_complete", "ok", PopupButtons::OkOnly}},
    {7, {"goverload", "yes", PopupButtons::OkAndCancel}},
    {8, {"gnosave", "ok", PopupButtons::OkOnly}},
    {9, {"networkfail", "ok", PopupButtons::OkOnly}},
    {10, {"noreward", "ok", PopupButtons::OkOnly}},
    {11, {"numberfactory25", "ok", PopupButtons::OkOnly}},
}};

}  // namespace

std::optional<PopupCode> FindPopupCode(int code) {
    for (const auto& [number, shown] : kCodes) {
        if (number == code) return shown;
    }
    return std::nullopt;
}
