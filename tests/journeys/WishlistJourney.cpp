#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/present/PresentLayer.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "app/wishlist/WishlistLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "present/present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/player.pb.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr const char* Wings = "1001-1-036-F";        // One held by a new player.
constexpr const char* Planter = "3001-1-003-P";      // Two held, both placed on the island.
constexpr const char* FlowerCrown = "2001-1-002-PF"; // Two held, neither worn.
constexpr const char* BasicShirt = "0-0-000-F";      // May not be given away.

/// The wish lists: the player's own from the menu, and Mimi's from her profile, whose wishes the player may answer
/// with a present.
class WishlistJourney : public GameJourney {
protected:
    void SetUp() override
    {
        GameJourney::SetUp();
        sandbox.Edit([](Sandbox::Context& context) {
            auto& lists = context.EditWorld<stored::Lists>("new-player");
            for (const auto& [id, at] : {std::pair{Wings, 1'766'000'000'000}, std::pair{Planter, 1'766'100'000'000},
                                         std::pair{"1001-1-021-F", 1'766'200'000'000}}) {
                auto& wish = *lists.add_wishes();
                wish.set_item_id(id);
                wish.set_add_at(at);
            }
            // Presents open at level 10, for players with a transfer ID.
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
            for (auto& item : *context.EditWorld<stored::Inventory>("new-player").mutable_items())
                if (item.id() == BasicShirt)
                    item.set_stock(2);
        });
        StartOnTheIsland();
        sandbox.EditPlayer([](Sandbox::Player self) { self.Account().set_login_id("wisher"); });
        Advance(1);
    }

    /// The reads of Mimi's lists of one kind.
    template<typename Method>
    long ReadsOfMimis(const Method& method)
    {
        return std::ranges::count_if(sandbox.Requests(method),
                                     [](const auto& request) { return request.mycode() == "MIMI0001"; });
    }

    Ref<WishlistLayer> Screen() { return WaitFor<WishlistLayer>(); }

    /// The item ids of the rows shown, or of the bundle's items.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> ids;
        const WishlistLayout& list = Screen()->List();
        for (int index = 0; index < static_cast<int>(list.Count()); ++index)
            for (const WishlistItemData& entry : list.GetData(index)->Items)
                ids.push_back(entry.Master->id());
        return ids;
    }

    void OpenTab(std::string_view tab)
    {
        Tap(std::string(tab));
        Advance(0.5);
    }

    /// The player's own wishes, from the menu, with the three the fixture gave.
    void OpenOwnWishlist()
    {
        Tap("menuToggle");
        WaitFor("wishListButton");
        Advance(0.5);
        Tap("wishListButton");
        WaitFor("WishlistLayer");
        RunUntil([&] { return Shown().size() == 3u; }, "the three wishes");
    }

    void OpenMimisWishlist()
    {
        OpenMimisProfile();
        TapText("ウィッシュ\nリスト");
        WaitFor("WishlistLayer");
        Advance(1);
    }
};

} // namespace

// The menu opens the player's own wishes with their count; a wish turned off stays listed, its heart empty, until the
// list is built again, and the duplicates offer the private marks.
TEST_F(WishlistJourney, TheOwnListCountsItsWishesAndKeepsATurnedOffWishUntilItIsBuiltAgain)
{
    OpenOwnWishlist();
    WaitForText("wishCountLabel", "3");
    WaitForText("totalCountLabel", "/30");
    EXPECT_TRUE(IsShown("wishlistPanel"));
    EXPECT_FALSE(IsShown("priorityHeader")) << "the own list has no priorities";
    Advance(0.5);
    Screenshot("own-wishes");

    Tap(std::string(Wings) + "/wishlistButton");
    WaitForText("ウィッシュリストから削除しました");
    EXPECT_EQ(sandbox.Requests(::wishlist::WishList::Unregist).back().item_id(), Wings);
    WaitForText("wishCountLabel", "2");
    EXPECT_EQ(Shown().size(), 3u) << "the entry stays until the list is built again";
    EXPECT_FALSE(Find<ToggledGraphic>(std::string(Wings) + "/wishlistButton")->Flag());

    // The duplicates: only what may be given, each with its count and private mark.
    OpenTab("doubleTab");
    RunUntil([&] { return std::ranges::count(Shown(), FlowerCrown) == 1; }, "the duplicates");
    EXPECT_EQ(std::ranges::count(Shown(), BasicShirt), 0) << "what may not be given is not listed";
    EXPECT_TRUE(IsShown("privateFilter"));
    EXPECT_EQ(TextOf(std::string(FlowerCrown) + "/stockLabel"), "2/2");
    Tap(std::string(FlowerCrown) + "/privateButton");
    RunUntil([&] { return sandbox.CallCount(::wishlist::PrivateList::Regist) == 1; }, "the private mark");
    EXPECT_EQ(sandbox.Requests(::wishlist::PrivateList::Regist).back().item_id(), FlowerCrown);
    Advance(0.5);
    Screenshot("own-duplicates");

    OpenTab("wishTab");
    RunUntil([&] { return Shown().size() == 2u; }, "the wishes built again");
    EXPECT_EQ(std::ranges::count(Shown(), Wings), 0);

    // What the avatar wears is one bundle of the outfit.
    OpenTab("wearingTab");
    RunUntil([&] { return Screen()->List().IsBundle() && !Shown().empty(); }, "the outfit");
    EXPECT_EQ(Screen()->List().Count(), 1u);
    EXPECT_FALSE(IsShown("filterButton"));
    Advance(0.5);
    Screenshot("own-outfit");

    Tap("WishlistLayer/closeButton");
    WaitForGone("WishlistLayer");
}

