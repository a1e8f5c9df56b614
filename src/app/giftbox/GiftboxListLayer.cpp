#include "app/giftbox/GiftboxListLayer.h"

#include "app/core/TimeUtility.h"
#include "app/giftbox/GiftboxText.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GiftboxListItem);
REGISTER_COMPONENT(GiftboxListLayer);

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
    // A player's name and words are data; a title of the game's own may carry its tags.
    const bool isTitle = !fromPlayer;
    const std::string name = GiftboxText::Name(info, waiting);
    titleText->SetText(isTitle ? name : OthersText(name));
    itemText->SetText(GiftboxText::ItemLine(row ? row->name() : info.item_id(), info.qty()));
    messageText->GetNode().SetActive(!info.text().empty());
    messageText->SetText(fromPlayer ? OthersText(info.text()) : info.text());

    openButton->GetNode().SetActive(waiting);
    clockIcon->SetActive(false);
    switch (data.category) {
    case GiftboxCategory::GET: {
        const auto deadline = GiftboxText::Deadline(info.expire_time(), TimeUtility::CurrentUtc());
        clockIcon->SetActive(deadline.urgent);
        timeText->SetText(deadline.urgent ? "<color=#F61B2B>" + deadline.text + "</color>" : deadline.text);
        openButtonText->SetText(GiftboxText::OpenLabel(row));
        break;
    }
    case GiftboxCategory::RECEIVED:
        timeText->SetText(info.open_time() > 0 ? Localize("受け取った日時：{0}", GiftboxText::Date(info.open_time()))
                                               : std::string());
        break;
    default:
        timeText->SetText(info.send_time() > 0 ? Localize("贈った日時：{0}", GiftboxText::Date(info.send_time()))
                                               : std::string());
        break;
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

// The box

void GiftboxListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, getTab, receivedTab, sendTab, listParent, cell, emptyMessage, emptyText, bulkButton,
           presentButton, noteText);
}

void GiftboxListLayer::Setup(GiftboxListActions newActions)
{
    actions = std::move(newActions);
    closeButton->OnClick(this, [this] { Close(); });
    bulkButton->OnClick(this, [this] {
        if (actions.onBulkReceive)
            actions.onBulkReceive();
    });
    presentButton->OnClick(this, [this] {
        if (actions.onOpenSendPresent)
            actions.onOpenSendPresent();
    });
    const std::pair<Ref<Q7Toggle>, GiftboxCategory> tabs[] = {
        {getTab, GiftboxCategory::GET}, {receivedTab, GiftboxCategory::RECEIVED}, {sendTab, GiftboxCategory::SEND}};
    for (const auto& [tab, category] : tabs) {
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
    const std::pair<Ref<Q7Toggle>, GiftboxCategory> tabs[] = {
        {getTab, GiftboxCategory::GET}, {receivedTab, GiftboxCategory::RECEIVED}, {sendTab, GiftboxCategory::SEND}};
    // The lit tab is always the one shown, also when the handler chose it.
    for (const auto& [tab, tabCategory] : tabs)
        tab->SetIsOnWithoutNotify(tabCategory == category);
    OnTab(category, true);
}

void GiftboxListLayer::OnTab(GiftboxCategory category, bool on)
{
    if (!on || category == currentCategory)
        return;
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
    // Receiving all at once is for the gifts that wait.
    bulkButton->GetNode().SetActive(currentCategory == GiftboxCategory::GET);
    noteText->SetText(currentCategory == GiftboxCategory::GET ? Localize("受け取らずに期限が過ぎたプレゼントは消えます")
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
        emptyText->SetText(Localize("受け取れるプレゼントはありません"));
        break;
    case GiftboxCategory::RECEIVED:
        emptyText->SetText(Localize("受け取ったプレゼントはありません"));
        break;
    default:
        emptyText->SetText(Localize("贈ったプレゼントはありません"));
        break;
    }
    if (category == GiftboxCategory::GET && static_cast<int>(gifts.size()) >= UpperLimit && !toldUpperLimit) {
        toldUpperLimit = true;
        if (actions.showUpperLimit)
            actions.showUpperLimit();
    }
}

} // namespace Verant::Pomlet
