// The shop's tree in UI units (720 x 1280 design): a card of 680 x 1160 with the header at its top,
// the tabs under it and each tab's list below.

#include "ui/shop/ShopTemplate.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/CardParts.h"
#include "ui/shop/ShopProducts.h"

namespace shop_template {
namespace {

using engine::Object;
using namespace template_parts;

constexpr float kCardWidth = 680.0f;
constexpr float kCardHeight = 1160.0f;
// The card is centred on the origin, so its top edge is at y = 580 and header positions are
// counted down from there.
constexpr float kTop = kCardHeight / 2.0f;
constexpr float kRowWidth = 620.0f;

// The default depth of 4 puts a text over the row faces at 2 and the icons at 3; texts on a button
// or ribbon pass a higher one.
ui::Label* Text(Object* object, const std::string& text, int size, engine::Color colour, float width, float height,
                int depth = 4) {
    ui::Label* label = card_parts::Text(object, text, size, colour, width, height);
    label->SetDepth(depth);
    return label;
}

// One tab toggle: its face, its icon with the cover that dims it while another tab is chosen, and
// its caption.
void TabToggle(Object* card, std::string_view path, engine::Vec3 at, const char* icon, const char* caption) {
    // The node takes the last part of the path, "btn_carat" for the first tab, so the name built
    // here and the path used to find it cannot drift apart.
    Object* toggle = Child(card, std::string(path.substr(path.rfind('/') + 1)), at);
    AddSliced(toggle, "panel_row", 200.0f, 110.0f, 2);
    toggle->AddComponent<ui::Collider>();
    auto* value = toggle->AddComponent<ui::Toggle>();
    value->group = 1;
    // Built at 12, the raised place. Once lowered to 6, the cover's -6 brings it to 0, the exact
    // middle of the tab.
    Object* iconNode = Child(toggle, "icon", {0.0f, 12.0f, 0.0f});
    AddSprite(iconNode, icon, 62.0f, 62.0f)->SetDepth(3);
    // Lies over the whole tab while the icon sits lowered (ShopPanel moves it to 6 above the middle).
    Object* cover = Child(iconNode, "cover", {0.0f, -6.0f, 0.0f});
    // Depth 5 lies over both the icon at 3 and the caption at 4, so the two dim together.
    ui::Sprite* dim = AddSliced(cover, "panel_row", 200.0f, 110.0f, 5);
    dim->SetColor({0.93f, 0.89f, 0.80f, 0.6f});
    Text(Child(toggle, "Label", {0.0f, -36.0f, 0.0f}), caption, 24, card_parts::kInk, 180.0f, 30.0f);
}

// An entry's buy button with its price, the cover shown once it cannot be bought again, the
// one-time line and the sale badge.
void BuyButton(Object* entry, float x, float width, float height) {
    // The depths stack the parts: face 3, price 5, grey cover 6 and its "Owned" text 7, so showing
    // the cover hides the price without touching it. The dash stands until a real price is
    // written.
    Object* button = Child(entry, "Button", {x, 0.0f, 0.0f});
    Object* buy = Child(button, "Labe_Background");
    AddSliced(buy, "button_green", width, height, 3, 32);
    buy->AddComponent<ui::Collider>();
    buy->AddComponent<ui::Button>()->pressScale = true;
    ui::Label* price = Text(Child(buy, "Label_Cash"), "-", 32, engine::Color::White(), width - 24.0f, height - 20.0f, 5);
    price->SetEffect(ui::LabelEffect::Outline);
    price->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    Object* cover = Child(button, "cover");
    ui::Sprite* grey = AddSliced(cover, "button_grey", width, height, 6, 32);
    grey->SetAlpha(0.95f);
    Text(Child(cover, "Label"), "Owned", 30, engine::Color::White(), width - 24.0f, height - 20.0f, 7);
    cover->SetActive(false);
    // For a height of 84 the line is centred at -62; being 30 tall, it starts 5 below the button's
    // bottom edge at -42.
    Object* once = Child(button, "Label_onetime", {0.0f, -height / 2.0f - 20.0f, 0.0f});
    Text(once, "Only once!", 24, {0.80f, 0.14f, 0.03f, 1.0f}, width, 30.0f, 5);
    auto* blink = once->AddComponent<ui::TweenAlpha>();
    blink->from = 1.0f;
    blink->to = 0.35f;
    blink->duration = 0.6f;
    blink->style = ui::PlayStyle::PingPong;
    // The blink starts switched off as well as hidden, so showing the line does not by itself
    // enable the tween.
    blink->SetEnabled(false);
    once->SetActive(false);
    // On a 210 x 84 button the badge is centred at (95, 38), just inside the top right corner, so
    // it overhangs both edges.
    Object* sale = Child(button, "sale", {width / 2.0f - 10.0f, height / 2.0f - 4.0f, 0.0f});
    AddSprite(sale, "button_circle_red", 64.0f, 64.0f)->SetDepth(6);
    Text(Child(sale, "Label"), "SALE", 16, engine::Color::White(), 56.0f, 24.0f, 7);
    sale->SetActive(false);
}

std::string Amount(int carats) { return std::to_string(carats); }

// Lays out the first seven products, which must stay at the front of kShopProducts with the six
// packs before the ad removal. Rows 102 tall at a pitch of 112 leave gaps of 10, and the last is
// centred at 300 - 6 x 112 = -372.
void CaratList(Object* page) {
    Object* list = Child(page, "Drag contents");
    for (int index = 0; index < 7; ++index) {
        const ShopProduct& product = kShopProducts[static_cast<std::size_t>(index)];
        Object* entry = Child(list, std::string(product.entry), {0.0f, 300.0f - index * 112.0f, 0.0f});
        AddSliced(entry, "panel_row", kRowWidth, 102.0f, 2);
        const bool removeAds = product.kind == ShopProductKind::RemoveAds;
        AddSprite(Child(entry, "icon", {-250.0f, 0.0f, 0.0f}), removeAds ? "icon_ad" : "icon_carat", 70.0f, 70.0f)
            ->SetDepth(3);
        // The rewards hold only six numbers, so the ad-removal row at index 6 must not look one
        // up. Index 2 reads 1200 and gives "1200 Carat".
        const std::string name =
            removeAds ? "Remove Ads" : Amount(kShopCaratRewards[static_cast<std::size_t>(index)]) + " Carat";
        Text(Child(entry, "Label_Name", {-70.0f, 0.0f, 0.0f}), name, 34, card_parts::kInk, 280.0f, 60.0f);
        BuyButton(entry, 195.0f, 200.0f, 78.0f);
    }
    Object* restore = Child(page, "Button_Restore", {0.0f, -500.0f, 0.0f});
    Text(restore, "Restore purchases", 26, {0.45f, 0.33f, 0.22f, 1.0f}, 300.0f, 44.0f);
    // The press area is 56 tall, 12 more than the caption, and starts at -472, clear of the last
    // row's bottom edge at -423.
    restore->AddComponent<ui::Collider>()->size = {300.0f, 56.0f};
    restore->AddComponent<ui::Button>();
}

void PackageList(Object* page) {
    struct Look {
        const char* contents;
        const char* ribbon;
    };
    // What each package holds, as Account::IncreasePackage gives it.
    const Look looks[] = {{"5000 Carat  +  15 thunder  +  15 plus", "button_blue"},
                          {"12000 Carat  +  35 thunder  +  35 plus", "button_purple"},
                          {"1100 Carat  +  5 thunder  +  5 plus", "button_orange"}};
    Object* list = Child(page, "Drag contents");
    for (int index = 0; index < 3; ++index) {
        // The packages are places 7 to 9 of kShopProducts. Their codes are 9 to 11, since 8 is not
        // used, so a place cannot be worked out from a code. The looks above follow the same
        // order.
        const ShopProduct& product = kShopProducts[static_cast<std::size_t>(7 + index)];
        Object* entry = Child(list, std::string(product.entry), {0.0f, 210.0f - index * 250.0f, 0.0f});
        AddSliced(entry, "panel_row", kRowWidth, 226.0f, 2);
        Object* ribbon = Child(entry, "ribbon", {0.0f, 78.0f, 0.0f});
        AddSliced(ribbon, looks[index].ribbon, kRowWidth - 24.0f, 56.0f, 3, 28);
        // The name is looked up by product code in the profile, so the account has to be available
        // before the tree is built.
        ui::Label* title = Text(Child(ribbon, "Label"), Account::Instance()->GetProductName(product.code), 32,
                                engine::Color::White(), kRowWidth - 60.0f, 44.0f, 5);
        title->SetEffect(ui::LabelEffect::Outline);
        title->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
        Object* icons = Child(entry, "icons", {-170.0f, -5.0f, 0.0f});
        AddSprite(Child(icons, "carat", {-70.0f, 0.0f, 0.0f}), "icon_carat", 64.0f, 64.0f)->SetDepth(3);
        AddSprite(Child(icons, "thunder", {0.0f, 0.0f, 0.0f}), "icon_thunder", 64.0f, 64.0f, {0.96f, 0.70f, 0.12f, 1.0f})
            ->SetDepth(3);
        AddSprite(Child(icons, "plus", {70.0f, 0.0f, 0.0f}), "icon_plus_ball", 64.0f, 64.0f, {0.30f, 0.62f, 0.95f, 1.0f})
            ->SetDepth(3);
        // The text spans x from -290 to 50, which leaves 30 before the buy button's left edge at
        // 80.
        Text(Child(entry, "Label_Contents", {-120.0f, -68.0f, 0.0f}), looks[index].contents, 22, card_parts::kInk, 340.0f,
             34.0f);
        BuyButton(entry, 185.0f, 210.0f, 84.0f);
    }
}

}  // namespace

// Builds the tree from the outside in and hides it last. Names and nesting must match the path
// constants in the header, because the parts are found by them later.
Object* Build(Object* parent) {
    Object* root = engine::CreateObject("Panel_Shop", parent);
    root->AddComponent<ui::Panel>()->SetDepth(kDepth);
    Object* card = card_parts::BuildCard(root, kCardWidth, kCardHeight);
    // The card is the node the paths call Sprite_Background and its parent is Group_Content. The
    // toggles and underline hang on the card, the header and pages on the parent.
    Object* content = card->Parent();

    Object* title = Child(content, "Title", {0.0f, kTop - 50.0f, 0.0f});
    Text(title, "Shop", 44, card_parts::kInk, 240.0f, 60.0f);
    Object* balance = Child(content, "carat", {-200.0f, kTop - 50.0f, 0.0f});
    // The second "carat" inside the first is needed: kBalancePath goes through both.
    Object* pill = Child(balance, "carat");
    AddSliced(pill, "panel_dark", 220.0f, 62.0f, 2, 20);
    AddSprite(Child(pill, "icon", {-82.0f, 0.0f, 0.0f}), "icon_carat", 50.0f, 50.0f)->SetDepth(3);
    Text(Child(pill, "Label", {22.0f, 0.0f, 0.0f}), "0", 32, engine::Color::White(), 150.0f, 46.0f);

    Object* exit = Child(content, "Button_Exit", {kCardWidth / 2.0f - 40.0f, kTop - 40.0f, 0.0f});
    AddSprite(exit, "button_circle_red", 68.0f, 68.0f)->SetDepth(3);
    AddSprite(Child(exit, "icon"), "icon_close", 42.0f, 42.0f)->SetDepth(4);
    exit->AddComponent<ui::Collider>();
    exit->AddComponent<ui::Button>()->pressScale = true;

    // Tabs 110 tall centred at 430 end at 375, just above the underline, whose top is at 369.
    // Their pitch of 215 leaves 15 between faces 200 wide.
    const float tabsY = kTop - 150.0f;
    TabToggle(card, kTogglePaths[0], {-215.0f, tabsY, 0.0f}, "icon_carat", "Carats");
    TabToggle(card, kTogglePaths[1], {0.0f, tabsY, 0.0f}, "icon_gift", "Packages");
    TabToggle(card, kTogglePaths[2], {215.0f, tabsY, 0.0f}, "ball_1", "Balls");
    AddSprite(Child(card, "img_line", {0.0f, kTop - 215.0f, 0.0f}), "white", kCardWidth - 40.0f, 8.0f)->SetDepth(3);

    // The lists fill the card under the tabs: from 240 below its top to its bottom.
    Object* carats = Child(content, "Grid_Item1", {0.0f, -60.0f, 0.0f});
    // With the page lowered by 60, the first row's top edge is at 300 + 51 - 60 = 291, well under
    // the underline.
    CaratList(carats);
    Object* packages = Child(content, "Grid_Item2", {0.0f, -60.0f, 0.0f});
    PackageList(packages);
    Child(content, "Grid_Item3", {0.0f, -60.0f, 0.0f});

    root->SetActive(false);
    return root;
}

}  // namespace shop_template