// Two hearts tapped one after the other both turn off, though the first one's call is still out when the second
// is tapped.
TEST_F(WishlistJourney, TwoHeartsTappedWhileTheFirstCallIsOutBothTurnOff)
{
    OpenOwnWishlist();
    Advance(0.5);

    const std::string first = std::string(Planter) + "/wishlistButton";
    const std::string second = "1001-1-021-F/wishlistButton";
    // The first heart's call is slow to come back; the second heart is tapped meanwhile.
    sandbox.Inject(::wishlist::WishList::Unregist, Sandbox::Fault::Delay(std::chrono::milliseconds(1500)));
    Tap(first);
    Advance(0.5);
    Tap(second);
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::wishlist::WishList::Unregist), 2);
    EXPECT_EQ(TextOf("wishCountLabel"), "1");
    EXPECT_FALSE(Find<ToggledGraphic>(first)->Flag());
    EXPECT_FALSE(Find<ToggledGraphic>(second)->Flag());
    WaitForToastsPlaced();
    Screenshot("two-hearts");
    // The toast that tells of it rests at the top, where it slid in.
    ExpectToastsAtTheTop({WaitFor<ToastLayer>()});
}

// Another player's lists are read once an opening and leave out what she keeps private; a wished item the player holds
// twice goes into a present to her, and one that may not be given is refused.
TEST_F(WishlistJourney, AFriendsWishesAreReadOnceAndAnsweredWithAPresent)
{
    sandbox.Edit([](Sandbox::Context& context) {
        auto& hidden = *context.PlayerByMycode("MIMI0001").State<stored::Lists>().add_hidden();
        hidden.set_item_id(Planter);
    });
    OpenMimisWishlist();
    RunUntil([&] { return Shown().size() == 3u; }, "Mimi's wishes");
    EXPECT_FALSE(IsShown("wishlistPanel")) << "another player's count is not shown";
    EXPECT_TRUE(IsShown("priorityHeader"));
    EXPECT_TRUE(IsShown(std::string(FlowerCrown) + "/doubleIcon")) << "the player could give it";
    EXPECT_FALSE(IsShown(std::string(Wings) + "/doubleIcon"));
    Advance(0.5);
    Screenshot("mimis-wishes");

    OpenTab("doubleTab");
    RunUntil([&] { return std::ranges::count(Shown(), FlowerCrown) == 1; }, "her duplicates");
    EXPECT_EQ(std::ranges::count(Shown(), Planter), 0) << "she keeps it private";
    OpenTab("wearingTab");
    RunUntil([&] { return Screen()->List().IsBundle() && !Shown().empty(); }, "her outfit");
    EXPECT_EQ(ReadsOfMimis(::wishlist::EquipList::List), 1);
    OpenTab("wishTab");
    RunUntil([&] { return Shown().size() == 3u; }, "her wishes again");
    EXPECT_EQ(ReadsOfMimis(::wishlist::WishList::List), 1) << "a tab is read once an opening";
    EXPECT_EQ(ReadsOfMimis(::wishlist::DoubleList::List), 1);

    // The priority switch brings first what the player could give.
    Tap("doubleFirstToggle");
    RunUntil([&] { return !Shown().empty() && Shown().front() == FlowerCrown; }, "the giftable first");

    Tap(std::string(BasicShirt) + "/cellButton");
    WaitFor("ItemDetailLayer");
    Advance(1);
    Tap("presentButton");
    WaitForText("贈ることが出来ないアイテムです。");
    Advance(0.5);
    Screenshot("may-not-be-given");
    Tap("PopupLayer/okButton");
    WaitForGone("PopupLayer");
    PressBack();
    WaitForGone("ItemDetailLayer");

    Tap(std::string(FlowerCrown) + "/cellButton");
    WaitFor("ItemDetailLayer");
    Advance(1);
    Tap("presentButton");
    const auto present = WaitFor<PresentLayer>();
    WaitForText("ミミ");
    Advance(1);
    Screenshot("present-for-mimi");
    EXPECT_TRUE(IsShown(std::string("PresentLayer/") + FlowerCrown) || ShowsText("はなかんむり"));
}

