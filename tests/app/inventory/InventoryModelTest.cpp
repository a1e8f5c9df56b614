/*
 * Exercises the inventory's model over a small made-up set of items: which tab it starts on, what
 * a listing holds and in what order, and how selections are counted. The fixture loads the item
 * masters, then gives the player stocks of the same items, and its Open builds a filter and a
 * model over that shared player. Because the player is shared, a change made to it after opening
 * shows in the model's next listing. The last two tests also put an InventoryLayer on the screen,
 * one of them with a list handler driven through stub callbacks.
 */
#include "app/inventory/InventoryModel.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/inventory/InventoryLayer.h"
#include "app/master/MasterHandler.h"
#include "app/model/UserModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/model/outfit/UserPotModel.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "item/item.pb.h"
#include "master/all_master.pb.h"
#include "support/game/ScreenTest.h"

namespace Verant::Pomlet::Inventory {

namespace {

// One row of the fixture's table, which feeds both the master entry and the player's stock of it.
// The defaults describe a fashion item that may be given away, so only the exceptions spell out
// the last two fields.
struct Owned {
    const char* id;
    ::item_type_enum::ItemType type;
    int stock;
    bool present = true;
    ::item_enum::ItemCategory category = ::item_enum::fashion;
};

/// A player's items, and a model of one opening over them.
class InventoryModelTest : public ScreenTest {
protected:
    InventoryModelTest()
    {
        // Starts from a fixed server date instead of the day on which the test happens to run.
        TimeUtility::UpdateServerTime(DateTime(2026, 5, 1).UnixMilliseconds());
        const auto reply = MakeShared<::master::AllMasterData>();
        auto& items = *reply->mutable_item_master();
        items.set_checksum("test");
        std::vector<::item::UserItem> owned;
        // One counter gives both the master order and the creation time, so a later row in Items
        // is a newer item. The first row gets 1 and the last gets 7.
        int order = 0;
        for (const Owned& item : Items) {
            auto& row = *items.add_item_list();
            row.set_id(item.id);
            row.set_category(item.category);
            row.set_type(item.type);
            row.set_is_present(item.present);
            row.set_is_recycle(true);
            row.set_order(++order);
            auto& mine = owned.emplace_back();
            mine.set_id(item.id);
            mine.set_stock(item.stock);
            mine.set_create_time(order);
        }
        // A top the player does not own yet.
        auto& unowned = *items.add_item_list();
        unowned.set_id("1-1-006-F");
        unowned.set_category(::item_enum::fashion);
        unowned.set_type(::item_type_enum::TOPS);
        unowned.set_order(++order);
        masters->UpdateMaster(reply);
        user->Reset();
        user->OwnItemInternal().UpdateOwnItems(::item_enum::fashion, owned);
    }

    // Each call replaces the filter member, so after two calls it is the filter of the model
    // opened last, while the earlier model was made with its own. The player and the masters stay
    // the same for them all.
    Ref<InventoryModel> Open(Mode mode, std::vector<std::string> wishes = {}, bool friendChosen = false,
                             const std::vector<std::string>* selected = nullptr)
    {
        // A picker sets a floor of two, so that giving one copy away still leaves the player one.
        // Browsing sets no floor.
        const int least = mode == Mode::NORMAL ? 0 : 2;
        filter = Make<Filter::ItemFilterHandler>(*layers, masters->Item(),
                                                 Filter::ItemFilterSetting(Filter::SortType::GET_DESC, {}, least, {}),
                                                 mode == Mode::NORMAL ? Filter::Mode::NORMAL : Filter::Mode::PRESENT);
        return Make<InventoryModel>(mode, *user, masters->Item(), masters->Setting(), filter, selected,
                                    Share(std::move(wishes)), friendChosen);
    }

    // Reduces a listing to its ids in the order listed, so that one comparison checks both the
    // contents and the sorting.
    static std::vector<std::string> Ids(const InventoryModel::Cells& cells)
    {
        std::vector<std::string> ids;
        for (const CellItemData& cell : cells)
            ids.push_back(cell.UserItem->id());
        return ids;
    }

    // A row's position is also its age, so moving or inserting one changes the orders that the
    // tests expect, not just the contents.
    static constexpr Owned Items[] = {
        {"1-1-001-F", ::item_type_enum::TOPS, 1},
        {"1-1-002-F", ::item_type_enum::TOPS, 3},
        {"1-1-003-F", ::item_type_enum::TOPS, 2, false},
        {"1-1-004-F", ::item_type_enum::ONEPIECE, 2},
        {"1-1-005-F", ::item_type_enum::TOPS, 4},
        {"3-1-001-P", ::item_type_enum::ORNAMENT, 2, true, ::item_enum::island},
        {"3-1-002-P", ::item_type_enum::ORNAMENT, 3, true, ::item_enum::island},
    };

