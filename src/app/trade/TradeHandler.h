#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/trade/ClientTradeData.h"
#include "app/trade/ItemOfferHandler.h"
#include "app/trade/TradeDataModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/wishlist/WishlistOpener.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trade {
class CheckHaveNeedRespondReply;
class ProcessResultReply;
class SettingReply;
class TradeData;
class TradeDetailReply;
} // namespace trade
namespace translate_enum {
enum DataCategory : int;
}

namespace Verant::Pomlet {

class FriendHandler;
class GlobalTelopBar;
class IEditTradeItems;
class ILayerHandler;
class INetworkHandler;
class ISoundHandler;
class InventoryHandler;
class PomletEquipmentHandler;
class ProfileHandler;
class TradeConfirmLayer;
class TradeRequestLayer;

/// Trades between friends: a new request with the player's offer, and an open trade of the gift box answered,
/// completed or cancelled, with the thank-you after it. It checks that the player may trade, opens the trade screens,
/// makes every call and shows every popup, and puts the header and the news bar back when the trade screens close.
///
/// Beside the flow of one trade it keeps, for the whole run, the news of trades not yet seen and the pushed trade
/// notices waiting to be shown.
class TradeHandler final : public ItemOfferHandler {
public:
    /// `onOpenAccount` opens the screen where the transfer ID is set.
    TradeHandler(IAppHandlers& handlers, Weak<ProfileHandler> profileHandler, Weak<FriendHandler> friendHandler,
                 ISoundHandler& soundHandler, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                 Callback<> onOpenAccount = {});

    /// How a wish list opens a new request of this handler's to its owner with the items picked there.
    static WishlistOpener ForWishlist(Ref<TradeHandler> trade);
    /// A new request, with the friend and the items of `initSetting` where it names them. `onCloseCallback` hears
    /// whether a request went out; `updateListFunc` refreshes the caller's items when a creature gave one up.
    void OpenTradeRequest(TradeDefine::TradeRequestSetting initSetting, Callback<void(bool)> onCloseCallback,
                          Callback<> updateListFunc, bool isCheck);
    /// One trade of the gift box, in the layout of its state and of the player's side. `onUpdateBadgeCallback` hears
    /// of a trade seen for the first time; `onOpenTradeAfterCallback` follows a completed trade.
    void OpenTradeConfirm(ClientTradeData data, Callback<void(const ClientTradeData&)> onUpdateBadgeCallback,
                          Callback<> onOpenTradeAfterCallback, Callback<void(bool)> onCloseCallback,
                          Callback<> updateListFunc);
    /// Closes every trade screen at once, as the scene goes.
    Task<> Unload();

    /// The offer being edited: the list that the open screen shows.
    Ref<ItemInfoList> GetRequestItem() const { return tradeDataModel.RequestItemList; }
    /// Offers as many pieces of the item as may go.
    void SetItemCountMax(const std::string& id);

    /// Some trade news is unseen: the menus light the gift box while it is set.
    static bool IsNewBadge();
    /// The trades the player sent have news.
    static bool IsNewSender();
    /// The trades offered to the player have news.
    static bool IsNewReceiver();
    /// The finished and cancelled trades have news.
    static bool IsNewLog();

    /// Pushed trade notices are kept from now on, until `ClearPush`.
    static void SetPushReceiveOn();
    /// Drops the kept notices and keeps none until `SetPushReceiveOn`, as a new sign-in begins.
    static void ClearPush();
    /// Keeps a pushed trade notice while notices are kept; drops it otherwise.
    static void AddPush(std::string message);
    /// Shows every kept notice as a toast, oldest first, and forgets them.
    static void CreatePush(ILayerHandler& layerHandler);
    /// Whether notices are kept now.
    static bool IsPushReceiving();

    /// Asks the server for the news; none when the call failed, which leaves the news as it was.
    static Task<Ref<const ::trade::CheckHaveNeedRespondReply>> FetchNewBadgeListTask(Ref<INetworkHandler> network);
    /// Takes the news from a reply; none changes nothing.
    static void UpdateNewBadge(const ::trade::CheckHaveNeedRespondReply* reply);

    /// "Automatic cancel in" over the time left until `expireTime`, in red; empty without a time.
    static std::string GetExpireText(std::int64_t expireTime);

private:
    // Shared by both flows.
    Task<> Close(bool isDoneTrade, bool isTradeRequest);
    Task<Ref<const ::trade::SettingReply>> RequestSetting();
    /// True when a trade with the friend is open and the question is showing; its answer runs `onSelect`.
    Task<bool> CheckTrading(std::string friendMycode, std::string friendName, Callback<void(bool)> onSelect);
    Task<> OpenCheckTradeRequest(std::string nickname, Callback<void(bool)> onSelect);
    std::vector<TradeDefine::SendMessage> PickupMessages(const std::array<std::string_view, 3>& ids) const;

