/*
 * Shows the shower items as a list of cells and passes taps on them to the opener. SetUp builds
 * the cells from a template cell, and UpdateShowerList later reuses them, making more only when
 * the list has grown. Stocks come back through UpdateShowerItemStock, which finds the cell by item
 * id. The callbacks live in one `actions` member that the buttons read when tapped, so SetUp has
 * to store it before a tap can arrive.
 */
#include "app/care/ShowerListMenuLayer.h"

#include "app/care/BioRecordPomletData.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShowerItem);
REGISTER_COMPONENT(ShowerListMenuLayer);

// A cell

void ShowerItem::Describe(Fields& fields)
{
    DescribeParts(fields, {.noObject = "noObject",
                           .stockFrame = "stockFrame",
                           .stockText = "stockText",
                           .giveButton = "showerButton",
                           .giveButtonLabel = "showerButtonText",
                           .giveButtonImage = "showerButtonImage",
                           .counterImage = "showerCounterImage",
                           .detailButtonImage = "showerDetailButtonImage",
                           .detailButtonIcon = "showerDetailButtonIcon"});
}

void ShowerItem::Initialize(const std::optional<ClientShowerData>& data)
{
    // Both an absent entry and an entry without its item data make an empty cell, with stock 0.
    const bool held = data && data->itemMst;
    ShowItem(held ? data->itemMst.Get() : nullptr, held ? data->stock : 0, Localize("生成"));
}

// The lambda reads the id when tapped, not when wired. A cell that Initialize has since given
// another item therefore reports the new one, and reuse needs no second SetAction.
void ShowerItem::SetAction(ItemAction shower, ItemAction detail)
{
    onShower = std::move(shower);
    // The empty cell reports an empty id.
    SetGiveAction({this, [this] { onShower(itemId); }});
    SetDetailAction(std::move(detail));
}

// The list

void ShowerListMenuLayer::Describe(Fields& fields)
{
    DescribeList(fields, "showerImageParent", "showerImagePrefab");
    FIELDS(showerItem);
    OPTIONAL_FIELDS(feedButton, pottyButton);
}

void ShowerListMenuLayer::SetUp(const BioRecordPomletData& data, const ShowerList& showerItemIds, Actions newActions,
                                const PomletSkinSetting* skin)
{
    actions = std::move(newActions);
    ShowGauges(data);
    if (feedButton)
        feedButton->SetOnClick(this, [this] { actions.onFeedButtonTapped(); });
    if (pottyButton)
        pottyButton->SetOnClick(this, [this] { actions.onPottyButtonTapped(); });
    for (const Ref<ShowerItem>& cell : showerItemList)
        cell->GetNode().Destroy();
    showerItemList.clear();
    // The template cell must have its colours before the loop below copies it. The old cells are
    // already out of the list, so SetSkin does not touch them.
    if (skin)
        SetSkin(*skin);
    for (const auto& [key, entry] : showerItemIds) {
        const Ref<ShowerItem> cell = MakeCell();
        cell->Initialize(entry);
        cell->GetNode().SetActive(true);
    }
}

void ShowerListMenuLayer::SetSkin(const PomletSkinSetting& skin)
{
    CareListMenuBase::SetSkin(skin);
    showerItem->SetSkin(skin);
    for (const Ref<ShowerItem>& cell : showerItemList)
        cell->SetSkin(skin);
}

Ref<ShowerItem> ShowerListMenuLayer::MakeCell()
{
    const Ref<ShowerItem> cell = Instantiate(showerItem, itemParent);
    cell->SetBalloonParent(balloonLayer);
    cell->SetAction({this, [this](const std::string& id) { actions.onShower(id); }},
                    {this, [this](const std::string& id) { actions.itemDetailAction(id); }});
    showerItemList.push_back(cell);
    return cell;
}

// Gives the first match, or null if no cell has the id. Hidden cells keep their last id, but they
// come after the visible ones, so a visible match wins.
Ref<ShowerItem> ShowerListMenuLayer::FindCell(const std::string& itemId) const
{
    for (const Ref<ShowerItem>& cell : showerItemList)
        if (cell->ItemId() == itemId)
            return cell;
    return nullptr;
}

// Cells are matched to entries by position and never destroyed here. With 5 cells and 3 entries,
// cells 0 to 2 are refilled and shown while 3 and 4 stay hidden; with 7 entries, two cells are
// added.
void ShowerListMenuLayer::UpdateShowerList(const ShowerList& showerItemIds)
{
    for (const Ref<ShowerItem>& cell : showerItemList)
        cell->GetNode().SetActive(false);
    for (std::size_t index = 0; index < showerItemIds.size(); ++index) {
        const Ref<ShowerItem> cell = index < showerItemList.size() ? showerItemList[index] : MakeCell();
        cell->Initialize(showerItemIds[index].second);
        cell->GetNode().SetActive(true);
    }
}

void ShowerListMenuLayer::UpdateShowerItemStock(const std::string& itemId, int stock)
{
    if (const Ref<ShowerItem> cell = FindCell(itemId))
        cell->UpdateStock(stock);
}

// Reaches the cells that exist now, hidden ones included; a cell made afterwards is not covered.
void ShowerListMenuLayer::SetShowerButtonInteractable(bool interactable)
{
    for (const Ref<ShowerItem>& cell : showerItemList)
        cell->SetShowerButtonInteractable(interactable);
}

void ShowerListMenuLayer::PlayShowerAnimation(const std::string& itemId)
{
    if (const Ref<ShowerItem> cell = FindCell(itemId))
        FlyFrom(cell->GetNode(), itemId);
}

Task<> ShowerListMenuLayer::OnOpen()
{
    backButton->SetOnClick(this, [this] {
        actions.onCloseButtonTapped();
        Close();
    });
    co_await CareListMenuBase::OnOpen();
}

Task<> ShowerListMenuLayer::OnClose(CloseMode mode)
{
    // Each callback is taken out of `actions` before it runs, so closing again from inside it
    // cannot run it twice. Both run before the base's closing is awaited, so the opener is told at
    // its start.
    std::exchange(actions.onClose, {})();
    std::exchange(actions.closeHeader, {})();
    co_await CareListMenuBase::OnClose(mode);
}

} // namespace Verant::Pomlet
