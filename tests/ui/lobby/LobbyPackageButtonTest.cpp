// The package button left of Play opens the shop's packages: its picture must not be the time
// bonus's gift below it, or the two read as the same free reward.

#include "platform/ui/Sprite.h"
#include "tests/ui/lobby/LobbyFixture.h"

namespace {

TEST_F(LobbyTest, ThePackageButtonShowsItsOwnPictureNotTheBonusGift) {
    TitlePanel* lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    engine::Object* icon = lobby->GetObject()->Find("Bottom/Button_Package/icon");
    ASSERT_NE(icon, nullptr);
    const std::string& picture = icon->GetComponent<ui::Sprite>()->SpriteName();
    EXPECT_FALSE(picture.empty());
    // The bonus's face is painted with the gift icon.
    EXPECT_NE(picture, "icon_gift");
    EXPECT_NE(picture, "lobby_bonus_face");
}

}  // namespace
