#pragma once
// PurchaseGrant: what each store product gives the player, and the product code the game knows it
// by (the purchase popup names the product by its code, Account::GetProductName).

#include <optional>
#include <string_view>

class Account;

class PurchaseGrant {
public:
    // Gives the product `productId` (a store id, "com.varokgames.qelvo.iap.<name>") to `account`;
    // its code, or none (nothing given) for an id the game does not sell.
    static std::optional<int> Grant(Account& account, std::string_view productId);
    // The code of a product the game sells, or none.
    static std::optional<int> CodeOf(std::string_view productId);
};
