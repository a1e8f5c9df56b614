/*
 * Fills in and runs the club shops' popups, from choosing a quantity through confirming it to the
 * thanks, along with the month's free item. The purchase base holds the record, the quantity and
 * the GP, and its Refresh calls a virtual ShowProduct for what differs between the two shops. No
 * popup buys or takes anything itself: Setup stores a callback, and a button hands the player's
 * choice to it. Setup has to come before those buttons can do anything useful, since until then
 * there is neither record nor callback.
 */
#include "app/voxshop/VoxShopPopups.h"

#include "app/core/text/StringExtentions.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/voxshop/VoxShopImageViewingLayer.h"

#include "app/core/items/InventoryDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

// VoxShopImageViewingLayer is written wholly in its header, so its registration stands here with
// the popups'.
REGISTER_COMPONENT(VoxShopPurchasePopupLayer);
REGISTER_COMPONENT(VoxSupportersShopPurchasePopupLayer);
REGISTER_COMPONENT(VoxShopPurchaseConfirmPopupLayer);
REGISTER_COMPONENT(VoxSupportersShopPurchaseConfirmPopupLayer);
REGISTER_COMPONENT(VoxShopGetFreeItemPopupLayer);
REGISTER_COMPONENT(VoxShopCompletePopupLayer);
REGISTER_COMPONENT(VoxShopImageViewingLayer);

bool ShowsCategoryMark(int category)
{
    return category == ::item_enum::fashion || category == ::item_enum::island ||
           category == ::item_enum::pomlet_fashion;
}

namespace {

std::string TypeName(int itemType)
{
    return InventoryDefine::GetItemTypeName(static_cast<::item_type_enum::ItemType>(itemType));
}

std::string Gp(std::int64_t amount)
{
    return Format("{0}GP", FormatGrouped(amount));
}

} // namespace

void VoxShopPurchasePopupBase::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, cancelButton, purchaseButton, counterPlus, counterMinus, titleText, priceText,
           purchaseCountText, totalDdText, beforeDdText, afterDdText, disable, plusDisable, minusDisable, overBalloon,
           rarityIcon, rarityIcons, categoryIcon, categoryIcons, categoryIconLabel);
}

// Zero before Setup has given a record, which keeps every test against it false.
std::int32_t VoxShopPurchasePopupBase::Allowance() const
{
    // A product without a limit may be bought as far as the record's own reckoning allows.
    return data ? data->BuyAllowance() : 0;
}

// The product must not be null, as its price is read at once. Record, price and quantity are set
// before Refresh, which draws from all three.
void VoxShopPurchasePopupBase::Setup(std::shared_ptr<VoxShopProductData> product, std::int64_t gp,
                                     OnPurchase onPurchase)
{
    data = std::move(product);
    onPurchaseButtonTapped = std::move(onPurchase);
    price = data->Price;
    // Zero marks a product that can't be bought now; the purchase button then answers with the
    // balloon instead of the callback.
    purchaseCount = Allowance() > 0 ? 1 : 0;
    // Covered, a button still takes the tap, to say why it is off.
    SetSwitchedOn(*purchaseButton, Allowance() >= 1, OffTap::TellsWhy, disable.Get());
    Refresh(gp);
}

// Called by Setup and again whenever the GP changes. Without a record only the GP is kept.
void VoxShopPurchasePopupBase::Refresh(std::int64_t gp)
{
    ownGp = gp;
    if (!data)
        return;
    titleText->SetText(data->Name);
    const Ref<Sprite> rarity = rarityIcons->Get(static_cast<::item_enum::ItemRarity>(data->rarity));
    rarityIcon->SetSprite(rarity);
    // A rarity without a sprite hides the icon rather than leaving an empty or earlier picture on
    // show.
    rarityIcon->GetNode().SetActive(static_cast<bool>(rarity));
    ShowKinds(data->ItemType, data->Category);
    priceText->SetText(FormatGrouped(data->Price));
    ShowProduct();
    UpdatePurchaseCount();
    UpdateCovers();
}

void VoxShopPurchasePopupBase::ShowKinds(int itemType, int category)
{
    categoryIconLabel->SetText(TypeName(itemType));
    // The sprite is looked up only for a category that has a mark; for the others the node is
    // hidden and the label alone tells the kind.
    const bool marked = ShowsCategoryMark(category);
    if (marked)
        categoryIcon->SetSprite(categoryIcons->Get(static_cast<::item_enum::ItemCategory>(category)));
    categoryIcon->GetNode().SetActive(marked);
}

