/*
 * Draws an item as a tile and reports taps on it, with a base cell and variants for the screens
 * that list items. Setup stores the item, then shows either a fixed icon for its type or a
 * thumbnail with rarity and attribute badges. A tap goes from the button to the virtual OnSelect,
 * which a variant may override to call its own handler with its own arguments. Cells are reused,
 * so each Setup has to overwrite what the previous item left. Template parts are optional, hence
 * the null checks before they are touched.
 */
#include "app/ui/items/ItemCell.h"

#include "app/core/text/NumberFormatter.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemCell);
REGISTER_COMPONENT(DressupItemCell);
REGISTER_COMPONENT(InventoryItemCell);
REGISTER_COMPONENT(LootboxItemCell);
REGISTER_COMPONENT(PotLayoutItemCell);
REGISTER_COMPONENT(VipItemCell);
REGISTER_COMPONENT(RewardItem);

namespace {

void ShowIf(const Ref<Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

// `image` must not be null; the callers check it. Only a fixed width is tested, and it decides for
// both axes. A null sprite leaves the size alone.
void ShowSprite(const Ref<Q7Image>& image, Ref<Sprite> sprite, bool shown)
{
    image->SetSprite(sprite);
    // A badge that the template sizes keeps that size; one without takes its picture's.
    if (sprite && !image->Rectangle().FixedSize(AxisX))
        image->Rectangle().SetSize(sprite->Size());
    image->SetActive(shown);
}

} // namespace

// The base cell.

void ItemCell::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(button, thumb, thumbDisable, rarityIcon, attributeIcon, raritySprites, attributeSprites,
                    itemTypeIcons, itemLockIcon, rumbleIcon);
}

void ItemCell::OnCreate()
{
    // Wired once, in OnCreate. The call is virtual and handlers are looked up at the tap, so one
    // set later still counts.
    if (button)
        button->OnClick(this, [this] { OnSelect(); });
}

bool ItemCell::HasTypeIcon(int type)
{
    using namespace ItemTypes;
    return type == Radidiviv || type == Dozodozaz || type == FunctionExchangePomlet || type == FunctionAddPomletSlot ||
           type == ZodovodiAcquisition;
}

// The other Setup overload and the variants' own Setup methods end up here. The handler is
// replaced on each call, so passing an empty one clears the last item's; variants that do so rely
// on their OnSelect override instead.
void ItemCell::Setup(const std::string& itemId, int type, ::item_enum::ItemCategory category,
                     ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute,
                     Callback<void(const std::string&)> onSelect, const Options& options)
{
    currentItemId = itemId;
    itemType = type;
    if (HasTypeIcon(type)) {
        // A recycled cell must not keep a late thumbnail of the item it showed before, nor its marks and handler.
        if (thumb)
            thumb->CancelLoad();
        SetTypeIcon(type);
    } else {
        // The fit to the tile runs from the load's callback, since the picture's own size is not
        // known before it arrives.
        if (thumb)
            thumb->SetItemThumbnailAsync(Q7Image::CategoryToType(category), options.thumbnailSize, itemId,
                                         options.setNativeSize, {this, [this, native = options.setNativeSize] {
                                                                     if (native)
                                                                         KeepThumbnailInCell();
                                                                 }});
        SetRarityIcon(category, rarity, options.isAllRarity);
        SetAttributeIcon(attribute);
    }
    onSelectDefault = std::move(onSelect);
    ShowIf(itemLockIcon, options.isLockIconOn);
    ShowIf(rumbleIcon, type == ItemTypes::IslandRamble);
    ShowIf(thumbDisable, options.isThumbnailDisable);
}

void ItemCell::Setup(const ::master::ClientItemMst& master, Callback<void(const std::string&)> onSelect,
                     const Options& options)
{
    Setup(master.id(), master.type(), master.category(), master.rarity(), master.attribute(), std::move(onSelect),
          options);
}

void ItemCell::KeepThumbnailInCell()
{
    // A picture at its own size may be drawn larger than the tile that holds it: it then shrinks to fit, whole.
    if (!thumb)
        return;
    RectTransform& picture = thumb->Rectangle();
    const Vec2 size = picture.Size();
    const Vec2 tile = Rectangle().Size();
    // Sizes of zero or less are left alone, which also keeps the division below from dividing by
    // zero. A picture that already fits is never enlarged.
    if (size.x <= 0 || size.y <= 0 || tile.x <= 0 || tile.y <= 0 || (size.x <= tile.x && size.y <= tile.y))
        return;
    // The smaller ratio keeps the proportions: a 200 by 100 picture in an 80 by 80 tile gives
    // min(0.4, 0.8) = 0.4 and becomes 80 by 40.
    picture.SetSize(size * std::min(tile.x / size.x, tile.y / size.y));
}

