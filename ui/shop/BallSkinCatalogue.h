#pragma once
// BallSkin: one of the thirty ball skins the shop sells. Its code is 10 x family + size (families
// 0..5, sizes 1..5: 1-5, 11-15, ... 51-55), the ball code the profile keeps in `m_use_millile`.
// Each skin has its button in the balls tab, its flag in the profile that says it is owned, the
// analytics event of its purchase and the picture the game's balls wear with it.

#include <array>
#include <string>

class Account;

struct BallSkin {
    // Every skin costs the same.
    static constexpr int kPrice = 300;
    static constexpr int kFamilies = 6;
    static constexpr int kSizes = 5;

    int code = 0;
    int family = 0;  // the tens digit
    int size = 0;    // the unit digit: the ball's size class

    // The thirty skins in code order.
    static const std::array<BallSkin, kFamilies * kSizes>& All();
    // The skin of `code`; none for any other number.
    static const BallSkin* Of(int code);
    // The place of the skin in All().
    int Index() const { return family * kSizes + size - 1; }

    // "Group_Item1" .. "Group_Item6": the family's row of buttons.
    std::string GroupName() const;
    // "Button_1" .. "Button_5": the size's button in its row.
    std::string ButtonName() const;
    // "Drag contents/<group>/<button>": the button under the tab's page.
    std::string ButtonPath() const;
    // "BuyBall_A_Piano_20" .. "BuyBall_F_Xylophone_36": the family's stem and 16 + 4 x size.
    std::string PurchaseEvent() const;

    // The profile's flag `m_shop_millile_<code>`.
    bool& Owned(Account& account) const;
    bool Owned(const Account& account) const;

    // The sprite of a ball of this skin carrying one ball, as the launcher shows it.
    std::string SpriteName() const;
    // The width and height of that sprite on the board, pixels.
    int SpritePixels() const;
};
