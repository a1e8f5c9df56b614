/*
 * Shows the gift box: gift rows and trade rows in two recycling lists, behind six tabs that act as
 * one choice. A tab change sets the current category, empties both lists and asks the handler for
 * that category's records through the action callbacks. The handler answers with UpdateGiftbox or
 * UpdateTrade, which drop an answer for a tab no longer shown, wrap the records and hand them to a
 * list, whose cells are bound from its source by index. A tick each second refreshes the times of
 * the cells in sight. Setup has to run first, since it gives the lists their binding and the
 * buttons their listeners.
 */
#include "app/giftbox/GiftboxListLayer.h"

#include "app/core/TimeUtility.h"
#include "app/giftbox/GiftboxText.h"
#include "app/giftcatalog/GiftCatalogDefines.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/ItemCountList.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "trade/trade.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GiftboxListItem);
REGISTER_COMPONENT(GiftboxListLayout);
REGISTER_COMPONENT(GiftboxListLayer);
REGISTER_COMPONENT(TradeListItem);
REGISTER_COMPONENT(TradeListLayout);

// A gift

void GiftboxListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemCell, pomletTile, pomletIcon, cellButton, senderButton, senderThumb, pomletThumb, systemIcon, wrapItem,
           titleText, itemText, messageText, dateText, deadlineRow, timeText, clockIcon, openButton, openButtonText);
}

void GiftboxListItem::Setup(const GiftboxData& gift, const GiftboxListActions& actions)
{
    // The cell keeps its own record because the tap listeners and the tick read it later, long
    // after the reference passed in may be gone.
    data = gift;
    // The record must hold its gift here, since it is read without a check. UpdateGiftbox makes
    // one for each record it lists.
    const ::giftbox::GiftboxItem& info = *data.info;
    const ::master::ClientItemMst* row = data.itemMst.Get();
    // An item that the masters do not know yet is listed by its id, on the blank tile.
    // A creature has no item row: its species' picture stands on a tile of its own. An item that the masters do not
    // know yet shows the blank tile.
    itemCell->GetNode().SetActive(row != nullptr);
    // The two tiles share one place, so exactly one of them is on after a bind, whichever the
    // recycled cell showed before.
    pomletTile->SetActive(row == nullptr);
    if (row) {
        itemCell->Setup(*row, {}, {});
    } else {
        // A picture still on its way for the previous gift is called off first, or it could land
        // on this one. Without a species the icon stays hidden and the tile is blank.
        pomletIcon->CancelLoad();
        pomletIcon->GetNode().SetActive(static_cast<bool>(data.pomletMst));
        if (data.pomletMst)
            pomletIcon->SetPomletThumbnailAsync(data.pomletMst->pomlet_id(), false, IconSize::S);
    }
    const bool waiting = data.category == GiftboxCategory::GET;
    // A present sent always names the friend it went to; a gift is a player's when the record says so.
    const bool fromPlayer = info.is_user_present() || data.category == GiftboxCategory::SEND;
    // The sender's button and the system mark exclude each other, so a gift from the game has no
    // sender to tap.
    senderButton->GetNode().SetActive(fromPlayer);
    systemIcon->SetActive(!fromPlayer);
    wrapItem->SetActive(info.gift_wrap_type() == ::gift_enum::StreetStoreGiftWrapDefault);
    // The cell shows another gift each time it is bound: the pictures of the last go first.
    senderThumb->SetTexture(nullptr);
    pomletThumb->SetTexture(nullptr);
    // The frame is the picture's parent node, and it is hidden with it. A player without a second
    // picture shows no empty frame.
    pomletThumb->GetNode().Parent()->SetActive(fromPlayer && !info.thumb_url2().empty());
    if (fromPlayer) {
        senderThumb->SetTextureAsync(info.thumb_url1(), false, {}, false);
        pomletThumb->SetTextureAsync(info.thumb_url2(), false, {}, false);
    }
    // A player's name and words are data, also in a sent present's record; a title of the game's own may carry its
    // tags.
    const std::string name = GiftboxText::Name(info, waiting);
    titleText->SetText(GiftboxText::ShowsTitle(info, waiting) ? name : OthersText(name));
    // The name falls back in steps: the item row, then the species, then the bare id. A gift of 3
    // with neither row nor species is given to the line as its id and the count 3.
    itemText->SetText(GiftboxText::ItemLine(row              ? row->name()
                                            : data.pomletMst ? data.pomletMst->name()
                                                             : info.item_id(),
                                            info.qty()));
    // The node is switched by the raw text, so a gift without words takes no message line.
    messageText->GetNode().SetActive(!info.text().empty());
    messageText->SetText(fromPlayer ? OthersText(info.text()) : info.text());

    // The tab tells what the date is: when the gift came, was taken or was sent. A waiting gift tells how long it may
    // still be taken below it.
    const std::string date = GiftboxText::Date(GiftboxText::ListedTime(info, data.category));
    dateText->GetNode().SetActive(!date.empty());
    dateText->SetText(date);
    deadlineRow->SetActive(waiting);
    openButton->GetNode().SetActive(waiting);
    if (waiting)
        openButtonText->SetText(GiftboxText::OpenLabel(row));
    // Fills the deadline at the bind itself, so that a cell scrolled into sight doesn't show the
    // last gift's time until the next tick.
    UpdateTime();
    // A recycled row is bound again and again: each bind makes its buttons' only listeners.
    openButton->SetOnClick(this, [this, actions] {
        // The category is read from the record at the moment of the tap. Taken gifts and sent
        // presents never reach the open callback, even apart from the button being hidden for
        // them.
        if (actions.onOpenBox && data.category == GiftboxCategory::GET)
            actions.onOpenBox(data);
    });
    cellButton->SetOnClick(this, [this, actions] {
        if (actions.onTapBox)
            actions.onTapBox(data.category, data);
    });
    senderButton->SetOnClick(this, [this, actions] {
        if (actions.onOpenProfile)
            actions.onOpenProfile(data);
    });
}

