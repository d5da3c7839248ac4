#pragma once
// AcceptedPurchase: gives the player a purchase whose report the server accepted, exactly once.
// The grant's saved profile, the report taken off the waiting queue and the purchase's mark as
// given are one group of writes of the preference store: a kill leaves all of them or none (then
// the report goes again at the next start and is given then). A purchase already marked as given
// (the store hands an unfinished purchase over again after a kill) is only taken off the queue.
// The marks are hashes of the purchase tokens, never the tokens themselves.

#include <optional>

#include "core/profile/Save_Purchase.h"

class Account;

class AcceptedPurchase {
public:
    static constexpr const char* kGivenKey = "SaveData_PurchaseGiven";
    // The marks kept: enough for every purchase a player makes between two starts.
    static constexpr std::size_t kMarksKept = 64;

    // Gives the product of `record` to `account` and stores it all; the product's code, or none when
    // the game does not sell it (the report is then dropped) or when it was given before.
    static std::optional<int> Give(Account& account, const Save_Purchase& record);
    static bool WasGiven(const Save_Purchase& record);
};