    // The masters must stay declared above the user, which takes them when it is built: members
    // are initialised in the order of their declaration.
    Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<UserModel> user = Make<UserModel>(Weak<INetworkHandler>(), masters, Make<UserPrefs>("test"));
    Ref<Filter::ItemFilterHandler> filter;
};

} // namespace

TEST_F(InventoryModelTest, BrowsingStartsOnTheDefaultTabsAndPickersOnTheWholeCategories)
{
    const auto browsing = Open(Mode::NORMAL);
    EXPECT_EQ(browsing->SubCategory(), SubCategory::ONEPIECE);
    browsing->ChangeCategory(MainCategory::FACE);
    EXPECT_EQ(browsing->SubCategory(), SubCategory::EYE);
    // A tab chosen by hand is remembered for its main category: CHEEK is still there after a
    // detour through FASHION, where a fresh visit to FACE would give EYE.
    browsing->ChangeSubCategory(SubCategory::CHEEK);
    browsing->ChangeCategory(MainCategory::FASHION);
    browsing->ChangeCategory(MainCategory::FACE);
    EXPECT_EQ(browsing->SubCategory(), SubCategory::CHEEK);

    const auto picking = Open(Mode::PRESENT);
    picking->SetSubCategoryToAll();
    EXPECT_EQ(picking->SubCategory(), SubCategory::FASHION_ALL);
    // The fruit has its own tab to land on, so the FASHION_ALL chosen just before must not linger.
    picking->ChangeCategory(MainCategory::FRUIT);
    EXPECT_EQ(picking->SubCategory(), SubCategory::FRUIT);
}

// Both halves read the same four tops. The picker drops 1-1-001-F for its stock of 1 and 1-1-003-F
// for its present flag, although there are 2 of it. That leaves 1-1-005-F with 4 and 1-1-002-F
// with 3.
TEST_F(InventoryModelTest, TheNewestComeFirstAndAPickerListsOnlyWhatCanBeSpared)
{
    // Browsing lists every top, the newest first.
    EXPECT_EQ(Ids(Open(Mode::NORMAL)->GetOwnUserItem(SubCategory::TOPS)),
              (std::vector<std::string>{"1-1-005-F", "1-1-003-F", "1-1-002-F", "1-1-001-F"}));
    // A present needs two of an item that may be given.
    EXPECT_EQ(Ids(Open(Mode::PRESENT)->GetOwnUserItem(SubCategory::TOPS)),
              (std::vector<std::string>{"1-1-005-F", "1-1-002-F"}));
}

// Every copy that stands on the island is in use: of two planters both placed none can be spared, of three one can.
TEST_F(InventoryModelTest, APickerCountsEveryCopyThatTheIslandPlaces)
{
    ::island::IslandEquipItemInfo layout;
    // Placed copies are separate entries that repeat an id. Counting distinct ids would find one
    // of each in use, leave 2 - 1 = 1 of the first planter to spare and list it by mistake.
    for (const char* id : {"3-1-001-P", "3-1-001-P", "3-1-002-P", "3-1-002-P"})
        layout.add_equip_items()->set_item_id(id);
    user->PotInternal().Update(layout, SaveMode::Server);
    const auto picking = Open(Mode::PRESENT);
    const auto cells = picking->GetOwnUserItem(SubCategory::ORNAMENT);
    // One spare copy is enough: the stock of 3 meets the picker's floor of two, and 3 - 2 placed
    // leaves 1.
    EXPECT_EQ(Ids(cells), std::vector<std::string>{"3-1-002-P"});
    ASSERT_EQ(cells.size(), 1U);
    EXPECT_EQ(cells[0].EquipedCount, 2);
}

TEST_F(InventoryModelTest, AListingFollowsItemsThatComeAndStocksThatChange)
{
    const auto browsing = Open(Mode::NORMAL);
    // Listing once before the changes matters: a model that held on to its first answer would pass
    // here and fail below.
    EXPECT_EQ(browsing->GetOwnUserItem(SubCategory::TOPS).size(), 4U);
    ::item::UserItem gained;
    gained.set_id("1-1-006-F");
    gained.set_stock(1);
    // Later than the times 1 to 7 that the fixture hands out, so the new top must lead the list.
    gained.set_create_time(99);
    user->OwnItemInternal().UpdateOwnItems(::item_enum::fashion, {gained});
    // Running out removes an item even from browsing, which has no floor of two.
    user->OwnItemInternal().SetStock("1-1-002-F", 0);
    EXPECT_EQ(Ids(browsing->GetOwnUserItem(SubCategory::TOPS)),
              (std::vector<std::string>{"1-1-006-F", "1-1-005-F", "1-1-003-F", "1-1-001-F"}));
}

TEST_F(InventoryModelTest, TheFriendsWishesComeFirstInTheirOrderWhenAskedButNotAmongTheFruit)
{
    const auto picking = Open(Mode::PRESENT, {"1-1-002-F", "1-1-004-F"}, true);
    picking->SetSubCategoryToAll();
    // The header is offered as soon as a friend with wishes is chosen, but the order stays newest
    // first until the flag below is set.
    EXPECT_TRUE(picking->IsPriorityHeader());
    EXPECT_EQ(Ids(picking->GetOwnUserItem(SubCategory::FASHION_ALL)),
              (std::vector<std::string>{"1-1-005-F", "1-1-004-F", "1-1-002-F"}));
    // The wishes move ahead as a group and stay newest first within it. They were passed as 002
    // then 004, yet come out as 004 then 002, and 005 follows although it is the newest of the
    // three.
    picking->IsPriorityTargetWishItem = true;
    const auto cells = picking->GetOwnUserItem(SubCategory::FASHION_ALL);
    EXPECT_EQ(Ids(cells), (std::vector<std::string>{"1-1-004-F", "1-1-002-F", "1-1-005-F"}));
    EXPECT_TRUE(cells[0].TargetWishItem);
    EXPECT_FALSE(cells[2].TargetWishItem);
    picking->ChangeCategory(MainCategory::FRUIT);
    EXPECT_FALSE(picking->IsPriorityHeader());
}

TEST_F(InventoryModelTest, SelectionsCountKindsAndAmountsAndKeepTheirBounds)
{
    // The second id is neither in the masters nor among the player's items.
    const std::vector<std::string> already{"1-1-004-F", "9-9-999-X"};
    const auto picking = Open(Mode::PRESENT, {}, false, &already);
    // Preselected ids count even when no tab lists them.
    EXPECT_EQ(picking->PresentItemCount().Value(), 2);
    // This one is already selected, so adding it again changes nothing. The two preselected kinds
    // and 1-1-002-F make 3.
    picking->AddPresentItem("1-1-004-F");
    picking->AddPresentItem("1-1-002-F");
    EXPECT_EQ(picking->PresentItemCount().Value(), 3);
    picking->RemovePresentItem("9-9-999-X");
    EXPECT_EQ(picking->PresentItems(), (std::vector<std::string>{"1-1-004-F", "1-1-002-F"}));
    // The picker lists the tops as 1-1-005-F, 1-1-002-F, so index 1 is the one selected above.
    EXPECT_TRUE(picking->GetOwnUserItem(SubCategory::TOPS)[1].PresentSelect);

    // Adding a kind twice keeps it once, and its amount then goes to 3, the whole stock. The -4
    // still leaves 1 of 1-1-005-F, and the amount for 1-1-001-F is ignored because that item was
    // never added. So there are 2 kinds and 3 + 1 = 4 pieces.
    picking->AddRecycleItem("1-1-002-F");
    picking->AddRecycleItem("1-1-002-F");
    picking->SetRecycleAmount("1-1-002-F", 3);
    picking->AddRecycleItem("1-1-005-F");
    picking->SetRecycleAmount("1-1-005-F", -4);
    picking->SetRecycleAmount("1-1-001-F", 5);
    EXPECT_EQ(picking->RecycleItemCount().Value(), 2);
    EXPECT_EQ(picking->RecycleTotalCount().Value(), 4);

    // None is not a tab, so a position saved under it is dropped and reads back as 0, just like a
    // tab with nothing saved.
    picking->SaveScrollPos(SubCategory::None, 30);
    picking->SaveScrollPos(SubCategory::TOPS, 120);
    EXPECT_EQ(picking->GetScrollPos(SubCategory::TOPS), 120);
    EXPECT_EQ(picking->GetScrollPos(SubCategory::None), 0);
    EXPECT_EQ(picking->GetScrollPos(SubCategory::SHOES), 0);
    picking->ClearAllScrollPos();
    EXPECT_EQ(picking->GetScrollPos(SubCategory::TOPS), 0);
    EXPECT_FALSE(picking->IsCoordinatedItem("1-1-002-F"));
}

} // namespace Verant::Pomlet::Inventory

