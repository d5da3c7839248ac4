/*
 * Turns brick kinds into their text and text back into kinds, using one table of name and kind
 * pairs that both directions search from the top. Parsing trims the text, tries the exact names
 * first and only then reads a decimal number, which is not checked against the table. A number
 * unknown to the table therefore survives parsing, and BrickTypeName gives an empty view for it.
 */
#include "core/stages/BrickType.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

struct NamedKind {
    std::string_view name;
    BrickType kind;
};

// A new kind needs its row here and a larger array size. With fewer rows than the size, the spare
// entries would hold an empty name and kind None.
constexpr std::array<NamedKind, 32> kNamedKinds{{
    {"None", BrickType::None},
    {"Normal", BrickType::Normal},
    {"Triangle_RB", BrickType::Triangle_RB},
    {"Triangle_LB", BrickType::Triangle_LB},
    {"Triangle_LT", BrickType::Triangle_LT},
    {"Triangle_RT", BrickType::Triangle_RT},
    {"HorizontalBomb", BrickType::HorizontalBomb},
    {"VerticalBomb", BrickType::VerticalBomb},
    {"SurroundBomb", BrickType::SurroundBomb},
    {"HoriVerticalBomb", BrickType::HoriVerticalBomb},
    {"TurnChange", BrickType::TurnChange},
    {"NMNormal", BrickType::NMNormal},
    {"NMTriangle_RB", BrickType::NMTriangle_RB},
    {"NMTriangle_LB", BrickType::NMTriangle_LB},
    {"NMTriangle_LT", BrickType::NMTriangle_LT},
    {"NMTriangle_RT", BrickType::NMTriangle_RT},
    {"NMNormal_ND", BrickType::NMNormal_ND},
    {"NMTriangle_RB_ND", BrickType::NMTriangle_RB_ND},
    {"NMTriangle_LB_ND", BrickType::NMTriangle_LB_ND},
    {"NMTriangle_LT_ND", BrickType::NMTriangle_LT_ND},
    {"NMTriangle_RT_ND", BrickType::NMTriangle_RT_ND},
    {"TurnChange_NM", BrickType::TurnChange_NM},
    {"TurnChange_Close", BrickType::TurnChange_Close},
    {"TurnChange_NM_Close", BrickType::TurnChange_NM_Close},
    {"NormalHp2", BrickType::NormalHp2},
    {"NormalBonus", BrickType::NormalBonus},
    {"Count", BrickType::Count},
    {"ItemPlus1", BrickType::ItemPlus1},
    {"HorizontalDamage", BrickType::HorizontalDamage},
    {"VerticalDamage", BrickType::VerticalDamage},
    {"HoriVerticalDamage", BrickType::HoriVerticalDamage},
    {"Spread", BrickType::Spread},
}};

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    // For empty or all-blank text, first is npos, and substr would throw on it.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    // For " 12\r", first is 1 and last is 2, so the length is 2 and the view is "12".
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string_view BrickTypeName(BrickType kind) {
    for (const auto& named : kNamedKinds) {
        if (named.kind == kind) return named.name;
    }
    return {};
}

std::optional<BrickType> ParseBrickType(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) return std::nullopt;
    for (const auto& named : kNamedKinds) {
        if (named.name == trimmed) return named.kind;
    }
    // from_chars takes no leading '+'; a kind number is never written with one either.
    int number = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, number);
    // Both tests are needed: "12a" reads 12 without an error but stops at the "a", while a number
    // too large for int sets the error.
    if (error != std::errc() || stop != end) return std::nullopt;
    // The enum has int as its fixed underlying type, so the cast is defined for every int: "101"
    // gives ItemPlus1, and "200" stays 200.
    return static_cast<BrickType>(number);
}
