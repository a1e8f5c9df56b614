#include "support/game/ScreenTest.h"

#include "app/giftbox/GiftboxBulkPopup.h"
#include "app/giftbox/GiftboxItemDetailPopup.h"
#include "engine/core/Shared.h"
#include "engine/ui/RectTransform.h"
#include "enum/item_enum.pb.h"
#include "giftbox/giftbox.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

using GiftboxPopupsTest = ScreenTest;

::master::ClientItemMst Item(std::string id, ::item_enum::ItemCategory category, ::item_enum::ItemRarity rarity,
                             ::item_type_enum::ItemType type = ::item_type_enum::FOOD)
{
    ::master::ClientItemMst item;
    item.set_id(std::move(id));
    item.set_name("ひまわりのワンピース");
    item.set_category(category);
    item.set_rarity(rarity);
    item.set_type(type);
    return item;
}

/// A gift of the item; the histories name the friend it came from or went to, Mimi.
::giftbox::GiftboxItem Gift(const ::master::ClientItemMst& item, bool fromPlayer, bool namesPlayer)
{
    ::giftbox::GiftboxItem gift;
    gift.set_item_id(item.id());
    gift.set_is_user_present(fromPlayer);
    gift.set_nickname(namesPlayer ? "ミミ<b>!</b>" : "");
    gift.set_title("<color=red>運営</color>からのおわび");
    gift.set_text("いつもありがとう！");
    gift.set_qty(3);
    gift.set_delivery_time(1'780'000'000'000);
    gift.set_open_time(1'780'000'600'000);
    gift.set_send_time(1'780'000'000'000);
    return gift;
}

} // namespace

// Which marks, name, date line and buttons a gift's detail shows, by the list it is tapped in and the item it holds.
TEST_F(GiftboxPopupsTest, TheDetailShowsTheGiftAsItsListHasIt)
{
    struct Case {
        const char* what;
        GiftboxCategory category;
        bool fromPlayer;
        ::master::ClientItemMst item;
        const char* name;
        bool rareMark;
        bool categoryMark;
        bool profile;
        const char* okLabel; // Null: no button.
        const char* dateLine;
    };
    const Case cases[] = {
        {"a super rare dress waiting from the game", GiftboxCategory::GET, false,
         Item("1000-1-010-F", ::item_enum::fashion, ::item_enum::SUPER_RARE), "運営からのおわび", true, true, false,
         "受け取る", "贈られた日時："},
        {"GP never shows its rarity", GiftboxCategory::GET, false,
         Item("0000-1-1-CH", ::item_enum::currency, ::item_enum::SUPER_RARE), "運営からのおわび", false, false, false,
         "受け取る", "贈られた日時："},
        {"a trick waiting is used", GiftboxCategory::GET, false,
         Item("1600-0-001-ZO", ::item_enum::zodovodi, ::item_enum::NORMAL, ::item_type_enum::ZODOVODI_ACQUISITION),
         "運営からのおわび", false, false, false, "使う", "贈られた日時："},
        {"a friend's fruit taken", GiftboxCategory::RECEIVED, true,
         Item("6000-1-001-FR", ::item_enum::fruit, ::item_enum::RARE), "ミミ<b>!</b>", true, false, true, nullptr,
         "受け取った日時："},
        {"a present sent always names the friend", GiftboxCategory::SEND, false,
         Item("9000-1-001-PF", ::item_enum::pomlet_fashion, ::item_enum::NORMAL), "ミミ<b>!</b>", false, true, true,
         nullptr, "贈った日時："},
    };
    for (const Case& gift : cases) {
        SCOPED_TRACE(gift.what);
        const auto popup =
            Open(layers->AddLayerAsync<GiftboxItemDetailPopup>(LayerType::Middle, SubLayerType::GiftboxItemDetail));
        popup->Setup(gift.category, &gift.item, Gift(gift.item, gift.fromPlayer, gift.category != GiftboxCategory::GET),
                     {});
        Advance(0.5);
        EXPECT_EQ(TextOf("userNameText"), gift.name);
        EXPECT_EQ(IsShown("rareIcon"), gift.rareMark);
        EXPECT_EQ(IsShown("categoryIcon"), gift.categoryMark);
        EXPECT_EQ(IsShown("profileButton"), gift.profile);
        EXPECT_EQ(IsShown("okButton"), gift.okLabel != nullptr);
        if (gift.okLabel)
            EXPECT_EQ(TextOf("okButtonText"), gift.okLabel);
        EXPECT_TRUE(TextOf("timeText").starts_with(gift.dateLine)) << TextOf("timeText");
        EXPECT_EQ(TextOf("cntText"), "×3");
        EXPECT_TRUE(layers->OnBack());
        Advance(0.5);
    }
}

