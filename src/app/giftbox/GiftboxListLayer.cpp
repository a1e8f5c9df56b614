#include "app/giftbox/GiftboxListLayer.h"

#include "app/core/TimeUtility.h"
#include "app/giftbox/GiftboxText.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "trade/trade.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GiftboxListItem);
REGISTER_COMPONENT(GiftboxListLayer);
REGISTER_COMPONENT(TradeListItem);

// A gift

void GiftboxListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemCell, cellButton, senderButton, senderThumb, systemIcon, titleText, itemText, messageText, timeText,
           clockIcon, openButton, openButtonText);
}

void GiftboxListItem::Setup(const GiftboxData& gift, const GiftboxListActions& actions)
{
    data = gift;
    const ::giftbox::GiftboxItem& info = *data.info;
    const ::master::ClientItemMst* row = data.itemMst.Get();
    // An item that the masters do not know yet is listed by its id.
    if (row)
        itemCell->Setup(*row, {}, {});
    const bool fromPlayer = info.is_user_present();
    const bool waiting = data.category == GiftboxCategory::GET;
    senderButton->GetNode().SetActive(fromPlayer);
    systemIcon->SetActive(!fromPlayer);
    if (fromPlayer && !info.thumb_url1().empty())
        senderThumb->SetTextureAsync(info.thumb_url1());
    // A player's name and words are data, also in a sent present's record; a title of the game's own may carry its
    // tags.
    const std::string name = GiftboxText::Name(info, waiting);
    titleText->SetText(GiftboxText::ShowsTitle(info, waiting) ? name : OthersText(name));
    itemText->SetText(GiftboxText::ItemLine(row ? row->name() : info.item_id(), info.qty()));
    messageText->GetNode().SetActive(!info.text().empty());
    const bool playersWords = fromPlayer || data.category == GiftboxCategory::SEND;
    messageText->SetText(playersWords ? OthersText(info.text()) : info.text());

    openButton->GetNode().SetActive(waiting);
    clockIcon->SetActive(false);
    if (waiting) {
        UpdateTime();
        openButtonText->SetText(GiftboxText::OpenLabel(row));
    } else {
        timeText->SetText(GiftboxText::DateLine(info, data.category));
    }
    openButton->OnClick(this, [this, actions] {
        if (actions.onOpenBox)
            actions.onOpenBox(data);
    });
    cellButton->OnClick(this, [this, actions] {
        if (actions.onTapBox)
            actions.onTapBox(data.category, data);
    });
    senderButton->OnClick(this, [this, actions] {
        if (actions.onOpenProfile)
            actions.onOpenProfile(data);
    });
}

// A trade

void TradeListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(confirmationButton, profileButton, thumbnail1, nicknameText, messageText, timeStampText, endTimeText,
           stateText, newBadgeIcon);
}

void TradeListItem::Setup(const ClientTradeData& listed, const GiftboxListActions& actions)
{
    trade = listed;
    const ::trade::TradeData& data = *trade.Info;
    if (data.has_user_info()) {
        const auto& partner = data.user_info();
        nicknameText->SetText(OthersText(GiftboxText::CutName(partner.hom().name())));
        if (!partner.hom().thumb_url().empty())
            thumbnail1->SetTextureAsync(partner.hom().thumb_url());
    }
    std::string message;
    switch (data.state()) {
    case ::trade_enum::COMPLETE:
    case ::trade_enum::CANCELED:
        message = data.user_info().mycode() == data.sender_data().mycode() ? data.sender_data().message()
                                                                           : data.receiver_data().message();
        break;
    case ::trade_enum::REPLY:
        message = data.receiver_data().message();
        break;
    default:
        message = data.sender_data().message();
        break;
    }
    messageText->SetText(OthersText(message));
    const bool open = data.state() == ::trade_enum::REQUESTED || data.state() == ::trade_enum::REPLY;
    endTimeText->GetNode().SetActive(open && trade.Category != GiftboxCategory::TRADE_LOG);
    if (open)
        endTimeText->SetText(TradeHandler::GetExpireText(data.expire_time()));
    const std::int64_t time = data.state() == ::trade_enum::COMPLETE || data.state() == ::trade_enum::CANCELED
                                  ? data.trade_end_time()
                              : data.state() == ::trade_enum::REPLY ? data.reply_time()
                                                                    : data.send_time();
    timeStampText->SetText(GiftboxText::Date(time));
    const bool received = trade.Category == GiftboxCategory::TRADE_RECEIVE;
    stateText->SetText(data.state() == ::trade_enum::COMPLETE   ? Localize("交換成立")
                       : data.state() == ::trade_enum::CANCELED ? Localize("キャンセル")
                       : data.state() == ::trade_enum::REPLY
                           ? (received ? Localize("相手の確認待ち") : Localize("返事が来ました"))
                           : (received ? Localize("返事をしてね") : Localize("返事待ち")));
    const bool theirTurn =
        (trade.Category == GiftboxCategory::TRADE_RECEIVE && data.state() == ::trade_enum::REQUESTED) ||
        (trade.Category == GiftboxCategory::TRADE_REQUEST && data.state() == ::trade_enum::REPLY) ||
        trade.Category == GiftboxCategory::TRADE_LOG;
    newBadgeIcon->SetActive(theirTurn && !data.is_browsed());
    confirmationButton->OnClick(this, [this, actions] {
        if (actions.openTradeConfirmation)
            actions.openTradeConfirmation(trade);
    });
    profileButton->OnClick(this, [this, actions] {
        if (actions.openTradeProfile)
            actions.openTradeProfile(trade);
    });
}

