/*
 * Fills a popup that presents one received item and ties its closing to the caller's callback.
 * Setup stores the callback and the sound handler, writes the texts, then hands the item's master
 * data to the cell, the category icon, the type name and the rarity sound. The button asks for the
 * close, and the stored callback runs from OnClose.
 */
#include "app/ui/items/ItemPopupLayer.h"

#include "app/core/items/InventoryDefine.h"
#include "app/core/text/NumberFormatter.h"
#include "app/model/items/UserItemData.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemPopupLayer);

void ItemPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(itemCell, titleText, messageObject, messageText, closeButton, itemNameText, itemCountText, categoryIcon,
           itemTypeText, categoryIcons);
}

// Calling this again replaces the stored callback without running the earlier one.
void ItemPopupLayer::Setup(const std::string& title, const std::string& message, const UserItemData& item,
                           ISoundHandler* sound, Callback<> finish)
{
    onFinish = std::move(finish);
    soundHandler = sound;
    titleText->SetText(title);
    messageObject->SetActive(!message.empty());
    messageText->SetText(message);
    // The button does not run the finish callback itself; that is left to OnClose, which other
    // ways of closing reach too.
    closeButton->SetOnClick(this, [this] { Close(); });
    NumberFormatter::Order count(item.Amount);
    count.UseCross = true;
    itemCountText->SetText(NumberFormatter::Generate(count));
    // Name, category, type and rarity come from the master data. Without it the title, message and
    // count are still set, the name is blank, the category icon is hidden, and PlaySe is not
    // reached.
    if (!item.Master) {
        itemNameText->SetText({});
        SetCategory(::item_enum::item_category_none);
        return;
    }
    const ::master::ClientItemMst& master = *item.Master;
    itemCell->Setup(master.id(), master.type(), master.category(), master.rarity(), master.attribute(), {},
                    {.thumbnailSize = IconSize::L});
    itemNameText->SetText(master.name());
    SetCategory(master.category());
    SetItemType(master.type());
    PlaySe(master.rarity());
}

void ItemPopupLayer::SetCategory(::item_enum::ItemCategory category)
{
    // Only these three categories carry a mark, so only they need a row in categoryIcons. That
    // table names no needed keys, so a missing row is not reported when it is read.
    const bool marked =
        category == ::item_enum::fashion || category == ::item_enum::island || category == ::item_enum::pomlet_fashion;
    categoryIcon->SetSprite(marked ? categoryIcons->Get(category) : nullptr);
    categoryIcon->SetActive(marked);
}

void ItemPopupLayer::SetItemType(int itemType)
{
    itemTypeText->SetText(InventoryDefine::GetItemTypeName(static_cast<InventoryDefine::ItemType>(itemType)));
}

void ItemPopupLayer::PlaySe(::item_enum::ItemRarity rarity)
{
    if (!soundHandler)
        return;
    switch (rarity) {
    case ::item_enum::NORMAL:
        soundHandler->PlaySystemSe(SeType::ItemGetNormal);
        break;
    case ::item_enum::RARE:
        soundHandler->PlaySystemSe(SeType::ItemGetRare);
        break;
    case ::item_enum::SUPER_RARE:
        soundHandler->PlaySystemSe(SeType::ItemGetSuperRare);
        break;
    // Any other rarity is silent.
    default:
        break;
    }
}

Task<> ItemPopupLayer::OnClose(CloseMode mode)
{
    // Once, whichever way the popup closes; the callback may open the next one.
    const Callback<> finished = std::exchange(onFinish, {});
    // Runs before the base class's part of the close is awaited.
    finished();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
