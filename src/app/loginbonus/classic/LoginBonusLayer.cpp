/*
 * Fills the overlay that lies over a calendar and the popup that lists what a day's box holds.
 * Colours reach the overlay packed into 32 bits, so the packing and unpacking functions here must
 * agree on byte order. Handlers are attached once on creation and read their callbacks from
 * members when they fire, so a later Setup can swap the target. The popup clones one hidden
 * template row per item and hands each row its own copy of the selection callback.
 */
#include "app/loginbonus/classic/LoginBonusLayer.h"

#include "app/assets/IconType.h"
#include "app/core/items/InventoryDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "master/item_master.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusLayer);
REGISTER_COMPONENT(LoginBonusGroupListItem);
REGISTER_COMPONENT(LoginBonusGroupListLayer);

namespace {

constexpr float ByteMaximum = 255;

std::uint32_t ToByte(float part)
{
    return static_cast<std::uint32_t>(std::lround(std::clamp(part, 0.0f, 1.0f) * ByteMaximum));
}

} // namespace

// Shifts bind tighter than the bitwise or, so no brackets are needed; opaque black (0, 0, 0, 1)
// gives 0x000000FF.
std::uint32_t LoginBonusLayer::ToRgba32(const Color& color)
{
    return ToByte(color.r) << 24 | ToByte(color.g) << 16 | ToByte(color.b) << 8 | ToByte(color.a);
}

// Undoes ToRgba32 to within byte rounding: 0xFF800040 splits into 255, 128, 0 and 64.
Color LoginBonusLayer::FromRgba32(std::uint32_t rgba)
{
    return Color::FromBytes(static_cast<int>(rgba >> 24 & 255), static_cast<int>(rgba >> 16 & 255),
                            static_cast<int>(rgba >> 8 & 255), static_cast<int>(rgba & 255));
}

void LoginBonusLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(attentionLabel, hideToggle, hideToggleAdvent, toggleLabelAdvent);
}

// Both toggles feed the same OnHideEvent, so whichever one Setup leaves visible reports to the
// same place.
void LoginBonusLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    for (const Ref<Q7Toggle>& toggle : {hideToggle, hideToggleAdvent})
        toggle->OnValueChanged(this, [this](bool on) { OnHideEvent(on); });
}

void LoginBonusLayer::Setup(const std::string& attentionText, std::uint32_t attentionColor,
                            std::uint32_t toggleTextColor, Callback<void(bool)> onHide, bool isHide, bool isAdvent,
                            bool attentionIsActive)
{
    if (isAdvent)
        toggleLabelAdvent->SetColor(FromRgba32(toggleTextColor));
    attentionLabel->SetText(attentionText);
    attentionLabel->SetColor(FromRgba32(attentionColor));
    hideToggleAdvent->SetIsOn(isHide);
    hideToggle->SetIsOn(isHide);
    OnHideEvent = std::move(onHide);
    // Exactly one toggle is visible, while both hold the same state. The attention label stays
    // hidden on an advent calendar whatever attentionIsActive says.
    hideToggle->SetActive(!isAdvent);
    hideToggleAdvent->SetActive(isAdvent);
    attentionLabel->SetActive(!isAdvent && attentionIsActive);
}

void LoginBonusGroupListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, thumb, rareIcon, itemTypeText, itemNameLabel, amountLabel, separator, rarityIcons);
}

// The id and callback are looked up at the moment of the tap, which lets the handler be attached
// before Setup has filled them.
void LoginBonusGroupListItem::OnCreate()
{
    button->SetOnClick(this, [this] { onSelectItem(currentId); });
}

void LoginBonusGroupListItem::Setup(const ::master::ClientItemMst& item, int amount,
                                    Callback<void(const std::string&)> onSelect, bool last)
{
    currentId = item.id();
    onSelectItem = std::move(onSelect);
    thumb->SetItemThumbnailAsync(IconSize::S, item.id());
    const bool rare = item.rarity() > ::item_enum::NORMAL;
    // The icon is switched both ways, and a sprite is looked up just for ranks above NORMAL.
    rareIcon->SetActive(rare);
    if (rare)
        rareIcon->SetSprite(rarityIcons->Get(item.rarity()));
    // A kind without a name of its own (food, say) leaves no empty line above the item's name.
    const std::string typeName = InventoryDefine::GetItemTypeName(item.type());
    itemTypeText->SetText(typeName);
    itemTypeText->GetNode().SetActive(!typeName.empty());
    itemNameLabel->SetText(item.name());
    amountLabel->SetText("x" + std::to_string(amount));
    separator->SetActive(!last);
}

void LoginBonusGroupListLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(itemTemplate, title, itemRoot, closeButton);
}

Task<> LoginBonusGroupListLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    itemTemplate->SetActive(false);
    co_await ScalePopupLayer::OnOpen();
}

// Rows are added without clearing earlier ones, so a second call on the same layer would append to
// the first list.
void LoginBonusGroupListLayer::Setup(int day, const std::vector<LoginBonusGroupItemInfo>& items,
                                     Callback<void(const std::string&)> onSelect)
{
    title->SetText(Localize("{0}日目", day));
    for (const LoginBonusGroupItemInfo& item : items)
        CreateCell(item, onSelect, false);
}

Ref<LoginBonusGroupListItem> LoginBonusGroupListLayer::CreateCell(const LoginBonusGroupItemInfo& item,
                                                                  Callback<void(const std::string&)> onSelect,
                                                                  bool last)
{
    // An item that the master lacks has nothing to show.
    if (!item.master)
        return nullptr;
    const auto row = Instantiate(itemTemplate, Ref<Node>(itemRoot->GetNode()));
    row->Setup(*item.master, item.amount, std::move(onSelect), last);
    // OnOpen switches the template off, so a clone has to be switched on explicitly to be seen.
    row->SetActive(true);
    return row;
}

} // namespace Verant::Pomlet