// With 4000 GP, a price of 1500 and a quantity of 3, the total is 4500 and the GP afterwards shows
// as -500. Nothing here clamps it or stops the purchase; that is left to the callback.
void VoxShopPurchasePopupBase::UpdatePurchaseCount()
{
    // In 64 bits: a price times a count may pass what 32 bits hold.
    const std::int64_t total = static_cast<std::int64_t>(price) * purchaseCount;
    purchaseCountText->SetText(std::to_string(purchaseCount));
    totalDdText->SetText(FormatGrouped(total));
    beforeDdText->SetText(Gp(ownGp));
    afterDdText->SetText(Gp(ownGp - total));
}

// With an allowance of 3, a quantity of 1 covers minus only, 2 covers neither, and 3 covers plus,
// since 3 >= 4 fails. The sum is widened so that adding one can't overflow at the 32-bit limit.
void VoxShopPurchasePopupBase::UpdateCovers()
{
    SetSwitchedOn(*counterMinus, purchaseCount >= 2, OffTap::TellsWhy, minusDisable.Get());
    SetSwitchedOn(*counterPlus, Allowance() >= static_cast<std::int64_t>(purchaseCount) + 1, OffTap::TellsWhy,
                  plusDisable.Get());
}

void VoxShopPurchasePopupBase::PlayOverBalloonAnimation()
{
    overBalloon->GetNode().SetActive(true);
    overBalloon->Play("Open", 0);
}

// The buttons are wired before the base's opening is awaited, so they don't have to wait for it to
// finish.
Task<> VoxShopPurchasePopupBase::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    cancelButton->OnClick(this, [this] { Close(); });
    counterPlus->OnClick(this, [this] {
        // Tested again on the tap, because a covered button still takes it and the record's
        // allowance is read afresh each time. The covers are redrawn even when the count stays, to
        // follow an allowance that has changed.
        if (Allowance() >= static_cast<std::int64_t>(purchaseCount) + 1) {
            ++purchaseCount;
            UpdatePurchaseCount();
        }
        UpdateCovers();
    });
    counterMinus->OnClick(this, [this] {
        // Stops at 1. A quantity of 0 also stays put, so the count never goes negative.
        if (purchaseCount - 1 > 0) {
            --purchaseCount;
            UpdatePurchaseCount();
            UpdateCovers();
        }
    });
    purchaseButton->OnClick(this, [this] {
        if (purchaseCount < 1) {
            PlayOverBalloonAnimation();
            return;
        }
        // The popup stays open and keeps its callback, so the player can tap again if the purchase
        // is called off. Closing is left to the function passed along.
        if (onPurchaseButtonTapped)
            onPurchaseButtonTapped(data, purchaseCount, price, {this, [this] { Close(); }});
    });
    co_await ScalePopupLayer::OnOpen();
}

void VoxShopPurchasePopupLayer::Describe(Fields& fields)
{
    VoxShopPurchasePopupBase::Describe(fields);
    FIELDS(itemTypeImage, itemTypeLabel, imageList, selector, newTag);
}

// Runs on every Refresh, so it must not undo the picture the player has picked. The record must
// really be a VoxShopItemData, as the cast is unchecked.
void VoxShopPurchasePopupLayer::ShowProduct()
{
    const auto& item = static_cast<const VoxShopItemData&>(*data);
    if (!firstShown) {
        // The large picture starts at the first one; the strip picks another.
        firstShown = true;
        newTag->SetActive(item.IsFreeItem);
        if (!item.Images.empty())
            itemTypeImage->SetTextureAsync(item.Images.front());
    }
    itemTypeLabel->SetText(TypeName(item.ItemType));
    itemTypeImage->GetNode().SetActive(ShowsCategoryMark(item.Category));
    // Goes over the slots, not the pictures: with 4 slots and 2 pictures the last two are hidden,
    // and with 6 pictures the last two get no slot.
    for (std::size_t index = 0; index < imageList.size(); ++index) {
        const Ref<Q7RawImage>& slot = imageList[index];
        const bool used = index < item.Images.size();
        // The strip's picture stands on its button: the two come and go together.
        const Ref<Node> holder = slot->GetNode().Parent();
        const Ref<Q7Button> button = holder ? holder->Get<Q7Button>() : nullptr;
        (button ? button->GetNode() : slot->GetNode()).SetActive(used);
        if (!used)
            continue;
        slot->SetTextureAsync(item.Images[index]);
        if (button)
            button->SetOnClick(this, [this, index] { SelectPicture(static_cast<int>(index)); });
    }
    selector->GetNode().SetActive(item.Images.size() > 1);
    if (item.Images.size() > 1)
        MarkFirstPicture().Forget();
}

