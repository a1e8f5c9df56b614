#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/present/PresentDefine.h"
#include "app/trade/ItemOfferHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/items/ItemInfo.h"
#include "app/wishlist/WishlistOpener.h"
#include "engine/core/Shared.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace present {
class SettingReply;
}

namespace Verant::Pomlet {

class FriendHandler;
class GlobalTelopBar;
class ISoundHandler;
class InventoryHandler;
class PomletEquipmentHandler;
class PresentLayer;
class ProfileHandler;

/// Presents of items to a friend, for a fee in GP and verera per piece. It checks that the player may send one, opens
/// the present screen with what the opener chose, lets the player choose the friend, the items and their counts, checks
/// the present and sends it, and puts the header and the news bar back when the screen closes.
///
/// Every scene that lets the player give keeps one: the home island, a visit, the park.
class PresentHandler final : public ItemOfferHandler {
public:
    /// `onOpenAccount` opens the screen where the transfer ID is set.
    PresentHandler(IAppHandlers& handlers, Weak<ProfileHandler> profileHandler, Weak<FriendHandler> friendHandler,
                   ISoundHandler& soundHandler, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                   Callback<> onOpenAccount = {});

    /// How a wish list opens this handler's present screen to its owner with the items picked there.
    static WishlistOpener ForWishlist(Ref<PresentHandler> present);
    /// The present screen, with the friend and the items of `initSetting` where it names them. `onCloseCallback` hears
    /// whether a present went out; `updateListFunc` refreshes the opener's items when a creature gave one up.
    void OpenPresent(PresentDefine::PresentSetting initSetting, Callback<void(bool)> onCloseCallback,
                     Callback<> updateListFunc);
    /// Closes the present screen at once, as the scene goes.
    Task<> Unload();

    /// The items of the open present screen; none while none is open.
    Ref<ItemInfoList> GetRequestItem() const;
    /// Puts as many pieces of the item into the present as may go.
    void SetItemCountMax(const std::string& id);

private:
    // Opening and editing.
    Task<> OpenPresentFlow(PresentDefine::PresentSetting initSetting, Callback<void(bool)> onCloseCallback,
                           Callback<> updateListFunc);
    Task<Ref<const ::present::SettingReply>> RequestSetting();
    std::vector<TradeDefine::SendMessage> Messages() const;
    Task<> UpdateFriendWishList(std::string friendMycode);
    void OnTapAddItem(const std::string& friendMycode);
    void OnSelectItems(const std::vector<std::string>& items);
    void OnTapIncreaseItem(const Ref<ItemInfo>& itemInfo);
    void OnTapItemThumb(const std::string& itemId);
    void OnTapOpenFriendList();
    Task<> OnSelectFriend(std::string mycode);

    // Checking, sending and closing.
    Task<> OnTapPresent(std::int64_t needGp, std::int64_t needOriginalGp, std::int64_t needVerera,
                        std::int64_t needOriginalVerera, Ref<ItemInfoList> presentItemList, std::string friendMycode);
    Task<> Present(std::string friendMycode, std::string messageId, std::string message, std::int64_t needGp,
                   std::int64_t needVerera, ItemCounts items);
    /// Reads the belongings and the balances again, after a send whose answer may have been lost.
    Task<> ReloadHoldings();
    Task<> Close(bool isDonePresent);
    Task<> ShowReturnConfirmAndClose();

    Weak<PresentLayer> presentLayer;
    Callback<void(bool)> onCloseCallback;
    /// The prefill, and then the list that the open screen shows.
    Ref<ItemInfoList> itemList = MakeShared<ItemInfoList>();
    std::vector<std::string> friendWishItemList;
    bool isFirstShowInventory = true;
    bool isPresentSending = false;
    /// A present screen is open and its opener has not yet heard it close.
    bool isScreenOpen = false;
};

} // namespace Verant::Pomlet