void GiftboxListItem::UpdateTime()
{
    // A cell that was never bound has no gift, and outside the waiting tab the deadline row is
    // hidden, so both are left alone.
    if (!data.info || data.category != GiftboxCategory::GET)
        return;
    // The time left reads in the box's ink, and in red with the clock once less than a day is left.
    const auto deadline = GiftboxText::Deadline(data.info->expire_time(), TimeUtility::CurrentUtc());
    // Clock and colour are set both ways on every call, because a cell that was urgent may now
    // hold a gift with days left.
    clockIcon->SetActive(deadline.urgent);
    timeText->SetColor(deadline.urgent ? GiftCatalogDefines::ERROR_TEXT_COLOR : GiftCatalogDefines::NORMAL_TEXT_COLOR);
    timeText->SetText(deadline.text);
}

// A trade

void TradeListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(confirmationButton, profileButton, thumbnail1, thumbnail2, nicknameText, messageText, timeStampText,
           endTimeText, stateText, newBadgeIcon);
}

void TradeListItem::Setup(const ClientTradeData& listed, const GiftboxListActions& actions)
{
    trade = listed;
    // A recycled row is bound again and again: each bind makes its buttons' only listeners.
    confirmationButton->SetOnClick(this, [this, actions] {
        if (actions.openTradeConfirmation && trade.Info)
            actions.openTradeConfirmation(trade);
    });
    profileButton->SetOnClick(this, [this, actions] {
        if (actions.openTradeProfile && trade.Info)
            actions.openTradeProfile(trade);
    });
    // A record without its trade ends here. The listeners above are already set, but they check
    // Info themselves, so a tap on such a row does nothing.
    if (!trade.Info)
        return;
    const ::trade::TradeData& data = *trade.Info;
    if (data.has_user_info()) {
        const auto& partner = data.user_info();
        nicknameText->SetText(OthersText(GiftboxText::CutName(partner.hom().name())));
        thumbnail1->SetTexture(nullptr);
        thumbnail1->SetTextureAsync(partner.hom().thumb_url(), false, {}, false);
        // The first creature of the partner's list stands for them. With an empty list the address
        // is empty, and the frame around the picture is hidden.
        const std::string pomlet = partner.pomlet_list_size() > 0 ? partner.pomlet_list(0).thumb_url() : std::string();
        thumbnail2->SetTexture(nullptr);
        thumbnail2->GetNode().Parent()->SetActive(!pomlet.empty());
        thumbnail2->SetTextureAsync(pomlet, false, {}, false);
    }
    std::string message;
    // Picks whose words to show. A reply shows the receiver's, and an open request the sender's,
    // as does any state not named here.
    switch (data.state()) {
    case ::trade_enum::COMPLETE:
    case ::trade_enum::CANCELED:
        // For a trade that is over, the words are the partner's, whichever side they were on. If
        // the partner's code is B and the sender's is A, the codes differ and the receiver's
        // message is shown; if the sender's is B too, the sender's is.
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
    UpdateTime();
    // Only a trade that is over carries a mark, completed or cancelled; an open one is told by its badge and times.
    const bool over = data.state() == ::trade_enum::COMPLETE || data.state() == ::trade_enum::CANCELED;
    // The mark is the parent of its text, so hiding it hides both. The text is set just below for
    // a trade that is over and is otherwise left as it was, out of sight.
    if (const Ref<Node> mark = stateText->GetNode().Parent())
        mark->SetActive(over);
    if (over)
        stateText->SetText(data.state() == ::trade_enum::COMPLETE ? Localize("交換成立") : Localize("キャンセル"));
    // News is a received request still unanswered, a sent request that got its reply, or anything
    // in the log, as long as it has not been browsed. A request the player sent that still waits
    // for an answer gets no badge.
    const bool theirTurn =
        (trade.Category == GiftboxCategory::TRADE_RECEIVE && data.state() == ::trade_enum::REQUESTED) ||
        (trade.Category == GiftboxCategory::TRADE_REQUEST && data.state() == ::trade_enum::REPLY) ||
        trade.Category == GiftboxCategory::TRADE_LOG;
    newBadgeIcon->SetActive(theirTurn && !data.is_browsed());
}

void TradeListItem::UpdateTime()
{
    if (!trade.Info)
        return;
    const ::trade::TradeData& data = *trade.Info;
    const bool open = data.state() == ::trade_enum::REQUESTED || data.state() == ::trade_enum::REPLY;
    // The time left is for a trade that can still run out. The log shows none, even if a record in
    // it were still open.
    endTimeText->GetNode().SetActive(open && trade.Category != GiftboxCategory::TRADE_LOG);
    if (open)
        endTimeText->SetText(TradeHandler::GetExpireText(data.expire_time()));
    // The stamp follows the last step taken: the end of a trade that is over, the reply of one
    // that was answered, otherwise the sending.
    const std::int64_t time = data.state() == ::trade_enum::COMPLETE || data.state() == ::trade_enum::CANCELED
                                  ? data.trade_end_time()
                              : data.state() == ::trade_enum::REPLY ? data.reply_time()
                                                                    : data.send_time();
    timeStampText->SetText(GiftboxText::Date(time));
}

// The lists

namespace {

// Gives null for an index outside the list, so a bind that asks too far leaves the cell as it is.
// With three records, 0 to 2 give a record, and -1 and 3 give null. The pointer holds until the
// source is next changed, which is why cells copy the record.
template<typename Element>
const Element* At(const std::vector<Element>& source, int index)
{
    return index >= 0 && index < static_cast<int>(source.size()) ? &source[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

void GiftboxListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void GiftboxListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    // The template is a pattern for the cells and is not a row itself, so it is kept out of sight.
    cellTemplate->GetNode().SetActive(false);
}

void GiftboxListLayout::Setup(GiftboxListActions given)
{
    actions = std::move(given);
    // The binding reads source and actions from the layout when a cell is bound, not now. New
    // records therefore need no new binding, just a source and a count.
    List().Bind(cellTemplate, this, [this](GiftboxListItem& cell, int index) {
        if (const GiftboxData* gift = At(source, index)) {
            cell.GetNode().SetName("gift" + std::to_string(index));
            cell.Setup(*gift, actions);
        }
    });
}

void GiftboxListLayout::UpdateSource(std::vector<GiftboxData> gifts)
{
    // The source is replaced before the list is told its count, because the update binds cells
    // from it.
    source = std::move(gifts);
    List().ForceUpdate(static_cast<int>(source.size()));
}

void GiftboxListLayout::ClearSource()
{
    source.clear();
    List().ForceUpdate(0);
    // UpdateSource leaves the scroll position alone, so going back to the top happens here, when
    // the list is emptied for another tab.
    ScrollRect().ScrollToTop();
}

void GiftboxListLayout::UpdateSeconds()
{
    // Cells out of sight need no tick: they get their time when they are bound.
    for (const Ref<GiftboxListItem>& cell : List().ShownCells<GiftboxListItem>())
        cell->UpdateTime();
}

void GiftboxListLayout::OnChangeEffectiveScroll(bool effective)
{
    Trellis::LayoutGroupScrollRect::OnChangeEffectiveScroll(effective);
    // Everything fits: the list goes back to its top.
    if (!effective)
        SlideBackToTop(*this);
}

void TradeListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void TradeListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void TradeListLayout::Setup(GiftboxListActions given)
{
    actions = std::move(given);
    // Works as the gift list's binding does: the trade is looked up by index in the source of that
    // moment, and its row is named after the index, as in trade0.
    List().Bind(cellTemplate, this, [this](TradeListItem& cell, int index) {
        if (const ClientTradeData* trade = At(source, index)) {
            cell.GetNode().SetName("trade" + std::to_string(index));
            cell.Setup(*trade, actions);
        }
    });
}

void TradeListLayout::UpdateSource(std::vector<ClientTradeData> trades)
{
    // These records take the place of the whole list, so a further page has to come together with
    // the trades already listed.
    source = std::move(trades);
    List().ForceUpdate(static_cast<int>(source.size()));
}

void TradeListLayout::ClearSource()
{
    source.clear();
    List().ForceUpdate(0);
    ScrollRect().ScrollToTop();
}

void TradeListLayout::UpdateTradeData(const ClientTradeData& trade)
{
    if (!trade.Info)
        return;
    const bool listed = std::ranges::any_of(source, [&](const ClientTradeData& each) {
        return each.Info && each.Info->trade_id() == trade.Info->trade_id();
    });
    if (listed)
        List().ForceUpdate(static_cast<int>(source.size()));
}

void TradeListLayout::UpdateSeconds()
{
    // The tick redraws the time left and the stamp; the partner, the words and the badge change
    // when the cell is bound again.
    for (const Ref<TradeListItem>& cell : List().ShownCells<TradeListItem>())
        cell->UpdateTime();
}

// The box

void GiftboxListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    // Setup and the update methods use these references without a null check, so they have to be
    // filled before either runs.
    FIELDS(closeButton, getTab, receivedTab, sendTab, tradeRequestTab, tradeReceiveTab, tradeLogTab, tradeRequestBadge,
           tradeReceiveBadge, tradeLogBadge, giftListLayout, tradeListLayout, tradeScrollRefresh, moreButton,
           tradeButton, emptyMessage, emptyText, bulkButton, presentButton);
}

Task<> GiftboxListLayer::OnOpen()
{
    // The island's creatures and voices keep quiet while the box is open.
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    // The sounds are muted before this wait, so they are quiet while the box is still coming in.
    co_await AbstractSubLayer::OnOpen();
}

Task<> GiftboxListLayer::OnClose(CloseMode mode)
{
    // Has to name the same sound types as OnOpen, or one of them would stay muted after the box is
    // gone. It runs before the base closes, so the sounds are back while the box leaves.
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void GiftboxListLayer::OnBack(BackReason)
{
    // At once, also while the box still slides in.
    Close();
}

void GiftboxListLayer::Setup(GiftboxListActions newActions)
{
    // The layer's own listeners read this member when tapped, while both lists and their cells
    // hold copies. New callbacks therefore have to come through Setup, not by changing the member.
    actions = std::move(newActions);
    giftListLayout->Setup(actions);
    tradeListLayout->Setup(actions);
    // One tick serves both lists. The list of the other kind was emptied at the tab change, so it
    // has nothing to count down.
    secondsTick = TimeUtility::GetSecondsUpdateObservable().Subscribe(this, [this](const DateTime&) {
        giftListLayout->UpdateSeconds();
        tradeListLayout->UpdateSeconds();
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
    moreButton->OnClick(this, [this] { OnMoreTrade(); });
    // Scrolling for more and the button end in the same method, so its guards hold for both ways.
    tradeScrollRefresh->onMore.Connect(this, [this] { OnMoreTrade(); });
    for (const auto& [tab, category] : Tabs()) {
        // Lit without notice, and before the listener is added, so that preparing the tabs doesn't
        // count as a tap.
        tab->SetIsOnWithoutNotify(category == GiftboxCategory::GET);
        tab->OnValueChanged(this, [this, category](bool on) { OnTab(category, on); });
    }
    // The first list is asked for here by hand. OnTab would return at once, as the gifts to take
    // are already the current category.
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
    // The toggles above were set silently, so the move is made by this call. Choosing the tab
    // already shown changes nothing and asks for nothing anew.
    OnTab(category, true);
}

// The one table that pairs a toggle with its category. Listeners, selection and the switching off
// of other tabs all walk it, so a new tab has to be added here to take part.
std::vector<std::pair<Ref<Q7Toggle>, GiftboxCategory>> GiftboxListLayer::Tabs() const
{
    return {{getTab, GiftboxCategory::GET},
            {receivedTab, GiftboxCategory::RECEIVED},
            {sendTab, GiftboxCategory::SEND},
            {tradeRequestTab, GiftboxCategory::TRADE_REQUEST},
            {tradeReceiveTab, GiftboxCategory::TRADE_RECEIVE},
            {tradeLogTab, GiftboxCategory::TRADE_LOG}};
}

// Hears both halves of a move. Going from GET to SEND, the "on" of SEND does the work; the "off"
// of GET, if one comes, is ignored, before it because another tab is lit and after it because GET
// is no longer current.
void GiftboxListLayer::OnTab(GiftboxCategory category, bool on)
{
    // A tap on the lit tab leaves it lit, and the list it shows stays; a tab going off as another comes on is a move.
    if (!on && category == currentCategory) {
        const auto tabs = Tabs();
        // No tab lit means the player tapped the current one off. It is lit again silently, so the
        // list isn't cleared and asked for a second time.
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
    // Set before the two steps below: clearing shows the buttons of the current category, and a
    // handler that answers within the request would have its list dropped if the old category
    // still stood.
    currentCategory = category;
    ClearGiftList();
    if (actions.onRequestList)
        actions.onRequestList(category);
}

void GiftboxListLayer::ShowListOf(GiftboxCategory category)
{
    // Relies on the order of the enum: the trade categories stand from TRADE_REQUEST on, and the
    // gift categories before it. A new category has to keep to that side.
    const bool isTrade = category >= GiftboxCategory::TRADE_REQUEST;
    giftListLayout->GetNode().SetActive(!isTrade);
    tradeListLayout->GetNode().SetActive(isTrade);
    // Receiving all at once is for the gifts that wait, and only there.
    bulkButton->GetNode().SetActive(category == GiftboxCategory::GET);
    presentButton->GetNode().SetActive(!isTrade);
    tradeButton->GetNode().SetActive(isTrade);
}

void GiftboxListLayer::ClearGiftList()
{
    // Both lists are emptied, whichever is shown, so that coming back to the other kind doesn't
    // flash old rows.
    giftListLayout->ClearSource();
    tradeListLayout->ClearSource();
    // Until the answer comes it isn't known whether the tab is empty, so the note stays hidden.
    emptyMessage->SetActive(false);
    moreButton->GetNode().SetActive(false);
    // With no total, OnMoreTrade asks for nothing until the new tab's first page has arrived.
    tradeTotal = 0;
    ShowListOf(currentCategory);
}

void GiftboxListLayer::UpdateGiftbox(const std::vector<::giftbox::GiftboxItem>& gifts, GiftboxCategory category,
                                     const ItemMasterRepository& items, const PomletMasterRepository* species)
{
    // Answers may come late. If the player went from GET to SEND before the gifts to take arrived,
    // that list is dropped here and the tab shown keeps its own.
    if (category != currentCategory)
        return;
    ShowListOf(category);
    std::vector<GiftboxData> records;
    records.reserve(gifts.size());
    for (const ::giftbox::GiftboxItem& gift : gifts) {
        Ref<const ::master::ClientItemMst> row = items.GetOrDefault(gift.item_id());
        // A gift without an item row may be a creature, named by its species.
        Ref<const ::master::ClientPomletMaster> pomlet =
            !row && species ? species->GetOrDefault(gift.item_id()) : Ref<const ::master::ClientPomletMaster>();
        // Each record gets its own copy of the gift, so the caller's vector may change or go once
        // this returns. The category travels along, since the cell tells by it whether the gift
        // waits.
        records.push_back({MakeShared<::giftbox::GiftboxItem>(gift), category, std::move(row), std::move(pomlet)});
    }
    giftListLayout->UpdateSource(std::move(records));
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
    // Counts the waiting gifts alone: 499 say nothing, 500 do. The flag is set before the
    // callback, so a refresh started from it doesn't tell again, and nothing here clears it, so
    // changing tabs doesn't either.
    if (category == GiftboxCategory::GET && static_cast<int>(gifts.size()) >= UpperLimit && !toldUpperLimit) {
        toldUpperLimit = true;
        if (actions.showUpperLimit)
            actions.showUpperLimit();
    }
}

void GiftboxListLayer::UpdateTrade(const std::vector<::trade::TradeData>& trades, int totalCount,
                                   GiftboxCategory category)
{
    // A late page for a tab the player has left is dropped, as with gifts.
    if (category != currentCategory)
        return;
    ShowListOf(category);
    std::vector<ClientTradeData> records;
    records.reserve(trades.size());
    for (const ::trade::TradeData& data : trades)
        records.emplace_back(MakeShared<::trade::TradeData>(data), category);
    // A further page keeps the list where the player scrolled it.
    tradeListLayout->UpdateSource(std::move(records));
    tradeTotal = totalCount;
    const int listed = tradeListLayout->GetListCount();
    // With 45 trades on the server, 20 or 40 listed offer more and 45 do not. An empty list offers
    // none, whatever the total.
    moreButton->GetNode().SetActive(listed > 0 && listed < totalCount);
    tradeScrollRefresh->Reset();
    emptyMessage->SetActive(trades.empty());
    emptyText->SetText(category == GiftboxCategory::TRADE_REQUEST
                           ? Localize("交換リクエストがありません\n仲良しのフレンドと交換してみましょう")
                       : category == GiftboxCategory::TRADE_RECEIVE
                           ? Localize("交換リクエストがきていません\n仲良しのフレンドと交換してみましょう")
                           : Localize("交換したことはありません\n仲良しのフレンドと交換してみましょう"));
}

// Leaves the rows as they are and works from the last known total. OnMoreTrade hid the button when
// it asked, so a failed page needs this call to bring it back.
void GiftboxListLayer::TradeReloaded()
{
    const int listed = tradeListLayout->GetListCount();
    moreButton->GetNode().SetActive(currentCategory >= GiftboxCategory::TRADE_REQUEST && listed > 0 &&
                                    listed < tradeTotal);
    tradeScrollRefresh->Reset();
}

void GiftboxListLayer::OnMoreTrade()
{
    const int listed = tradeListLayout->GetListCount();
    // Scrolling can come here while the button is hidden, so the conditions are checked again: a
    // trade tab, something listed, and less than the total. With 20 of 45 listed, the handler is
    // asked for what follows the first 20.
    if (currentCategory < GiftboxCategory::TRADE_REQUEST || listed <= 0 || tradeTotal <= 0 || listed >= tradeTotal)
        return;
    // One page at a time: the next is asked for once this one is listed.
    moreButton->GetNode().SetActive(false);
    if (actions.onMoreTradeList)
        actions.onMoreTradeList(currentCategory, listed);
}

void GiftboxListLayer::UpdateTradeNewBadge(GiftboxCategory category, bool isNew)
{
    // A badge is set whatever tab is shown, so news can light a tab the player isn't on. The gift
    // tabs have no badge and are passed over.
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