// The box

void GiftboxListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, getTab, receivedTab, sendTab, tradeRequestTab, tradeReceiveTab, tradeLogTab, tradeRequestBadge,
           tradeReceiveBadge, tradeLogBadge, listParent, cell, tradeCell, moreButton, tradeButton, emptyMessage,
           emptyText, bulkButton, presentButton, noteText);
}

void GiftboxListItem::UpdateTime()
{
    if (data.category != GiftboxCategory::GET || !data.info)
        return;
    const auto deadline = GiftboxText::Deadline(data.info->expire_time(), TimeUtility::CurrentUtc());
    clockIcon->SetActive(deadline.urgent);
    timeText->SetText(deadline.urgent ? "<color=#F61B2B>" + deadline.text + "</color>" : deadline.text);
}

void GiftboxListLayer::Setup(GiftboxListActions newActions)
{
    actions = std::move(newActions);
    secondsTick = TimeUtility::GetSecondsUpdateObservable().Subscribe(this, [this](const DateTime&) {
        for (const Ref<Node>& row : rows)
            if (const Ref<GiftboxListItem> gift = row->Get<GiftboxListItem>())
                gift->UpdateTime();
    });
    closeButton->OnClick(this, [this] { Close(); });
    bulkButton->OnClick(this, [this] {
        if (actions.onBulkReceive)
            actions.onBulkReceive();
    });
    presentButton->OnClick(this, [this] {
        if (actions.onOpenSendPresent)
            actions.onOpenSendPresent();
    });
    tradeButton->OnClick(this, [this] {
        if (actions.onOpenTradeRequest)
            actions.onOpenTradeRequest(currentCategory);
    });
    moreButton->OnClick(this, [this] {
        if (actions.onMoreTradeList)
            actions.onMoreTradeList(currentCategory, listedTrades);
    });
    for (const auto& [tab, category] : Tabs()) {
        tab->SetIsOnWithoutNotify(category == GiftboxCategory::GET);
        tab->OnValueChanged(this, [this, category](bool on) { OnTab(category, on); });
    }
    currentCategory = GiftboxCategory::GET;
    ClearGiftList();
    if (actions.onRequestList)
        actions.onRequestList(GiftboxCategory::GET);
}

void GiftboxListLayer::SelectTab(GiftboxCategory category)
{
    // The lit tab is always the one shown, also when the handler chose it.
    for (const auto& [tab, tabCategory] : Tabs())
        tab->SetIsOnWithoutNotify(tabCategory == category);
    OnTab(category, true);
}

std::vector<std::pair<Ref<Q7Toggle>, GiftboxCategory>> GiftboxListLayer::Tabs() const
{
    return {{getTab, GiftboxCategory::GET},
            {receivedTab, GiftboxCategory::RECEIVED},
            {sendTab, GiftboxCategory::SEND},
            {tradeRequestTab, GiftboxCategory::TRADE_REQUEST},
            {tradeReceiveTab, GiftboxCategory::TRADE_RECEIVE},
            {tradeLogTab, GiftboxCategory::TRADE_LOG}};
}

void GiftboxListLayer::OnTab(GiftboxCategory category, bool on)
{
    // A tap on the lit tab leaves it lit, and the list it shows stays; a tab going off as another comes on is a move.
    if (!on && category == currentCategory) {
        const auto tabs = Tabs();
        if (std::ranges::none_of(tabs, [](const auto& tab) { return tab.first->IsOn(); }))
            for (const auto& [tab, tabCategory] : tabs)
                if (tabCategory == category)
                    tab->SetIsOnWithoutNotify(true);
        return;
    }
    if (!on || category == currentCategory)
        return;
    // The gift tabs and the trade tabs are two rows of one choice.
    for (const auto& [tab, tabCategory] : Tabs())
        if (tabCategory != category)
            tab->SetIsOnWithoutNotify(false);
    currentCategory = category;
    ClearGiftList();
    if (actions.onRequestList)
        actions.onRequestList(category);
}