void ItemCell::SetTypeIcon(int type)
{
    if (itemTypeIcons && thumb)
        thumb->SetSprite(itemTypeIcons->Get(type));
    // Runs even without an icon table or thumbnail, so badges of an earlier item are hidden either
    // way.
    SetIconActive(false);
}

void ItemCell::SetRarityIcon(::item_enum::ItemCategory category, ::item_enum::ItemRarity rarity, bool isAllRarity)
{
    if (!rarityIcon || !raritySprites)
        return;
    // Currency and fruit show no rarity whatever the options say; isAllRarity only lifts the rule
    // that hides NORMAL and below.
    const bool hidden = category == ::item_enum::currency || category == ::item_enum::fruit ||
                        (rarity <= ::item_enum::NORMAL && !isAllRarity);
    if (hidden) {
        // The sprite is cleared as well as hidden, because SetIconActive(true) brings back a badge
        // that still holds one.
        rarityIcon->SetSprite(nullptr);
        rarityIcon->SetActive(false);
        return;
    }
    ShowSprite(rarityIcon, raritySprites->Get(rarity), true);
}

void ItemCell::SetAttributeIcon(::item_enum::ItemAttribute attribute)
{
    if (!attributeIcon || !attributeSprites)
        return;
    const Ref<Sprite> sprite = attributeSprites->Get(attribute);
    // An attribute without a picture in the table hides the badge and empties it, so SetIconActive
    // cannot show it again.
    ShowSprite(attributeIcon, sprite, static_cast<bool>(sprite));
}

// Enabling does not force badges on: rarity and attribute need a sprite, and the rumble icon needs
// the matching item type.
void ItemCell::SetIconActive(bool enable)
{
    if (rarityIcon)
        rarityIcon->SetActive(enable && rarityIcon->GetSprite());
    if (attributeIcon)
        attributeIcon->SetActive(enable && attributeIcon->GetSprite());
    ShowIf(rumbleIcon, enable && itemType == ItemTypes::IslandRamble);
}

RectTransform* ItemCell::ThumbRectTransform() const
{
    return thumb ? &thumb->Rectangle() : nullptr;
}

void ItemCell::PopThumbnail(float scale)
{
    RectTransform* thumbnail = ThumbRectTransform();
    if (!thumbnail)
        return;
    constexpr float PopGrowth = 1.05f;
    constexpr float PopSeconds = 0.1f;
    Node& node = thumbnail->GetNode();
    // Ends a pop still running, so that quick repeats start from `scale` and do not fight over the
    // node.
    Tweens::Kill(node);
    node.SetLocalScale(Vec3(scale));
    // Grows by 5% and returns, 0.1 seconds each way: a scale of 0.8 goes to 0.84 and back to 0.8.
    Tweens::NewSequence()
        .Append(Tweens::Scale(node, scale * PopGrowth, PopSeconds))
        .Append(Tweens::Scale(node, scale, PopSeconds))
        .BoundTo(node);
}

void ItemCell::OnSelect()
{
    if (onSelectDefault)
        onSelectDefault(currentItemId);
}

// The dress-up closet.

void DressupItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    OPTIONAL_FIELDS(stockLabel, selectedFrame, newBadge);
}

void DressupItemCell::Setup(const std::string& itemId, int type, ::item_enum::ItemCategory category,
                            ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute)
{
    currentId = itemId;
    ItemCell::Setup(itemId, type, category, rarity, attribute, {}, {.thumbnailSize = IconSize::M});
}

void DressupItemCell::UpdateInfo(const std::string& labelText, bool equipped, bool enableFrame, bool isNew,
                                 bool showNewItemBadge)
{
    if (stockLabel)
        stockLabel->SetText(labelText);
    // Both flags are needed: a worn item shows no frame while frames are turned off. The badge for
    // new items works the same way.
    ShowIf(selectedFrame, equipped && enableFrame);
    ShowIf(newBadge, isNew && showNewItemBadge);
}

void DressupItemCell::OnSelect()
{
    if (onSelectItem)
        onSelectItem(currentId);
}

// The inventory.

void InventoryItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    OPTIONAL_FIELDS(stockLabel);
}

void InventoryItemCell::Setup(const Inventory::CellItemData& item, bool isLock, bool isThumbnailDisable)
{
    // Stored before the check, so a tap on an empty cell still calls onSelect, with a null Master
    // and UserItem that the handler must expect.
    currentItem = item;
    if (!item.Master || !item.UserItem)
        return;
    ItemCell::Setup(*item.Master, {},
                    {.setNativeSize = true, .isLockIconOn = isLock, .isThumbnailDisable = isThumbnailDisable});
    // getUseCount and getCellLabel are called unchecked, so they must be set before Setup on a
    // cell that has a stock label.
    if (stockLabel)
        stockLabel->SetText(getCellLabel(getUseCount(item.UserItem->id()), item.UserItem->stock()));
}

void InventoryItemCell::OnSelect()
{
    if (onSelect && currentItem)
        onSelect(*currentItem);
}

// Lucky bags.

void LootboxItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    OPTIONAL_FIELDS(selectFrame, getFrame);
}

void LootboxItemCell::Setup(int cellId, const std::string& itemId, int type, ::item_enum::ItemCategory category,
                            ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute, int stock)
{
    id = cellId;
    ItemCell::Setup(itemId, type, category, rarity, attribute, {}, {.setNativeSize = true});
    ShowIf(getFrame, stock > 0);
    // Comes last because isEquipped is asked with the cell id and the item id, both of which were
    // just stored above.
    UpdateSelect();
}

void LootboxItemCell::UpdateSelect()
{
    // Without isEquipped the frame stays as it was. Call this again when the selection changes, as
    // nothing here watches for it.
    if (isEquipped)
        ShowIf(selectFrame, isEquipped(id, CurrentItemId()));
}

bool LootboxItemCell::IsDisplayedGet() const
{
    // The frame's own active flag serves as the record of Setup's `stock > 0`, so a cell without
    // that frame gives false.
    return getFrame && getFrame->IsActiveSelf();
}

void LootboxItemCell::OnSelect()
{
    if (onSelect)
        onSelect(id, CurrentItemId());
}

// The island's layout list.

void PotLayoutItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    OPTIONAL_FIELDS(selectFrame, stockLabel);
}

void PotLayoutItemCell::UpdateInfo(int stock, bool equipped, bool enableFrame)
{
    // Stock and frame are not part of Setup, so a reused cell needs this call too. Taps go to the
    // handler given to ItemCell::Setup.
    if (stockLabel)
        stockLabel->SetText(Format("×{0}", stock));
    ShowIf(selectFrame, equipped && enableFrame);
}

// The members' club.

void VipItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    OPTIONAL_FIELDS(countLabel);
}

void VipItemCell::SetCount(int count)
{
    if (countLabel)
        countLabel->SetText(Format("×{0}", count));
}

void VipItemCell::OnSelect()
{
    if (onSelect)
        onSelect();
}

// Rewards.

void RewardItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    OPTIONAL_FIELDS(maxAmount, label);
}

void RewardItem::OnCreate()
{
    ItemCell::OnCreate();
    // This resets the format, so OnCreate has to run before Setup chooses one for the item's type.
    useCross = true;
}

void RewardItem::Setup(const ::master::ClientItemMst* master, IconSize iconSize)
{
    // A null master changes nothing, so the cell goes on showing its previous reward.
    if (!master)
        return;
    ItemCell::Setup(master->id(), master->type(), master->category(), ::item_enum::ITEM_RARITY_NONE,
                    master->attribute(), {}, {.thumbnailSize = iconSize});
    SetFormatInfo(master->type());
    // Blanks the amount of the last reward; SetAmount therefore belongs after Setup, which also
    // picks the format it uses.
    SetText({});
}

void RewardItem::SetFormatInfo(int type)
{
    // Amounts of these two types are written without the cross; every other type gets it.
    useCross = type != ItemTypes::Veriduz && type != ItemTypes::Verera;
}

std::string RewardItem::FormatAmount(int amount, bool cross, int max)
{
    NumberFormatter::Order order(amount);
    order.UseCross = cross;
    order.UsePlus = true;
    order.MaxValue = max;
    return NumberFormatter::Generate(order);
}

void RewardItem::SetAmount(int amount)
{
    SetText(FormatAmount(amount, useCross, maxAmount));
}

void RewardItem::SetText(const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace Verant::Pomlet
