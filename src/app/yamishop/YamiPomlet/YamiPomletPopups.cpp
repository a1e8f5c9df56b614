/*
 * Runs the popups for getting a creature from the shop: choosing one of those offered, confirming
 * it, seeing the one bought, and a closing thank-you with a way to the storage. The shop item and
 * the chosen offer travel as a pair, from a cell's tap to the select callback and from the confirm
 * popup to the purchase callback. The popups make no requests themselves; whoever opens them
 * supplies the actions and sends new offers in through Reload.
 */
#include "app/yamishop/YamiPomlet/YamiPomletPopups.h"

#include "app/core/TimeUtility.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiPomletSelectCell);
REGISTER_COMPONENT(YamiPomletSelectPopupLayer);
REGISTER_COMPONENT(YamiPomletConfirmPopupLayer);
REGISTER_COMPONENT(YamiPomletPurchasedPopupLayer);
REGISTER_COMPONENT(YamiPomletThankYouPopupLayer);

void YamiPomletSelectCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectButton, thumbnail, birthday);
}

// The tap is wired once and reads the members when it happens, so Reload can change the offer
// without wiring it again. Until a first offer has arrived, hasOffer keeps a tap from passing on
// an empty one.
void YamiPomletSelectCell::OnCreate()
{
    UiComponent::OnCreate();
    selectButton->SetOnClick(this, [this] {
        if (hasOffer && onSelect)
            onSelect(data, receiveInfo);
    });
}

void YamiPomletSelectCell::Setup(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo offered,
                                 OnSelect select)
{
    data = std::move(pomlet);
    onSelect = std::move(select);
    // Read before the offer is moved into Reload on the next line; afterwards its id could no
    // longer be relied on.
    thumbnail->SetPomletThumbnailAsync(offered.pomlet_id(), false, IconSize::S);
    Reload(std::move(offered));
}

// Replaces the offer that a tap passes on, together with the birthday shown. The shop item, the
// action and the picture stay as Setup left them.
void YamiPomletSelectCell::Reload(::pomlet::ReceivablePomletInfo offered)
{
    receiveInfo = std::move(offered);
    hasOffer = true;
    birthday->SetText(TimeUtility::ToPomletBirthdayAndAgeString(receiveInfo.birth_time()));
}

void YamiPomletSelectPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, reloadButton, contentTransform, cellObject);
}

Task<> YamiPomletSelectPopupLayer::OnOpen()
{
    cellObject->GetNode().SetActive(false);
    closeButton->SetOnClick(this, [this] { Close(); });
    reloadButton->SetOnClick(this, [this] {
        // Ignores taps while a reload is under way, or before Setup has given the shop item whose
        // id is sent. The block is set before the callback runs, so a second tap cannot ask again
        // meanwhile; Reload lifts it after a delay.
        if (isBlock || !data)
            return;
        isBlock = true;
        if (onReload)
            onReload(data->Id);
    });
    co_await ScalePopupLayer::OnOpen();
}

// The members are stored before Fill, which hands the shop item and the select action to every
// cell it makes.
void YamiPomletSelectPopupLayer::Setup(Ref<YamiShopPomletItemData> pomlet,
                                       const ::pomlet::GetReceivablePomletListResultData& offered,
                                       YamiPomletSelectCell::OnSelect select, Callback<void(std::string)> reload)
{
    data = std::move(pomlet);
    onSelect = std::move(select);
    onReload = std::move(reload);
    Fill(offered);
}

// The new offers show at once, but the reload button stays blocked for ReloadBlockSeconds more,
// which spaces out the requests.
void YamiPomletSelectPopupLayer::Reload(const ::pomlet::GetReceivablePomletListResultData& offered)
{
    Fill(offered);
    UnblockLater().Forget();
}

