#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/layer/LayerType.h"
#include "app/giftbox/GiftboxData.h"
#include "app/trade/ClientTradeData.h"
#include "app/ui/items/ItemCountList.h"
#include "trade/trade.pb.h"

#include <optional>

#include <string>
#include <vector>

namespace item_type_enum {
enum ItemType : int;
}

namespace Verant::Pomlet {

class GiftboxItemDetailPopup;
class GiftboxListLayer;
class GlobalHeader;
class GlobalTelopBar;
class ISoundHandler;
class ProfileHandler;

/// The gift box: the gifts that wait, taken one at a time or all at once, and the histories of gifts taken and of
/// presents sent. It fetches each list when it is stale, keeps it until a gift changes hands, and puts the header
/// over the box.
class GiftboxHandler final : public AbstractHandler {
public:
    /// Opens the present screen, for a friend or for none (all empty); the bool tells whether a present went out.
    using OpenPresent = Callback<void(const std::string& mycode, const std::string& nickname,
                                      const std::string& thumbUrl, Callback<void(bool)> onClose)>;
    /// Opens the choice of a cage gift's creature; `onFinish` follows it.
    using OpenSpecialStorage = Callback<void(const std::string& giftKey, const std::string& itemId,
                                             ::item_type_enum::ItemType itemType, Callback<> onFinish)>;

    /// Opens a new trade request; the bool tells whether one went out.
    using OpenTradeRequest = Callback<void(Callback<void(bool)> onClose)>;
    /// Opens one trade; `onOpenTradeAfter` follows a trade carried out, `onClose` hears whether anything changed.
    using OpenTradeConfirm =
        Callback<void(ClientTradeData trade, Callback<> onOpenTradeAfter, Callback<void(bool)> onClose)>;

    GiftboxHandler(IAppHandlers& handlers, ISoundHandler& soundHandler, Weak<ProfileHandler> profileHandler,
                   OpenPresent openPresent, OpenTradeRequest openTradeRequest, OpenTradeConfirm openTradeConfirm,
                   Callback<void(const std::string&)> onScheme, OpenSpecialStorage openSpecialStorage);

    /// Opens the box on the gifts that wait; returns at once.
    void OpenGiftboxList();
    /// Opens the box on the trades offered to the player, or on those the player sent when only they have news.
    void OpenGiftboxListDirectTrade(bool isNewReceiver, bool isNewSender);
    /// Shows a trade seen again in its list, and the trade tabs' news as the server has it now.
    void TradeBadgeUpdate(const ClientTradeData* trade);
    /// Reads the trade tab on screen again, when the box is open on one: the partner may have answered, accepted or
    /// withdrawn a trade while the player was away from the game.
    void RefreshTradeTab();
    Task<> Unload();
    /// Starts the use of a connect card, by its gift key; `reloadGiftbox` shows the box as it is afterwards.
    using OpenConnectCard = Callback<void(const std::string& giftKey, Callback<> reloadGiftbox)>;
    void SetOnConnectCard(OpenConnectCard open) { openConnectCard = std::move(open); }
    /// Who shows a trick that a gift taught, by its spell id: the trick-received animation.
    void SetOnTrickLearnt(Callback<void(const std::string&)> onLearnt) { onTrickLearnt = std::move(onLearnt); }
    /// Who opens the creature storage, where a creature that a gift brought waits.
    void SetOnOpenStorage(Callback<> open) { openStorage = std::move(open); }

private:
    struct TabCache {
        std::vector<::giftbox::GiftboxItem> gifts;
        bool stale = true;
    };

    Task<> OpenGiftboxListFlow(std::optional<GiftboxCategory> tradeTab);
    void InitListData();
    TabCache& CacheOf(GiftboxCategory category);
    Task<> OnRequestList(GiftboxCategory category);
    Task<Ref<const ::giftbox::GiftboxListReply>> RequestList(GiftboxCategory category);
    /// Shows a tab's cache while that tab is the one on screen.
    void ShowCache(GiftboxCategory category);
    Task<> OnOpenBox(GiftboxData gift);
    Task<> OnTapBox(GiftboxData gift);
    /// The detail's foot: takes a gift that waits, or sends a present back to the sender of one taken.
    void OnGiftboxItemDetailPopupConfirm(const GiftboxData& gift);
    Task<> TranslateGift(GiftboxData gift, std::string text, Weak<GiftboxItemDetailPopup> popup);
    Task<> OnBulkReceive();
    /// One row per item that a bulk receive delivered, in the server's order.
    ItemCountRows GetGiftBulkList(const ::giftbox::GiftboxBulkOpenReply& reply) const;
    void OnCloseBulkPopup();
    /// Takes what the server handed over into the belongings and the balances.
    Task<> TakeIn(std::vector<std::pair<std::string, int>> items);
    /// Reads the belongings and the balances again, after a call whose answer may have been lost.
    Task<> ReloadHoldings();
    /// Whether each item shown joins the belongings as its popup comes, rather than having joined them already.
    enum class TakeEach : bool { No, Yes };
    Task<> ShowReceived(std::vector<std::pair<std::string, int>> items, Callback<> onFinish,
                        TakeEach takeEach = TakeEach::No);
    /// The welcome of a creature that a gift brought, which leads to the storage where it waits.
    Task<> ShowCreatureReceived(std::string pomletId);
    /// A notice with one button, over the box unless another layer is named.
    Task<> ShowNotice(std::string body, LayerType layer = LayerType::Middle);
    Task<> ShowUpperLimit();
    void OnOpenSendPresent();
    /// The present screen for the friend who sent a gift taken before.
    void OnSendPresentBack(const GiftboxData& gift);
    void OpenGiftboxProfile(const GiftboxData& gift);
    Task<> SetupContentsHeader();
    void OnClose();

    // The trade tabs.
    Task<Ref<const ::trade::TradeListReply>> RequestTradeList(GiftboxCategory category, int offset);
    void TradeListCheckCancel(const ::trade::TradeListReply* reply);
    std::vector<::trade::TradeData>& TradeCacheOf(GiftboxCategory category);
    Task<> LoadTradeTab(GiftboxCategory category);
    Task<> OnMoreTradeList(GiftboxCategory category, int offset);
    Task<> TradeBadgeUpdateFlow();
    Task<> CheckNoticeTrade();
    void OpenTradeConfirmation(const ClientTradeData& trade);
    void OnOpenTradeRequest(GiftboxCategory category);
    void OpenTradeProfile(const ClientTradeData& trade);

    ISoundHandler& soundHandler;
    Weak<ProfileHandler> profileHandler;
    OpenPresent openPresent;
    Callback<void(const std::string&)> onScheme;
    OpenSpecialStorage openSpecialStorage;
    Callback<void(const std::string&)> onTrickLearnt;
    Callback<> openStorage;
    OpenConnectCard openConnectCard;
    OpenTradeRequest openTradeRequest;
    OpenTradeConfirm openTradeConfirm;

    Weak<GiftboxListLayer> giftboxLayer;
    Weak<GlobalHeader> header;
    Weak<GlobalTelopBar> telopBar;
    TabCache giftboxes;
    TabCache histories;
    TabCache sendHistories;
    Ref<const ::trade::TradeListReply> tradeListReply;
    std::vector<::trade::TradeData> tradeRequestList;
    std::vector<::trade::TradeData> tradeReceiveList;
    std::vector<::trade::TradeData> tradeLogList;
    bool isReceiveTradeRequest = false;
    bool isReceiveTradeReceive = false;
    /// A receive is on its way: another tap waits for it.
    bool isOpening = false;
};

} // namespace Verant::Pomlet