// The back key, the close button and the curtain close the detail without a word to its handler; only the foot's
// button tells, before the popup goes.
TEST_F(GiftboxPopupsTest, OnlyTheDetailsFootTellsItsHandler)
{
    const ::master::ClientItemMst item = Item("8000-1-001-FO", ::item_enum::food, ::item_enum::NORMAL);
    int taken = 0;
    const auto popup =
        Open(layers->AddLayerAsync<GiftboxItemDetailPopup>(LayerType::Middle, SubLayerType::GiftboxItemDetail));
    popup->Setup(GiftboxCategory::GET, &item, Gift(item, true, true), {.onTapOk = {this, [&] { ++taken; }}});
    Advance(0.5);
    Tap("backButton");
    Advance(0.5);
    EXPECT_EQ(taken, 0);
    EXPECT_FALSE(IsShown("GiftboxItemDetailPopup"));

    const auto again =
        Open(layers->AddLayerAsync<GiftboxItemDetailPopup>(LayerType::Middle, SubLayerType::GiftboxItemDetail));
    again->Setup(GiftboxCategory::GET, &item, Gift(item, true, true), {.onTapOk = {this, [&] { ++taken; }}});
    Advance(0.5);
    Tap("okButton");
    Advance(0.5);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(IsShown("GiftboxItemDetailPopup"));
}

// However the bulk popup closes, it tells once; its rows name the items, and one the masters lack by its id.
TEST_F(GiftboxPopupsTest, TheBulkPopupListsWhatCameAndTellsOnceItCloses)
{
    int closed = 0;
    const auto popup = Open(layers->AddLayerAsync<GiftboxBulkPopup>(LayerType::Middle, SubLayerType::GiftboxBulkPopup));
    popup->Setup({}, {this, [&] { ++closed; }});
    popup->UpdateTitle("2件のプレゼントを受け取りました");
    popup->UpdateList(
        {{MakeShared<const ::master::ClientItemMst>(Item("8000-1-001-FO", ::item_enum::food, ::item_enum::NORMAL)), 3,
          3, "8000-1-001-FO"},
         {nullptr, 1, 1, "7777-1-001-XX"}});
    Advance(0.5);
    EXPECT_TRUE(ShowsText("ひまわりのワンピース x3"));
    EXPECT_TRUE(ShowsText("7777-1-001-XX x1"));
    // Two rows take only their own room: OK stands right under the lower one, with no empty band between them.
    float lowestRow = std::numeric_limits<float>::max();
    for (const Ref<Node>& row : FindAll("bgButton"))
        lowestRow = std::min(lowestRow, row->Get<RectTransform>()->WorldBounds().Min().y);
    EXPECT_LT(lowestRow - Find<RectTransform>("okButton")->WorldBounds().Max().y, 60.0f);
    Screenshot("two rows");
    // A title of three lines moves the rows down under its last line on the frame it is set, without a frame in
    // which they lie over it.
    const float oneLine = Find<RectTransform>("headerText")->WorldBounds().height;
    popup->UpdateTitle("2件のプレゼントを\n受け取りました\nまたきてね");
    Step();
    const Rect title = Find<RectTransform>("headerText")->WorldBounds();
    EXPECT_GT(title.height, oneLine * 2);
    EXPECT_LE(Find<RectTransform>("listLayout")->WorldBounds().Max().y, title.Min().y + 0.01f);
    EXPECT_TRUE(layers->OnBack());
    Advance(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsShown("GiftboxBulkPopup"));

    const auto again = Open(layers->AddLayerAsync<GiftboxBulkPopup>(LayerType::Middle, SubLayerType::GiftboxBulkPopup));
    again->Setup({}, {this, [&] { ++closed; }});
    // Three rows fit the list whole; with a fourth the bar tells that it goes on.
    std::vector<GiftBulkItemData> rows;
    for (int row = 0; row < 4; ++row)
        rows.push_back({nullptr, 1, 1, "7777-1-00" + std::to_string(row) + "-XX"});
    again->UpdateList({rows.begin(), rows.begin() + 3});
    Advance(0.5);
    EXPECT_FALSE(IsShown("listScrollbar")) << "three rows fit: nothing more to scroll to";
    again->UpdateList(rows);
    Advance(0.5);
    EXPECT_TRUE(IsShown("listScrollbar"));
    Screenshot("more rows than it shows");
    Tap("okButton");
    Advance(0.5);
    EXPECT_EQ(closed, 2);
}

} // namespace Verant::Pomlet