// Cells are reused and never removed, so the list grows to the longest offer seen. With 5 cells
// and 3 offers, cells 0 to 2 are refilled and 3 and 4 hidden; if 4 offers follow, cell 3 is shown
// again and nothing is created.
void YamiPomletSelectPopupLayer::Fill(const ::pomlet::GetReceivablePomletListResultData& offered)
{
    cellObject->GetNode().SetActive(false);
    const int count = offered.list_size();
    for (int index = 0; index < count; ++index) {
        if (index < static_cast<int>(items.size())) {
            items[index]->GetNode().SetActive(true);
            items[index]->Reload(offered.list(index));
            continue;
        }
        const Ref<Node> node = Instantiate(Ref<Node>(cellObject->GetNode()), contentTransform);
        // The template was hidden above, so the copy is switched on explicitly.
        node->SetActive(true);
        const Ref<YamiPomletSelectCell> cell = node->Get<YamiPomletSelectCell>();
        cell->Setup(data, offered.list(index), onSelect);
        items.push_back(cell);
    }
    // A shorter list than before leaves no stale creature to choose.
    for (std::size_t index = count; index < items.size(); ++index)
        items[index]->GetNode().SetActive(false);
}

// Counts by each cell's own active flag, since items also holds the cells hidden after a shorter
// list. The template is not in items and so is not counted.
int YamiPomletSelectPopupLayer::ShownCellCount() const
{
    int shown = 0;
    for (const Ref<YamiPomletSelectCell>& cell : items)
        shown += cell->GetNode().IsActiveSelf() ? 1 : 0;
    return shown;
}

Task<> YamiPomletSelectPopupLayer::UnblockLater()
{
    // The wait is tied to the popup's lifetime, because the line after it writes to a member.
    co_await Delay(ReloadBlockSeconds, Lifetime());
    isBlock = false;
}

void YamiPomletConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, cancelButton, purchaseButton, thumbnail, birthday, nameText);
}

// The shop item must not be null: its name is read here. The offer is kept as well, so that the
// purchase button hands on exactly the creature shown.
void YamiPomletConfirmPopupLayer::Setup(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo chosen,
                                        YamiPomletSelectCell::OnSelect purchase)
{
    data = std::move(pomlet);
    receiveInfo = std::move(chosen);
    onPurchase = std::move(purchase);
    thumbnail->SetPomletThumbnailAsync(receiveInfo.pomlet_id(), false, IconSize::S);
    birthday->SetText(TimeUtility::ToPomletBirthdayAndAgeString(receiveInfo.birth_time()));
    nameText->SetText(data->Name);
}

Task<> YamiPomletConfirmPopupLayer::OnOpen()
{
    // Both buttons only close the popup; the purchase callback is not told that the player
    // declined.
    for (const Ref<Q7Button>& close : {closeButton, cancelButton})
        close->SetOnClick(this, [this] { Close(); });
    // Leaves the popup open: what happens after the tap is up to the callback.
    purchaseButton->SetOnClick(this, [this] {
        if (onPurchase)
            onPurchase(data, receiveInfo);
    });
    co_await ScalePopupLayer::OnOpen();
}

void YamiPomletPurchasedPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, thumbnail, birthday, nameText);
}

// Copies what it shows and keeps neither argument, so both need to last only for this call. The
// close action is the one thing stored.
void YamiPomletPurchasedPopupLayer::Setup(const YamiShopPomletItemData& pomlet,
                                          const ::pomlet::ReceivablePomletInfo& bought, Callback<> close)
{
    onClose = std::move(close);
    thumbnail->SetPomletThumbnailAsync(bought.pomlet_id(), false, IconSize::S);
    birthday->SetText(TimeUtility::ToPomletBirthdayAndAgeString(bought.birth_time()));
    nameText->SetText(pomlet.Name);
}

Task<> YamiPomletPurchasedPopupLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] {
        // The action is taken out of the member before it runs, so a second tap finds it empty and
        // does nothing. Holding it in a local also keeps it alive should it do away with the
        // popup. The button does not call Close itself; that is left to the action.
        if (const auto close = std::exchange(onClose, {}))
            close();
    });
    co_await ScalePopupLayer::OnOpen();
}

void YamiPomletThankYouPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, openStorageButton);
}

void YamiPomletThankYouPopupLayer::Setup(Callback<> open)
{
    onOpenStorage = std::move(open);
}

Task<> YamiPomletThankYouPopupLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    // Opening the storage does not close this popup here; the callback decides that.
    openStorageButton->SetOnClick(this, [this] {
        if (onOpenStorage)
            onOpenStorage();
    });
    co_await ScalePopupLayer::OnOpen();
}

} // namespace Verant::Pomlet
