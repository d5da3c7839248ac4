#pragma once
// BoosterCharges: the price of each booster under way. A booster marks its price when the player
// presses it and pays it when its routine takes it; leaving the stage through the pause menu pays
// only what is still marked, so a booster is never charged twice, and one that paid nothing (the
// video plus balls, a line destroy that ended the game) is never charged at all.

#include <array>
#include <optional>

enum class Booster : int { PlusBalls = 0, Thunder = 1, LineDestroy = 2 };

struct BoosterPrice {
    // One owned unit (plus balls and thunder) instead of carats.
    bool withUnit = false;
    int carats = 0;
};

class BoosterCharges {
public:
    void Mark(Booster booster, BoosterPrice price);
    // Takes the marked price from the profile and clears the mark; false when nothing was marked.
    // A balance that fell short since the press goes to 0 (logged), never below.
    bool Pay(Booster booster);
    // Clears the mark without taking anything.
    void Drop(Booster booster);
    bool IsPending(Booster booster) const;
    std::optional<BoosterPrice> Pending(Booster booster) const;
    // Pays every marked price; whether anything was taken.
    bool PayPending();
    void DropAll();

private:
    std::array<std::optional<BoosterPrice>, 3> pending{};
};
