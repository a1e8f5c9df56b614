#pragma once

#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/myshop/history/MyShopHistoryLayer.h"
#include "app/myshop/history/MyShopHistoryList.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/myshop/screens/MyShopReceiptLayer.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "bbs/bbs.client.h"
#include "block/block.client.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "myshop/myshop.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Verant::Pomlet {

/// Worn by nobody and sold in no shop, so that it may be listed.
inline constexpr const char* Balloon = "1001-1-034-F";
inline constexpr const char* GpItem = "9100-0-001-CU";

/// The players' shops: the player's own, listed, sold from and collected, and a neighbour's, bought from.
class MyShopGameJourney : public GameJourney {
protected:
    /// The shop lists only what the player can spare, so the players of these journeys hold two of each item they
    /// list.
    void SetUp() override
    {
        GameJourney::SetUp();
        sandbox.Edit([](Sandbox::Context& context) {
            for (auto& item : *context.EditWorld<stored::Inventory>("new-player").mutable_items())
                if (std::ranges::count(ListedItems, item.id()) > 0)
                    item.set_stock(2);
        });
    }

    static constexpr std::array<std::string_view, 4> ListedItems = {Balloon, "1001-1-035-F", "1001-1-036-F",
                                                                    "1001-1-037-F"};

    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    void OpenOwnShop()
    {
        WaitFor("myShopButton");
        Advance(0.5);
        Tap("myShopButton");
        WaitFor<MyShopLayer>();
        WaitFor("sellButton");
        Advance(1);
    }

    /// A new player's way to their friend Mimi's island and into her shop of four products.
    void OpenMimisShop()
    {
        StartOnTheIsland();
        Advance(1);
        VisitMimisShop();
    }

    /// From the home island: Mimi's island, and her shop open on it.
    void VisitMimisShop()
    {
        // The visit menu's own button, not the island's of the same name, which shows before the menu has opened.
        Tap("visitToggle");
        WaitFor("PomletMainVisitMenu/friendButton");
        Advance(0.5);
        Tap("PomletMainVisitMenu/friendButton");
        WaitForVisitedIsland();
        Tap("myShopButton");
        WaitFor<MyShopLayer>();
        WaitForText("soldInfoText", "4/15");
        Advance(2);
    }

    /// Lists an item from the belongings at a price typed into the detail's entry.
    void ListItem(const std::string& itemId, const std::string& price, bool firstOfTheEvent = true)
    {
        Tap("sellButton");
        // The first listing of an event tells once which items may be listed.
        if (firstOfTheEvent) {
            WaitFor("okButton");
            Tap("okButton");
        }
        Tap(itemId);
        WaitFor("hideButton");
        Advance(0.5);
        Tap("hideButton");
        Type("priceInput/field", price);
        Input::Send(KeyInput{Key::Enter});
        Advance(0.5);
    }

    /// Lists an item and says yes to the listing, until the shop says that it is on sale.
    void PutOnSale(const std::string& itemId, const std::string& price, bool firstOfTheEvent = true)
    {
        ListItem(itemId, price, firstOfTheEvent);
        WaitFor("confirmSellButton");
        Tap("confirmSellButton");
        WaitFor<MyShopItemConfirmLayer>();
        Tap("yesButton");
        WaitForText("商品を出品しました");
    }

    /// The pieces of an item the player holds and that wait in the gift box, as the server has them.
    static int Everywhere(Sandbox::Player player, const std::string& id)
    {
        int count = 0;
        for (const auto& item : player.State<stored::Inventory>().items())
            if (item.id() == id)
                count += item.stock();
        for (const auto& gift : player.State<stored::Giftbox>().gifts())
            if (gift.item_id() == id)
                count += gift.qty();
        return count;
    }

    int PlayersPieces(const std::string& id)
    {
        int count = 0;
        sandbox.EditPlayer([&](Sandbox::Player self) { count = Everywhere(self, id); });
        return count;
    }

    std::int64_t MimisGp()
    {
        std::int64_t gp = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player mimi = context.PlayerByMycode("MIMI0001");
            const auto& wallet = mimi.State<stored::Wallet>();
            gp = wallet.free_gp() + wallet.paid_gp() + Everywhere(mimi, GpItem);
        });
        return gp;
    }

    /// Changes Mimi's product of that item on the server, as her own edit between two calls would.
    void EditMimisProduct(const std::string& itemId, const std::function<void(::myshop::ProductInfo&)>& edit)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            for (auto& product : *context.PlayerByMycode("MIMI0001").State<stored::MyShop>().mutable_products())
                if (product.item_id() == itemId)
                    edit(product);
        });
    }

    /// Taps away every popup that a failure left, until none is left and nothing is on its way.
    void LetEveryPopupGo()
    {
        RunUntil(
            [&] {
                for (const char* button : {"PopupLayer/okButton", "PopupLayer/yesButton"})
                    if (IsShown(button)) {
                        Advance(0.5);
                        Tap(button);
                        return false;
                    }
                return !IsSettling() && !IsShown("PopupLayer");
            },
            "the popups gone");
        HomeAgainFromTheTitle();
        Advance(1);
    }

    void ReloadHome()
    {
        Hub()->SceneHandler().LoadScene(SceneType::Pot);
        Advance(1);
        WaitForHome();
        Advance(2);
    }

    int ListedProducts()
    {
        int count = 0;
        sandbox.EditPlayer([&](Sandbox::Player self) { count = self.State<stored::MyShop>().products_size(); });
        return count;
    }

    std::int64_t PlayersGp()
    {
        std::int64_t gp = 0;
        sandbox.EditPlayer([&](Sandbox::Player self) { gp = GpOf(self); });
        return gp;
    }

    static std::int64_t GpOf(Sandbox::Player player)
    {
        const auto& wallet = player.State<stored::Wallet>();
        return wallet.free_gp() + wallet.paid_gp() + Everywhere(player, GpItem);
    }

    static std::int64_t BuyersGp(SecondPlayer& buyer)
    {
        std::int64_t gp = 0;
        buyer.Edit([&](Sandbox::Player player) { gp = GpOf(player); });
        return gp;
    }

    static int BuyersPiecesOf(SecondPlayer& buyer, const std::string& id)
    {
        int count = 0;
        buyer.Edit([&](Sandbox::Player player) { count = Everywhere(player, id); });
        return count;
    }

    static int BuyersPieces(SecondPlayer& buyer)
    {
        int count = 0;
        buyer.Edit([&](Sandbox::Player player) { count = Everywhere(player, Balloon); });
        return count;
    }
};

} // namespace Verant::Pomlet
