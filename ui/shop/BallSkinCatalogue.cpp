/*
 * Holds the ball skins and maps each one to its button, purchase event, owned flag and sprite. A
 * skin's code is family * 10 + size, with families from 0 and sizes from 1, while the tables are
 * packed without gaps. Of turns a code into its entry in All, and the other methods work from that
 * entry's fields.
 */
#include "ui/shop/BallSkinCatalogue.h"

#include "ball/Ball.h"
#include "core/profile/Account.h"

namespace {

constexpr std::array<const char*, BallSkin::kFamilies> kEventStems{
    "BuyBall_A_Piano_", "BuyBall_B_Calrinet_", "BuyBall_C_Drum_",
    "BuyBall_D_Trumpet_", "BuyBall_E_Bell_", "BuyBall_F_Xylophone_",
};

using OwnedFlag = bool Account::*;
// Listed by family and then by size, the order All uses; a flag out of place would tie a skin to
// another skin's ownership.
constexpr std::array<OwnedFlag, BallSkin::kFamilies * BallSkin::kSizes> kOwnedFlags{
    &Account::m_shop_millile_1,  &Account::m_shop_millile_2,  &Account::m_shop_millile_3,
    &Account::m_shop_millile_4,  &Account::m_shop_millile_5,  &Account::m_shop_millile_11,
    &Account::m_shop_millile_12, &Account::m_shop_millile_13, &Account::m_shop_millile_14,
    &Account::m_shop_millile_15, &Account::m_shop_millile_21, &Account::m_shop_millile_22,
    &Account::m_shop_millile_23, &Account::m_shop_millile_24, &Account::m_shop_millile_25,
    &Account::m_shop_millile_31, &Account::m_shop_millile_32, &Account::m_shop_millile_33,
    &Account::m_shop_millile_34, &Account::m_shop_millile_35, &Account::m_shop_millile_41,
    &Account::m_shop_millile_42, &Account::m_shop_millile_43, &Account::m_shop_millile_44,
    &Account::m_shop_millile_45, &Account::m_shop_millile_51, &Account::m_shop_millile_52,
    &Account::m_shop_millile_53, &Account::m_shop_millile_54, &Account::m_shop_millile_55,
};

}  // namespace

const std::array<BallSkin, BallSkin::kFamilies * BallSkin::kSizes>& BallSkin::All() {
    // Filled once, on the first call, and kept until the program ends, so the pointers Of returns
    // stay valid.
    static const auto skins = [] {
        std::array<BallSkin, kFamilies * kSizes> made{};
        for (int family = 0; family < kFamilies; ++family) {
            for (int size = 1; size <= kSizes; ++size) {
                BallSkin& skin = made[static_cast<std::size_t>(family * kSizes + size - 1)];
                skin.code = family * 10 + size;
                skin.family = family;
                skin.size = size;
            }
        }
        return made;
    }();
    return skins;
}

const BallSkin* BallSkin::Of(int code) {
    const int family = code / 10;
    const int size = code % 10;
    // Codes have gaps that must not reach the table: 10 has size 0, 16 has size 6 and 61 has
    // family 6, so each gives nullptr. Code 23 is family 2, size 3, and reads entry 2 * 5 + 3 - 1
    // = 12.
    if (code < 1 || family >= kFamilies || size < 1 || size > kSizes) return nullptr;
    return &All()[static_cast<std::size_t>(family * kSizes + size - 1)];
}

std::string BallSkin::GroupName() const { return "Group_Item" + std::to_string(family + 1); }

std::string BallSkin::ButtonName() const { return "Button_" + std::to_string(size); }

std::string BallSkin::ButtonPath() const { return "Drag contents/" + GroupName() + "/" + ButtonName(); }

std::string BallSkin::PurchaseEvent() const {
    // The number at the end rises by 4 with each size, from 20 for size 1 to 36 for size 5; code
    // 23 gives "BuyBall_C_Drum_28".
    return kEventStems[static_cast<std::size_t>(family)] + std::to_string(16 + 4 * size);
}

// Returns a reference into the account, so assigning to it changes the ownership flag itself;
// saving is left to the caller.
bool& BallSkin::Owned(Account& account) const { return account.*kOwnedFlags[static_cast<std::size_t>(Index())]; }

bool BallSkin::Owned(const Account& account) const {
    return account.*kOwnedFlags[static_cast<std::size_t>(Index())];
}

std::string BallSkin::SpriteName() const { return Ball::SpriteNameOf(code, 1); }

// Depends on the size alone, so the balls in one column match across families.
int BallSkin::SpritePixels() const { return Ball::SpriteSizeOf(size); }