// A present sent from a friend's wishes leaves the list showing what the player still holds: the one piece left is no
// longer a spare to give, and the server holds the same.
TEST_F(WishlistJourney, APresentFromAFriendsWishesLeavesTheListWithTheStockThatRemains)
{
    OpenMimisWishlist();
    RunUntil([&] { return Shown().size() == 3u; }, "Mimi's wishes");
    ASSERT_TRUE(IsShown(std::string(FlowerCrown) + "/doubleIcon"));
    const auto heldOnTheList = [&] {
        const WishlistLayout& list = Screen()->List();
        for (int index = 0; index < static_cast<int>(list.Count()); ++index)
            for (const WishlistItemData& entry : list.GetData(index)->Items)
                if (entry.Master->id() == FlowerCrown)
                    return entry.Item->stock();
        return -1;
    };
    EXPECT_EQ(heldOnTheList(), 2);

    Tap(std::string(FlowerCrown) + "/cellButton");
    WaitFor("ItemDetailLayer");
    Advance(1);
    Tap("presentButton");
    WaitFor<PresentLayer>();
    WaitForText("ミミ");
    Advance(1);
    Tap("PresentLayer/presentButton");
    WaitFor("PresentCommissionPopupLayer");
    Advance(0.5);
    Tap("okButton");
    WaitForText("プレゼントを贈りました");
    TapText("OK");
    WaitForGone("PresentLayer");
    if (IsShown("ItemDetailLayer")) {
        PressBack();
        WaitForGone("ItemDetailLayer");
    }

    RunUntil([&] { return heldOnTheList() == 1; }, "the list's stock after the present");
    EXPECT_FALSE(IsShown(std::string(FlowerCrown) + "/doubleIcon")) << "the last piece is no spare";
    int held = 0;
    sandbox.EditPlayer([&](Sandbox::Player self) {
        for (const auto& item : self.State<stored::Inventory>().items())
            if (item.id() == FlowerCrown)
                held += item.stock();
    });
    EXPECT_EQ(held, 1);
    EXPECT_EQ(sandbox.Requests(::present::Present::SendPresent).back().mycode(), "MIMI0001");
    Advance(0.5);
    Screenshot("after-the-present");
}

// What another player wears comes as one bundle of the outfit, hair parts and all; a hair part is wished as the hair
// style it belongs to.
TEST_F(WishlistJourney, AStrangersOutfitIsOneBundleAndAHairPartIsWishedAsItsStyle)
{
    Tap("visitToggle");
    WaitFor("friendListButton");
    Advance(0.5);
    Tap("friendListButton");
    WaitFor("searchTab");
    Tap("searchTab");
    WaitForText("おすすめ");
    Advance(1);
    // Sora, found by his ID: the recommended players are whoever signed in last.
    Tap("mycodeTypeToggles");
    WaitForText("placeholder", "IDで検索");
    Type("searchInputField", "SORA0002");
    Input::Send(KeyInput{Key::Enter});
    WaitForText("ソラ");
    Advance(1);
    Tap("profileButton[0]");
    WaitForText("mycodeLable", "ID: SORA0002");
    Advance(1);
    TapText("ウィッシュ\nリスト");
    WaitFor("WishlistLayer");
    OpenTab("wearingTab");
    RunUntil([&] { return Screen()->List().IsBundle() && !Shown().empty(); }, "Sora's outfit");
    EXPECT_EQ(Screen()->List().Count(), 1u);
    EXPECT_EQ(std::ranges::count(Shown(), "1001-1-011-F"), 1) << "the front hair is in the bundle";
    EXPECT_EQ(std::ranges::count(Shown(), "1001-1-012-F"), 1) << "and the back hair";
    Advance(0.5);
    Screenshot("soras-outfit");

    Tap("1001-1-011-F/wishlistButton");
    WaitForText("ウィッシュリストに追加されました");
    EXPECT_EQ(sandbox.Requests(::wishlist::WishList::Regist).back().item_id(), "1001-1-010-F");
    // Both parts stand for the one style, so both hearts fill.
    RunUntil([&] { return Find<ToggledGraphic>("1001-1-012-F/wishlistButton")->Flag(); }, "the other part's heart");
}

// The server keeps the limit: a wish past it is refused with the server's words, and the heart that the tap filled
// empties again.
TEST_F(WishlistJourney, AWishPastTheLimitIsRefusedAndItsHeartEmptiesAgain)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::master::ClientSettingMstReply>("masters/settings")
            .mutable_wishlist_setting()
            ->set_max_wishlist(3);
    });
    OpenMimisWishlist();
    RunUntil([&] { return Shown().size() == 3u; }, "Mimi's wishes");
    const std::string heart = std::string(FlowerCrown) + "/wishlistButton";
    Tap(heart);
    WaitForText("ほしいものリストがいっぱいです");
    RunUntil([&] { return !Find<ToggledGraphic>(heart)->Flag(); }, "the heart empty again");
    EXPECT_FALSE(ShowsText("ウィッシュリストに追加されました"));
    Advance(0.5);
    Screenshot("list-full");
}

} // namespace Verant::Pomlet
