#include "support/game/GameJourney.h"

#include "app/inventory/InventoryHeaders.h"
#include "app/inventory/InventoryLayer.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "fashion/coordination.client.h"
#include "item/user_item.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "wishlist/wishlist.client.h"

namespace Verant::Pomlet {

namespace {

using Inventory::InventoryLayer;
using Inventory::InventorySubHeader;

/// The belongings of a player who has just signed up, opened from the island's outfit menu.
class InventoryJourney : public GameJourney {
protected:
    void OpenBelongings()
    {
        StartOnTheIsland();
        Tap("coordToggle");
        Tap("itemButton");
        WaitFor<InventoryLayer>();
        Advance(1);
    }

    /// The player's copy of an item on the server.
    ::item::UserItem ServerItem(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item;
        return {};
    }

    bool ServerHides(const std::string& itemId)
    {
        const auto lists = sandbox.State<stored::Lists>();
        return std::ranges::any_of(lists.hidden(), [&](const auto& entry) { return entry.item_id() == itemId; });
    }

    bool TabIsOn(std::string_view tab) { return Find<Q7Toggle>(tab)->IsOn(); }
};

} // namespace

TEST_F(InventoryJourney, BrowsesByKindOpensAnItemsDetailAndSeesWhereItIsSold)
{
    OpenBelongings();
    const auto book = sandbox.Requests(::fashion::Coordination::GetCoordiBookList);
    ASSERT_EQ(book.size(), 1U);
    EXPECT_EQ(book.back().page_param().page_no(), 0);
    EXPECT_EQ(book.back().page_param().limit(), 1000);
    // Clothes first, on the dresses, the newest first.
    WaitForText("sortName", "入手順");
    WaitFor("descIcon");
    EXPECT_TRUE(TabIsOn("mainFASHION"));
    EXPECT_TRUE(TabIsOn("tabONEPIECE"));
    WaitForText("1001-1-020-F/cellStock", "x1");
    Screenshot("dresses");

    // The dress's detail tells where it is sold: the gacha running now, its first run and the lucky bag.
    Tap("1001-1-020-F");
    const auto detail = WaitFor<ItemDetailLayer>();
    EXPECT_EQ(sandbox.Requests(::wishlist::WishList::DetailInfo).back().item_id(), "1001-1-020-F");
    WaitForText("はなのワンピース");
    EXPECT_EQ(detail->ShopPageCount(), 3);
    WaitForText("shopPages", "ピクニックガチャ");
    Advance(1);
    Screenshot("detail");

    Tap("wishlistButton");
    WaitForText("ウィッシュリストに追加されました");
    WaitForText("wishlistCount", "1");
    // A public copy turns private as it is locked.
    Tap("itemLockButton");
    WaitForText("公開設定を非公開にしました");
    Screenshot("locked");
    EXPECT_TRUE(ServerItem("1001-1-020-F").is_locked());
    EXPECT_TRUE(ServerHides("1001-1-020-F"));
    WaitFor("itemLockIcon");
    Tap("itemNameCopy");
    WaitForText("コピーしました");
    PressBack();
    WaitForGone("ItemDetailLayer");

    // Make-up opens on the eyes; the creatures' clothes tell how many are free of those held.
    Tap("mainFACE");
    WaitFor<InventorySubHeader>();
    WaitFor("tabEYE");
    EXPECT_TRUE(TabIsOn("tabEYE"));
    Tap("mainPOMLET_FASHION");
    WaitForGone("tabEYE");
    WaitForText("2001-1-002-PF/cellStock", "2/2");
    WaitForText("2001-1-001-PF/cellStock", "0/1");
    Screenshot("creature-clothes");
    // The island's goods open on the trees; all of them are one tab away, and the fashion tab kept its own.
    Tap("mainBASE");
    WaitFor("tabTREE");
    WaitForText("InventoryLayer/3000-1-001-P/cellStock", "x1");
    Tap("tabPOT_ALL");
    EXPECT_TRUE(TabIsOn("tabPOT_ALL"));
    Screenshot("island-goods");
    // Sorted by how many are held, the planter held twice comes up to the top of the list.
    Tap("filterButton");
    Tap("sortSTOCKDesc");
    Tap("confirmButton");
    WaitForText("sortName", "所持数順");
    WaitFor("descIcon");
    WaitForText("InventoryLayer/3001-1-003-P/cellStock", "x2");
    Screenshot("by-stock");
    Tap("mainFASHION");
    WaitFor("tabONEPIECE");
    EXPECT_TRUE(TabIsOn("tabONEPIECE"));
    Tap("closeButton");
    WaitForGone("InventoryLayer");
}

TEST_F(InventoryJourney, ALockedItemIsUnlockedBeforeItIsGivenAndAFailedLockChangesNothing)
{
    OpenBelongings();
    Tap("mainPOMLET_FASHION");
    Tap("InventoryLayer/2001-1-002-PF");
    WaitFor<ItemDetailLayer>();
    WaitForText("はなかんむり");

    // The server refuses the lock: the player hears why, and the item stays as it was.
    sandbox.Inject(::useritem::UserItemEntity::SetItemLockStatus,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(1));
    Tap("itemLockButton");
    WaitForText("ただいま混み合っています");
    Tap("okButton");
    EXPECT_FALSE(ServerItem("2001-1-002-PF").is_locked());
    WaitFor("itemUnLockIcon");

    Tap("itemLockButton");
    WaitForText("公開設定を非公開にしました");
    EXPECT_TRUE(ServerItem("2001-1-002-PF").is_locked());
    // A locked item asks to be unlocked before it can be given, and is public again once it is.
    Tap("presentButton");
    WaitForText("ロックを解除しますか?");
    Screenshot("unlock-question");
    Tap("yesButton");
    WaitForText("ダブりリストの公開設定を公開にしました");
    Screenshot("unlocked");
    EXPECT_FALSE(ServerItem("2001-1-002-PF").is_locked());
    EXPECT_FALSE(ServerHides("2001-1-002-PF"));
    WaitFor("itemUnLockIcon");
    // Presents open from level 10: the buttons look open all the same, and a new player who taps hears so.
    EXPECT_FALSE(Find<Q7Button>("presentButton")->LooksDisabled());
    EXPECT_FALSE(Find<Q7Button>("tradeButton")->LooksDisabled());
    Screenshot("giving-below-level");
    Tap("presentButton");
    WaitForText("この機能はホムLv10でつかえるようになります");
}

// Both of a new player's two planters stand on the island: neither is spare, and the detail's present button says so.
TEST_F(InventoryJourney, AnItemThatTheIslandPlacesOnEveryCopyIsNotGiven)
{
    OpenBelongings();
    Tap("mainBASE");
    WaitFor("tabORNAMENT");
    Tap("tabORNAMENT");
    Tap("InventoryLayer/3001-1-003-P");
    WaitFor<ItemDetailLayer>();
    WaitForText("はなのプランター");
    Tap("presentButton");
    WaitForText("このアイテムは使用中のため\n贈ることは出来ません。");
    Screenshot("in-use");
}

} // namespace Verant::Pomlet