namespace Verant::Pomlet::Inventory {

TEST_F(InventoryModelTest, ThePickerTicksUpToEightKindsAndAsksFirstForLockedOrWornItems)
{
    const auto picking = Open(Mode::PRESENT);
    picking->ChangeCategory(MainCategory::POMLET_FASHION);
    const auto screen = Await(layers->AddLayerAsync<InventoryLayer>(LayerType::Front, SubLayerType::InventoryLayer));
    screen->Setup(Mode::PRESENT, false, {}, {}, {}, {}, picking);
    // The handler shares its model and its list layout with the screen, so a tick made through it
    // shows in the screen's own count.
    const auto list = Make<InventoryListHandler>(picking, Ref<InventoryListLayout>(screen->GetListLayout()));
    // What the handler is told, kept by an owner of the callbacks.
    const auto owner = MakeShared<int>(0);
    int maxWarnings = 0;
    std::vector<std::string> unlocks;
    std::vector<std::string> worn;
    // The stubs answer by id alone, so the ids used below need no master or stock. Each item is
    // owned twice; "worn" has both copies in use, "locked" is locked, and other ids are free to
    // tick.
    list->Setup({
        .onPresentMaxWarning = {owner, [&] { ++maxWarnings; }},
        .onPomletWearingAllWarning = {owner, [&](const std::string& id, bool) { worn.push_back(id); }},
        .getUseCount = [](const std::string& id) { return id == "worn" ? 2 : 0; },
        .getOwnCount = [](const std::string&) { return 2; },
        .getOwnIsLock = [](const std::string& id) { return id == "locked"; },
        .onCheckItemUnlock = {owner, [&](const std::string& id) { unlocks.push_back(id); }},
    });
    list->ShowCategoryList(picking->SubCategory());

    // Neither call ticks anything: each stops at its question to the player. The eight kinds that
    // follow therefore start from zero and all fit.
    list->OnCheckItem("locked", true);
    list->OnCheckItem("worn", true);
    EXPECT_EQ(unlocks, std::vector<std::string>{"locked"});
    EXPECT_EQ(worn, std::vector<std::string>{"worn"});
    for (int kind = 0; kind < 8; ++kind)
        list->OnCheckItem("kind" + std::to_string(kind), true);
    EXPECT_EQ(picking->PresentItemCount().Value(), 8);
    Advance(1);
    EXPECT_EQ(TextOf("selectCount"), "選択中:8/8");
    Screenshot("picker");
    // A ninth kind is refused before its lock is looked at; unticking always works.
    list->OnCheckItem("locked", true);
    EXPECT_EQ(maxWarnings, 1);
    EXPECT_EQ(unlocks.size(), 1U);
    list->OnCheckItem("kind3", false);
    EXPECT_EQ(picking->PresentItemCount().Value(), 7);
    EXPECT_EQ(list->GetCellLabel(1, 3), "2/3");
    // Browsing ticks nothing.
    picking->SetMode(Mode::NORMAL);
    // This kind was unticked just above, so a tick that got through would bring the count back to
    // 8.
    list->OnCheckItem("kind3", true);
    EXPECT_EQ(picking->PresentItemCount().Value(), 7);
}

// The category tabs are round pills with a border: their mark and words, the longest of which is Japanese, stand clear
// of the pill's edges, so that neither runs under the border where it rounds off.
TEST_F(InventoryModelTest, EachCategoryTabHoldsItsMarkAndWordsWithinItsPill)
{
    const auto browsing = Open(Mode::NORMAL);
    const auto screen = Await(layers->AddLayerAsync<InventoryLayer>(LayerType::Front, SubLayerType::InventoryLayer));
    screen->Setup(Mode::NORMAL, false, {}, {}, {}, {}, browsing);
    Advance(0.5);
    constexpr float Clearance = 6; // Past the border, where a glyph would touch the curve of the pill's end.
    for (const char* tab : {"mainFASHION", "mainFACE", "mainBASE", "mainFRUIT", "mainPOMLET_FASHION"}) {
        const Ref<Node> pill = Find(tab);
        const Rect frame = pill->Get<RectTransform>()->WorldBounds();
        // The bounds are in world units and the clearance is in the pill's own, so it is scaled to
        // match: at a scale of 0.5, 6 becomes 3.
        const float clear = Clearance * pill->WorldScale().x;
        for (const Ref<Node>& part : pill->Children()) {
            // Inactive parts are not drawn, so it does not matter where they lie. The child named
            // Panel is passed over as well, and every other child has to keep clear of both ends.
            if (!part->IsActiveInHierarchy() || part->Name() == "Panel")
                continue;
            const Rect drawn = part->Get<RectTransform>()->WorldBounds();
            EXPECT_GE(drawn.x, frame.x + clear) << tab << ": " << part->Name() << " runs into the pill's left end";
            EXPECT_LE(drawn.x + drawn.width, frame.x + frame.width - clear)
                << tab << ": " << part->Name() << " runs into the pill's right end";
        }
    }
    Screenshot("tabs");
}

} // namespace Verant::Pomlet::Inventory
