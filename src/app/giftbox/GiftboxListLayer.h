#pragma once

#include "engine/core/Subscription.h"

#include "app/core/layer/AbstractSubLayer.h"
#include "app/giftbox/GiftboxData.h"
#include "app/trade/ClientTradeData.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ItemCell;
class ItemMasterRepository;
class PomletMasterRepository;
class PomletScrollRefresh;
class Q7Button;
class Q7Image;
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

/// One trade of a trade list: the partner, the words of the side that spoke last, its times, and its state. Cells are
/// used again for other trades as the list scrolls, so each binding starts afresh.
class TradeListItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const ClientTradeData& trade, const GiftboxListActions& actions);
    /// Shows the time left before the trade cancels itself, as the clock has it now.
    void UpdateTime();
    const ClientTradeData& Trade() const { return trade; }

private:
    Ref<Q7Button> confirmationButton;
    Ref<Q7Button> profileButton;
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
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
    Ref<Node> pomletTile;
    Ref<Q7Image> pomletIcon;
    Ref<Q7Button> cellButton;
    Ref<Q7Button> senderButton;
    Ref<Q7RawImage> senderThumb;
    Ref<Q7RawImage> pomletThumb;
    Ref<Node> systemIcon;
    Ref<Node> wrapItem;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> itemText;
    Ref<Engine::Text> messageText;
    /// When the gift came, was received or was sent, by the list it stands in.
    Ref<Engine::Text> dateText;
    /// How long a waiting gift may still be taken, with its clock.
    Ref<Node> deadlineRow;
    Ref<Engine::Text> timeText;
    Ref<Node> clockIcon;
    Ref<Q7Button> openButton;
    Ref<Engine::Text> openButtonText;
    GiftboxData data;
};

/// The recycling list of one gift tab: only the gifts in sight have a cell, so a full box of 500 scrolls as lightly
/// as a box of three. A list that fits its window slides back to its top.
class GiftboxListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(GiftboxListActions actions);
    void UpdateSource(std::vector<GiftboxData> gifts);
    void ClearSource();
    /// The time left of every gift in sight, once a second.
    void UpdateSeconds();
    int GetListCount() const { return static_cast<int>(source.size()); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool effective) override;

private:
    Ref<GiftboxListItem> cellTemplate;
    std::vector<GiftboxData> source;
    GiftboxListActions actions;
};

/// The recycling list of one trade tab.
class TradeListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(GiftboxListActions actions);
    void UpdateSource(std::vector<ClientTradeData> trades);
    void ClearSource();
    /// Binds the cells again when the list holds that trade, so that they show it as it is now.
    void UpdateTradeData(const ClientTradeData& trade);
    void UpdateSeconds();
    int GetListCount() const { return static_cast<int>(source.size()); }
    const std::vector<ClientTradeData>& Source() const { return source; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    // The trade list keeps its scroll view as the template has it.
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<TradeListItem> cellTemplate;
    std::vector<ClientTradeData> source;
    GiftboxListActions actions;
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
                       const ItemMasterRepository& items, const PomletMasterRepository* species = nullptr);
    void ClearGiftList();
    /// Shows a trade tab's list, with a way to more while the server has more than listed.
    void UpdateTrade(const std::vector<::trade::TradeData>& trades, int totalCount, GiftboxCategory category);
    /// Lights a trade tab whose list has news.
    void UpdateTradeNewBadge(GiftboxCategory category, bool isNew);
    /// Offers the further page of the trades again, as after a page that failed to come.
    void TradeReloaded();
    GiftboxCategory CurrentCategory() const { return currentCategory; }
    /// Switches to a tab as a tap on it would.
    void SelectTab(GiftboxCategory category);

    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

private:
    void OnTab(GiftboxCategory category, bool on);
    /// The buttons, the note and the list of the tab shown.
    void ShowListOf(GiftboxCategory category);
    /// Asks for the next page of trades while the server has more than are listed.
    void OnMoreTrade();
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
    Ref<GiftboxListLayout> giftListLayout;
    Ref<TradeListLayout> tradeListLayout;
    Ref<PomletScrollRefresh> tradeScrollRefresh;
    Ref<Q7Button> moreButton;
    Ref<Q7Button> tradeButton;
    Ref<Node> emptyMessage;
    Ref<Engine::Text> emptyText;
    Ref<Q7Button> bulkButton;
    Ref<Q7Button> presentButton;

    GiftboxListActions actions;
    GiftboxCategory currentCategory = GiftboxCategory::GET;
    bool toldUpperLimit = false;
    /// What the server has of the trade tab shown; none asked yet is 0.
    int tradeTotal = 0;
    /// The times left count down once a second while the box is open.
    Subscription secondsTick;
};

} // namespace Verant::Pomlet