// Uses currentPanel rather than 0, so a later Refresh puts the marker back on the picked picture.
// That index stays within the list because SelectPicture checks it before storing it.
Task<> VoxShopPurchasePopupLayer::MarkFirstPicture()
{
    // The strip has laid itself out by the next frame.
    co_await NextFrame(Lifetime());
    if (!imageList.empty() && imageList[currentPanel])
        selector->GetNode().SetWorldPosition(imageList[currentPanel]->GetNode().WorldPosition());
}

// The index must fit both the pictures and the slots, since it reads from each.
void VoxShopPurchasePopupLayer::SelectPicture(int index)
{
    const auto& item = static_cast<const VoxShopItemData&>(*data);
    if (index < 0 || index >= std::ssize(item.Images) || index >= std::ssize(imageList))
        return;
    itemTypeImage->SetTextureAsync(item.Images[index]);
    currentPanel = index;
    selector->GetNode().SetWorldPosition(imageList[index]->GetNode().WorldPosition());
}

void VoxSupportersShopPurchasePopupLayer::Describe(Fields& fields)
{
    VoxShopPurchasePopupBase::Describe(fields);
    FIELDS(itemTypeImage, releaseDateText, explanationText);
}

// Has no choice of the player's to preserve, so everything is simply set again on each Refresh.
// The record must be a SupportersShopItemData.
void VoxSupportersShopPurchasePopupLayer::ShowProduct()
{
    const auto& item = static_cast<const SupportersShopItemData&>(*data);
    explanationText->SetText(StringExtentions::WithLineBreaks(item.Description()));
    itemTypeImage->SetItemThumbnailAsync(IconSize::M, item.Id);
    releaseDateText->SetText("【" + item.releaseData + "】");
}

void VoxShopPurchaseConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(messageText, purchaseCountText, closeButton, cancelButton, confirmButton);
}

void VoxShopPurchaseConfirmPopupLayer::Setup(const std::string& itemName, std::int32_t purchaseCount,
                                             Callback<> confirm)
{
    messageText->SetText(Localize("{0}を\n購入しますか？", itemName));
    purchaseCountText->SetText(Localize("購入数 : {0}個", purchaseCount));
    onConfirm = std::move(confirm);
}

Task<> VoxShopPurchaseConfirmPopupLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    cancelButton->OnClick(this, [this] { Close(); });
    confirmButton->OnClick(this, [this] {
        // Emptying the member before the call means a second tap while the popup closes confirms
        // nothing, so one confirmation can't start two purchases.
        if (const Callback<> confirm = std::exchange(onConfirm, {}))
            confirm();
        Close();
    });
    co_await ScalePopupLayer::OnOpen();
}

void VoxShopGetFreeItemPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, getButton, itemNameText, itemExplanationText, itemThum, rarityIcon, categoryIcon,
           categoryIconLabel, rarityIcons, categoryIcons);
}

// The item may be null: its texts are then empty and both icons hidden, while the buttons still
// work. An empty address leaves the picture as it was.
void VoxShopGetFreeItemPopupLayer::Setup(Callback<> take, const ::master::ClientItemMst* item,
                                         const std::string& imageUrl)
{
    getFreeItem = std::move(take);
    itemNameText->SetText(item ? item->name() : std::string());
    itemExplanationText->SetText(item ? StringExtentions::WithLineBreaks(item->description()) : std::string());
    if (!imageUrl.empty())
        itemThum->SetTextureAsync(imageUrl);
    const Ref<Sprite> rarity = item ? rarityIcons->Get(item->rarity()) : nullptr;
    rarityIcon->SetSprite(rarity);
    rarityIcon->GetNode().SetActive(static_cast<bool>(rarity));
    categoryIconLabel->SetText(item ? TypeName(item->type()) : std::string());
    const bool marked = item && ShowsCategoryMark(item->category());
    if (marked)
        categoryIcon->SetSprite(categoryIcons->Get(item->category()));
    categoryIcon->GetNode().SetActive(marked);
    closeButton->SetOnClick(this, [this] { Close(); });
    getButton->SetOnClick(this, [this] {
        // Handed out once, as in the purchase confirmation, so a double tap asks for the item a
        // single time.
        if (const Callback<> taken = std::exchange(getFreeItem, {}))
            taken();
        Close();
    });
}

void VoxShopCompletePopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton);
}

Task<> VoxShopCompletePopupLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

} // namespace Verant::Pomlet