    // The request side.
    Task<> OpenTradeRequestFlow(TradeDefine::TradeRequestSetting initSetting, Callback<void(bool)> onCloseCallback,
                                Callback<> updateListFunc, bool isCheck);
    Task<> UpdateFriendWishList();
    void OnTapAddItem(Ref<ItemInfoList> requestItems);
    void OnSelectItems(const std::vector<std::string>& items);
    void RemoveNotSelectedItems(const std::vector<std::string>& selectedItems);
    void AddItemInfoForRequestItemList(const std::vector<std::string>& selectedItems);
    void OnTapIncreaseItem(const Ref<ItemInfo>& itemInfo);
    void UpdateItemsAndComission(const Ref<ItemInfo>& itemInfo);
    void OnTapDeleteItem(const std::string& itemId);
    void OnTapTradeRequestItemThumb(const std::string& itemId);
    void OnTapOpenFriendList();
    Task<> OnSelectFriend(std::string mycode, std::string nickName, std::string thumb, bool isCheck);
    Task<> OnTapTradeRequest();

    // The confirm side.
    Task<> OpenTradeConfirmFlow(ClientTradeData data, Callback<void(const ClientTradeData&)> onUpdateBadgeCallback,
                                Callback<> onOpenTradeAfterCallback, Callback<void(bool)> onCloseCallback,
                                Callback<> updateListFunc);
    Task<Ref<const ::trade::TradeDetailReply>> TradeDetailRequest(std::string tradeId, bool isCompleted,
                                                                  std::string mycode);
    Ref<ItemInfoList> ConfirmItems(const ::trade::TradeData& data, bool sender) const;
    Task<> SetupConfirmLayer(Ref<const ::trade::SettingReply> setting, GiftboxCategory category,
                             Ref<const ::trade::TradeData> trade, std::vector<TradeDefine::SendMessage> messages);
    void SetupTradeConfirmLayerByState(GiftboxCategory category, const ::trade::TradeData& trade,
                                       std::vector<TradeDefine::SendMessage> messages);
    /// Reads the belongings and the balances again, after the server moved items of the player's.
    Task<> ReloadHoldings();
    void OnTapTradeConfirmItemThumb(const std::string& itemId);
    Task<> OnTapTradeRequestCancel();
    Task<> SendCancelTrade(std::string tradeId, std::string mycode);
    Task<> OnTapTradeReplyOk();
    Task<> OnTapTradeCompOk();

    // Sending, leaving, thanks and translation.
    /// The items and fees of the offer on a trade screen, as the fee popup shows them.
    struct Offer {
        ItemCounts items;
        std::int64_t needGp = 0;
        std::int64_t listGp = 0;
        std::int64_t needVerera = 0;
        std::int64_t listVerera = 0;
    };
    /// The offer being written, once the checks let it go; none after a check's popup said what is wrong.
    std::optional<Offer> CheckedOffer(bool isMessageError);
    /// Asks the player to go on at the offer's fees, `confirm` on the popup's button under `question`, and trades on
    /// yes: as the answer to a request, or as a request of the player's.
    Task<> ConfirmFees(Offer offer, std::string msgTextId, std::string msgText, std::string confirm,
                       std::string question, bool isTradeReply);
    Task<> OnTrade(std::string msgTextId, std::string msgText, ItemCounts items, std::int64_t totalGp,
                   std::int64_t totalVerera, bool isTradeReply, bool isTradeRequest);
    Task<> PostProcessingTheTrade(ItemCounts items, std::string popupText, bool isTradeRequest,
                                  Ref<const ::trade::ProcessResultReply> resultReply);
    Task<Ref<const ::trade::ProcessResultReply>> SendTradeRequest(std::string mycode, std::string msgTextId,
                                                                  std::string msgText, ItemCounts items,
                                                                  std::int32_t totalGp, std::int32_t totalVerera);
    Task<Ref<const ::trade::ProcessResultReply>> SendReplyTradeRequest(std::string tradeId, std::string mycode,
                                                                       std::string msgTextId, std::string msgText,
                                                                       ItemCounts items, std::int32_t totalGp,
                                                                       std::int32_t totalVerera);
    Task<> ShowReturnConfirmAndClose();
    Task<> OnTapThankYouMessage(std::string logId);
    Task<> SendThankYouMessage(std::string logId, std::string message);
    void SetupTranslationCallback(::translate_enum::DataCategory category);
    Task<> OnTranslationText(::translate_enum::DataCategory category, std::string text, bool isSender);

    /// The item editor of the open trade screen.
    Weak<IEditTradeItems> editTradeItems;
    Weak<TradeRequestLayer> tradeRequestLayer;
    Weak<TradeConfirmLayer> tradeConfirmLayer;
    Callback<void(bool)> onCloseCallback;
    Callback<> onOpenTradeAfterCallback;
    TradeDataModel tradeDataModel;
    bool isTradeSending = false;
    bool isCheckTrading = false;
};

} // namespace Verant::Pomlet
