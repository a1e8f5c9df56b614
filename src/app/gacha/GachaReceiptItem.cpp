/*
 * Fills and reveals the parts of a printed receipt: a text line, the rarity mark beside it and the
 * item's thumbnail. Each part's Setup puts the drawn item's data into its widgets; the mark and
 * the thumbnail also start hidden and remember what they were given. Their StartAnimation takes no
 * arguments and works from that memory, so it must come after Setup. Both choose the rare or super
 * rare effect through one shared helper.
 */
#include "app/gacha/GachaReceiptItem.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaReceiptItem);
REGISTER_COMPONENT(GachaReceiptRarelity);
REGISTER_COMPONENT(GachaReceiptThumbnail);

namespace {

std::string ItemTypeText(::item_enum::ItemCategory category)
{
    switch (category) {
    case ::item_enum::fashion:
        return Localize("Diz Fashion");
    case ::item_enum::island:
        return Localize("Island Item");
    case ::item_enum::pomlet_fashion:
        return Localize("Pomlet Accessory");
    default:
        return Localize("Other Item");
    }
}

/// The effect that a rare or a super rare find plays.
void ShowRarityEffect(::item_enum::ItemRarity rarity, Node& rare, Node& superRare)
{
    // Switches on one node at most and switches nothing off, so the Setup methods of both callers
    // hide the two effects first. Any other rarity leaves both hidden.
    if (rarity == ::item_enum::SUPER_RARE)
        superRare.SetActive(true);
    else if (rarity == ::item_enum::RARE)
        rare.SetActive(true);
}

} // namespace

void GachaReceiptItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(nameText, itemTypeText, rarity, icon, gachaReceiptRarityTagSpriteHolder);
    OPTIONAL_FIELDS(line);
}

void GachaReceiptItem::Setup(const UserItemData& item, const GachaReceiptRaritySpriteHolder& raritySprites,
                             bool enableLine)
{
    // The item must carry its master record, since the name, rarity and category are all read from
    // it.
    const ::master::ClientItemMst& master = *item.Master;
    nameText->SetText(master.name());
    // The template sizes the marks: a line is as tall wherever its sprites come from.
    icon->SetSprite(raritySprites.Get(master.rarity()));
    rarity->SetSprite(gachaReceiptRarityTagSpriteHolder->Get(master.rarity()));
    // The separator is an optional field: a template without one is valid, and `enableLine` then
    // has no effect.
    if (line)
        line->SetActive(enableLine);
    itemTypeText->SetText(ItemTypeText(master.category()));
}

void GachaReceiptRarelity::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(icon, animationR, animationSR);
}

void GachaReceiptRarelity::Setup(::item_enum::ItemRarity rarity, const GachaReceiptRaritySpriteHolder& raritySprites)
{
    // Kept for StartAnimation, which picks the effect long after this call's arguments are gone.
    itemRarity = rarity;
    icon->SetSprite(raritySprites.Get(rarity));
    icon->SetActive(false);
    animationR->SetActive(false);
    animationSR->SetActive(false);
}

void GachaReceiptRarelity::StartAnimation()
{
    icon->SetActive(true);
    ShowRarityEffect(itemRarity, *animationR, *animationSR);
}

void GachaReceiptThumbnail::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(animationR, animationSR, newBadge);
}

void GachaReceiptThumbnail::Setup(const UserItemData& shown, Callback<void(const std::string&)> onSelect)
{
    const ::master::ClientItemMst& master = *shown.Master;
    ItemCell::Setup(master.id(), master.type(), master.category(), master.rarity(), master.attribute(),
                    std::move(onSelect),
                    {.setNativeSize = false,
                     .isAllRarity = true,
                     .thumbnailSize = IconSize::M,
                     .isLockIconOn = false,
                     .isThumbnailDisable = false});
    // Hiding comes after the base cell's Setup, so that nothing that call may have switched on
    // stays visible before the reveal.
    thumb->SetActive(false);
    animationR->SetActive(false);
    animationSR->SetActive(false);
    newBadge->SetActive(false);
    SetIconActive(false);
    item = shown;
    // The tap callback is already handed to the cell, but the button stays off until the receipt
    // switches it on.
    SetEnableDetailButton(false);
}

void GachaReceiptThumbnail::StartAnimation()
{
    thumb->SetActive(true);
    SetIconActive(true);
    newBadge->SetActive(item.IsNew);
    // Without a master record there is no rarity to read, so the thumbnail appears with no effect.
    if (item.Master)
        ShowRarityEffect(item.Master->rarity(), *animationR, *animationSR);
}

void GachaReceiptThumbnail::SetEnableDetailButton(bool enable)
{
    SetSwitchedOn(*button, enable);
}

} // namespace Verant::Pomlet
