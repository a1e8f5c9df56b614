/*
 * Runs an item filter handler over a handful of items and checks which ids come out, in what
 * order, and when its setting changes. Fixture turns one list of rows into both the item master
 * and the player's items; the handler gets the master at construction and the items on each call
 * to Ids. The first test compares results directly, without opening the filter screen. The second
 * drives that screen by taps and reads the setting back from the handler.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/filter/FilterLayer.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using namespace Filter;
using ItemFilterTest = ScreenTest;

// The id links the two halves of a row: stock goes to the player's item, while name, order and
// rarity go to the master.
struct Row {
    const char* id;
    const char* name;
    int stock;
    int order;
    ::item_enum::ItemRarity rarity;
};

/// A master of the rows and the player's items of them.
struct Fixture {
    explicit Fixture(const std::vector<Row>& rows)
    {
        TimeUtility::UpdateServerTime(1'800'000'000'000);
        auto reply = MakeShared<::master::ClientItemMstReply>();
        reply->set_checksum("v1");
        for (const Row& row : rows) {
            ::master::ClientItemMst& master = *reply->add_item_list();
            master.set_id(row.id);
            master.set_name(row.name);
            master.set_order(row.order);
            master.set_rarity(row.rarity);
            // Ids asks for this same type value, so no row drops out because of its type.
            master.set_type(static_cast<::item_type_enum::ItemType>(1));
            auto item = MakeShared<::item::UserItem>();
            item->set_id(row.id);
            item->set_stock(row.stock);
            items.push_back(item);
        }
        masters->UpdateMaster(reply);
    }

    // Keeps the handler's order, so comparing with a list checks the sorting as well as the
    // selection.
    std::vector<std::string> Ids(const ItemFilterHandler& handler) const
    {
        std::vector<std::string> ids;
        for (const auto& item : handler.DoFilterAndSort(items, {static_cast<::item_type_enum::ItemType>(1)}))
            ids.push_back(item->id());
        return ids;
    }

    Ref<ItemMasterRepository> masters = Make<ItemMasterRepository>();
    ItemFilterHandler::UserItems items;
};

} // namespace

TEST_F(ItemFilterTest, StockOrderReversesTiesAndTheFilterIsExact)
{
    Fixture world({{"a", "Ribbon", 3, 5, ::item_enum::RARE},
                   {"b", "リボン", 1, 1, ::item_enum::NORMAL},
                   {"c", "ribbon", 3, 2, ::item_enum::RARE},
                   {"d", "none", 0, 0, ::item_enum::RARE}});
    const auto handler = Make<ItemFilterHandler>(*layers, *world.masters,
                                                 ItemFilterSetting(SortType::STOCK_DESC, {}, 0, ""), Mode::NORMAL);
    // a and c tie at stock 3, and the higher order comes first, 5 before 2. b follows with stock
    // 1, and d, with stock 0, is left out although the setting names no rarity, count or keyword.
    EXPECT_EQ(world.Ids(*handler), (std::vector<std::string>{"a", "c", "b"}));

    // Rising stock turns the tie round: c with order 2 now precedes a with order 5. Both are rare,
    // hold 3 against the count of 2 and contain "ibbon"; b is out by its rarity and its name.
    handler->SetSetting(ItemFilterSetting(SortType::STOCK_ASC, {::item_enum::RARE}, 2, "ibbon"));
    EXPECT_EQ(world.Ids(*handler), (std::vector<std::string>{"c", "a"})) << "the keyword keeps its letter case";
    // The new setting replaces the old one whole, so only the keyword narrows now. Its capital R
    // leaves out c, "ribbon".
    handler->SetSetting(ItemFilterSetting(SortType::GET_ASC, {}, 0, "Ribbon"));
    EXPECT_EQ(world.Ids(*handler), std::vector<std::string>{"a"});

    EXPECT_TRUE(handler->isFilterOn());
    const auto present = Make<ItemFilterHandler>(*layers, *world.masters,
                                                 ItemFilterSetting(SortType::GET_ASC, {}, 2, ""), Mode::PRESENT);
    EXPECT_FALSE(present->isFilterOn());
    // The own shop, like a present, lists what the player holds twice: only a count below that narrows it.
    EXPECT_FALSE(
        Make<ItemFilterHandler>(*layers, *world.masters, ItemFilterSetting(SortType::GET_ASC, {}, 2, ""), Mode::MYSHOP)
            ->isFilterOn());
    EXPECT_TRUE(
        Make<ItemFilterHandler>(*layers, *world.masters, ItemFilterSetting(SortType::GET_ASC, {}, 1, ""), Mode::MYSHOP)
            ->isFilterOn());
    // The chosen rarities compare without regard to the order they were listed in.
    EXPECT_TRUE(ItemFilterSetting(SortType::GET_ASC, {::item_enum::RARE, ::item_enum::NORMAL}, 0, "")
                    .isEqual(ItemFilterSetting(SortType::GET_ASC, {::item_enum::NORMAL, ::item_enum::RARE}, 0, "")));
}

TEST_F(ItemFilterTest, OnlyConfirmingTheScreenChangesTheSetting)
{
    Fixture world({{"a", "Ribbon", 1, 1, ::item_enum::RARE}});
    const auto handler = Make<ItemFilterHandler>(*layers, *world.masters,
                                                 ItemFilterSetting(SortType::WISH_DESC, {}, 0, ""), Mode::NORMAL);
    // Collects the callbacks of both openings, so it shows how often the screen reported as well
    // as what.
    std::vector<bool> heard;
    // The hidden list names only WISH_ASC, yet a setting of WISH_DESC gives way too: hiding one
    // direction rules out the other. The change comes with the opening, before anything is
    // confirmed, and runs no callback.
    Await(handler->OpenFilterLayer({this, [&](bool changed) { heard.push_back(changed); }}, SortType::GET_DESC,
                                   {SortType::WISH_ASC}));
    EXPECT_EQ(handler->Setting().SortTypeSetting, SortType::GET_DESC) << "a hidden order falls back to the default";
    Advance(0.5);
    EXPECT_FALSE(IsShown("sortWISHAsc"));
    Screenshot("sort");
    Tap("sortRARITYAsc");
    // Leaving by the back button drops the order tapped just before.
    Tap("backButton");
    Advance(0.5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(handler->Setting().SortTypeSetting, SortType::GET_DESC);

    Await(handler->OpenFilterLayer({this, [&](bool changed) { heard.push_back(changed); }}, SortType::GET_DESC,
                                   {SortType::WISH_ASC}));
    Advance(0.5);
    Tap("filterToggle");
    Tap("rarity2");
    Screenshot("rarity");
    // The chosen rarity reads on its honey as a bold label must.
    const Ref<Node> chosen = Find("rarity2");
    // Only an active child counts, since a panel that is switched off is not drawn behind the
    // label.
    const Ref<Node> fill = *std::ranges::find_if(
        chosen->Children(), [](const Ref<Node>& child) { return child->Get<Panel>() && child->IsActiveInHierarchy(); });
    const Ref<Text> label = chosen->GetAllInChildren<Text>().back(); // After its mark.
    EXPECT_GE(ContrastRatio(label->GetColor(), fill->Get<Panel>()->Fill()), 3);
    Tap("confirmButton");
    Advance(0.5);
    // One entry for two openings: the abandoned one added nothing, and the confirmed one reported
    // once.
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(handler->Setting().ItemRaritySetting, std::vector{::item_enum::RARE});
}

} // namespace Verant::Pomlet
