#pragma once

#include "engine/core/Subscription.h"

#include "app/core/layer/AbstractSubLayer.h"
#include "app/giftbox/GiftboxData.h"
#include "app/trade/ClientTradeData.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ItemCell;
class ItemMasterRepository;
class Q7Button;
class Q7RawImage;
class Q7Toggle;

/// What the gift box's buttons ask of its handler.
struct GiftboxListActions {
    Callback<void(GiftboxCategory)> onRequestList;
    Callback<void(const GiftboxData&)> onOpenBox;
    Callback<void(GiftboxCategory, const GiftboxData&)> onTapBox;
    Callback<> onOpenSendPresent;
    Callback<> showUpperLimit;
    Callback<void(const GiftboxData&)> onOpenProfile;
    Callback<> onBulkReceive;
    Callback<void(GiftboxCategory)> onOpenTradeRequest;
    Callback<void(const ClientTradeData&)> openTradeConfirmation;
    Callback<void(const ClientTradeData&)> openTradeProfile;
    /// The next page of a trade list, from that many listed.
    Callback<void(GiftboxCategory, int)> onMoreTradeList;
};

/// One trade of a trade list: the partner, the words of the side that spoke last, its time, and its state.
class TradeListItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const ClientTradeData& trade, const GiftboxListActions& actions);

private:
    Ref<Q7Button> confirmationButton;
    Ref<Q7Button> profileButton;
    Ref<Q7RawImage> thumbnail1;
    Ref<Engine::Text> nicknameText;
    Ref<Engine::Text> messageText;
    Ref<Engine::Text> timeStampText;
    Ref<Engine::Text> endTimeText;
    Ref<Engine::Text> stateText;
    Ref<Node> newBadgeIcon;
    ClientTradeData trade{nullptr, GiftboxCategory::TRADE_REQUEST};
};

/// One gift of the list: its item, who sent it or what it is, its count and its time, and the button that takes it.
class GiftboxListItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const GiftboxData& data, const GiftboxListActions& actions);
    /// Shows the time left of a gift that waits, as the clock has it now.
    void UpdateTime();

private:
    Ref<ItemCell> itemCell;
    Ref<Q7Button> cellButton;
    Ref<Q7Button> senderButton;
    Ref<Q7RawImage> senderThumb;
    Ref<Node> systemIcon;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> itemText;
    Ref<Engine::Text> messageText;
    Ref<Engine::Text> timeText;
    Ref<Node> clockIcon;
    Ref<Q7Button> openButton;
    Ref<Engine::Text> openButtonText;
    GiftboxData data;
};

/// The gift box: the gifts to take, those taken and the presents sent, and the trades sent, received and over, each
/// on a tab, with a button that takes every gift at once, one that sends a present and one that starts a trade.
class GiftboxListLayer : public AbstractSubLayer {
public:
    /// A full box tells once.
    static constexpr int UpperLimit = 500;

    void Describe(Fields& fields) override;
    /// Binds the buttons, and selects the gifts to take and asks for them.
    void Setup(GiftboxListActions actions);
    /// Shows a tab's list; a list for another tab than the one shown only waits in the handler's cache.
    void UpdateGiftbox(const std::vector<::giftbox::GiftboxItem>& gifts, GiftboxCategory category,
                       const ItemMasterRepository& items);
    void ClearGiftList();
    /// Shows a trade tab's list, with a way to more while the server has more than listed.
    void UpdateTrade(const std::vector<::trade::TradeData>& trades, int totalCount, GiftboxCategory category);
    /// Lights a trade tab whose list has news.
    void UpdateTradeNewBadge(GiftboxCategory category, bool isNew);
    GiftboxCategory CurrentCategory() const { return currentCategory; }
    /// Switches to a tab as a tap on it would.
    void SelectTab(GiftboxCategory category);

    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }

private:
    void OnTab(GiftboxCategory category, bool on);
    std::vector<std::pair<Ref<Q7Toggle>, GiftboxCategory>> Tabs() const;

    Ref<Q7Button> closeButton;
    Ref<Q7Toggle> getTab;
    Ref<Q7Toggle> receivedTab;
    Ref<Q7Toggle> sendTab;
    Ref<Q7Toggle> tradeRequestTab;
    Ref<Q7Toggle> tradeReceiveTab;
    Ref<Q7Toggle> tradeLogTab;
    Ref<Node> tradeRequestBadge;
    Ref<Node> tradeReceiveBadge;
    Ref<Node> tradeLogBadge;
    Ref<TradeListItem> tradeCell;
    Ref<Q7Button> moreButton;
    Ref<Q7Button> tradeButton;
    Ref<Node> listParent;
    Ref<GiftboxListItem> cell;
    Ref<Node> emptyMessage;
    Ref<Engine::Text> emptyText;
    Ref<Q7Button> bulkButton;
    Ref<Q7Button> presentButton;
    Ref<Engine::Text> noteText;

    GiftboxListActions actions;
    GiftboxCategory currentCategory = GiftboxCategory::GET;
    std::vector<Ref<Node>> rows;
    bool toldUpperLimit = false;
    int listedTrades = 0;
    /// The times left count down once a second while the box is open.
    Subscription secondsTick;
};

} // namespace Verant::Pomlet