void GiftboxListLayer::ClearGiftList()
{
    for (const Ref<Node>& row : rows)
        row->Destroy();
    rows.clear();
    emptyMessage->SetActive(false);
    moreButton->GetNode().SetActive(false);
    listedTrades = 0;
    const bool isTrade = currentCategory >= GiftboxCategory::TRADE_REQUEST;
    // Receiving all at once is for the gifts that wait, and only there.
    bulkButton->GetNode().SetActive(currentCategory == GiftboxCategory::GET);
    presentButton->GetNode().SetActive(!isTrade);
    tradeButton->GetNode().SetActive(isTrade);
    noteText->SetText(currentCategory == GiftboxCategory::GET ? Localize("受け取らずに期限が過ぎたプレゼントは消えます")
                      : isTrade ? Localize("交換のリクエストは3日で自動キャンセルされます")
                                : Localize("最近の100件まで表示されます"));
}

void GiftboxListLayer::UpdateGiftbox(const std::vector<::giftbox::GiftboxItem>& gifts, GiftboxCategory category,
                                     const ItemMasterRepository& items)
{
    if (category != currentCategory)
        return;
    ClearGiftList();
    for (const ::giftbox::GiftboxItem& gift : gifts) {
        const Ref<GiftboxListItem> row = Instantiate(cell, listParent);
        row->GetNode().SetActive(true);
        row->Setup({MakeShared<::giftbox::GiftboxItem>(gift), category, items.GetOrDefault(gift.item_id())}, actions);
        rows.push_back(Ref<Node>(&row->GetNode()));
    }
    emptyMessage->SetActive(gifts.empty());
    switch (category) {
    case GiftboxCategory::GET:
        emptyText->SetText(Localize("すべてのプレゼントを受け取りました"));
        break;
    case GiftboxCategory::RECEIVED:
        emptyText->SetText(Localize("もらったものはありません\n仲良しのフレンドにプレゼントをおねだりしてみましょう"));
        break;
    default:
        emptyText->SetText(Localize("贈ったものはありません\n仲良しのフレンドにプレゼントを贈ってみましょう"));
        break;
    }
    if (category == GiftboxCategory::GET && static_cast<int>(gifts.size()) >= UpperLimit && !toldUpperLimit) {
        toldUpperLimit = true;
        if (actions.showUpperLimit)
            actions.showUpperLimit();
    }
}

void GiftboxListLayer::UpdateTrade(const std::vector<::trade::TradeData>& trades, int totalCount,
                                   GiftboxCategory category)
{
    if (category != currentCategory)
        return;
    ClearGiftList();
    for (const ::trade::TradeData& data : trades) {
        const Ref<TradeListItem> row = Instantiate(tradeCell, listParent);
        row->GetNode().SetActive(true);
        row->Setup(ClientTradeData(MakeShared<::trade::TradeData>(data), category), actions);
        rows.push_back(Ref<Node>(&row->GetNode()));
    }
    listedTrades = static_cast<int>(trades.size());
    moreButton->GetNode().SetActive(listedTrades > 0 && listedTrades < totalCount);
    emptyMessage->SetActive(trades.empty());
    emptyText->SetText(category == GiftboxCategory::TRADE_REQUEST
                           ? Localize("交換リクエストがありません\n仲良しのフレンドと交換してみましょう")
                       : category == GiftboxCategory::TRADE_RECEIVE
                           ? Localize("交換リクエストがきていません\n仲良しのフレンドと交換してみましょう")
                           : Localize("交換したことはありません\n仲良しのフレンドと交換してみましょう"));
}

void GiftboxListLayer::UpdateTradeNewBadge(GiftboxCategory category, bool isNew)
{
    switch (category) {
    case GiftboxCategory::TRADE_REQUEST:
        tradeRequestBadge->SetActive(isNew);
        break;
    case GiftboxCategory::TRADE_RECEIVE:
        tradeReceiveBadge->SetActive(isNew);
        break;
    case GiftboxCategory::TRADE_LOG:
        tradeLogBadge->SetActive(isNew);
        break;
    default:
        break;
    }
}

} // namespace Verant::Pomlet
