/*
 * Gives the shop's screens their shared pieces: a counter, a good's picture with its texts, and a
 * price panel. The counter and the item view hold no shop state and show what their owner passes
 * in. A press on the counter goes to its handler, which has to answer with SetCount for the number
 * to move. The price panel runs by itself after Init: a change of the wallet or of the total
 * passes through the model and redraws all its texts.
 */
#include "app/derovershop/DeroverShopParts.h"

#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopItemCounter);
REGISTER_COMPONENT(DeroverShopPurchasableItemView);
REGISTER_COMPONENT(DeroverShopPriceTextView);
REGISTER_COMPONENT(DeroverShopPriceTextController);

// A good named Lamp with quantity 3 reads "Lamp x3"; with quantity 1 it stays "Lamp".
std::string StreetShopPurchasableItemModel::ItemName() const
{
    const DeroverShopItemData& item = ItemData();
    // A product of several pieces says how many come with it.
    return item.quantity > 1 ? Format("{0} x{1}", item.name, item.quantity) : item.name;
}

void DeroverShopItemCounter::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(count, addButton, subButton);
    OPTIONAL_FIELDS(subButtonDisabled, textBalloon);
}

// The handler is kept as a plain pointer and not owned, so it must live as long as the counter can
// be pressed.
void DeroverShopItemCounter::Init(IDeroverShopItemCountHandler& handler)
{
    countHandler = &handler;
    addButton->SetOnClick(this, [this] {
        if (countHandler)
            countHandler->CountUp();
    });
    subButton->SetOnClick(this, [this] {
        if (countHandler)
            countHandler->CountDown();
    });
    SetCount(0);
}

void DeroverShopItemCounter::SetCount(int value)
{
    count->SetText(std::to_string(value));
    // No upper bound of its own: the count handler tells the limit, and the plus stays pressable.
    SetSwitchedOn(*subButton, value != 0, OffTap::Refused, subButtonDisabled.Get());
}

void DeroverShopItemCounter::ShowBalloon(const std::string& text)
{
    if (!textBalloon)
        return;
    textBalloon->SetText(text);
    textBalloon->Play();
}

void DeroverShopPurchasableItemView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnail, itemName);
    OPTIONAL_FIELDS(price, stock);
}

void DeroverShopPurchasableItemView::SetThumbnail(const std::string& itemId, ::item_type_enum::ItemType type,
                                                  ::item_enum::ItemCategory category, ::item_enum::ItemRarity rarity,
                                                  ::item_enum::ItemAttribute attribute,
                                                  Callback<void(const std::string&)> onClickThumbnail)
{
    thumbnail->Setup(itemId, static_cast<int>(type), category, rarity, attribute, std::move(onClickThumbnail),
                     {.setNativeSize = false,
                      .isAllRarity = true,
                      .thumbnailSize = IconSize::S,
                      .isLockIconOn = false,
                      .isThumbnailDisable = false});
}

void DeroverShopPurchasableItemView::SetVisibleIcons(bool isShow)
{
    thumbnail->SetIconActive(isShow);
}

void DeroverShopPurchasableItemView::SetText(const std::string& name, const std::string& priceText,
                                             const std::string& stockText)
{
    // The good's name is the item master's; shown as written there.
    itemName->SetText(name);
    if (price)
        price->SetText(priceText);
    SetStock(stockText);
}

// Apart from SetText because a stock poll changes this text alone. Layouts without a stock text
// are passed over.
void DeroverShopPurchasableItemView::SetStock(const std::string& text)
{
    if (stock)
        stock->SetText(text);
}

DeroverShopPriceTextModel::DeroverShopPriceTextModel(const IUserModel& user, std::int64_t total)
    : userModel(&user), totalPrice(total)
{}

// Reads the wallet at each call and keeps no copy, so every redraw shows the current figure.
std::int64_t DeroverShopPriceTextModel::CurrentGP() const
{
    return userModel->Wallet().TotalZevozuz().Value();
}

std::string DeroverShopPriceTextModel::GetTotalPrice() const
{
    return Localize("合計 : {0}GP", DeroverShopItemData::GetPriceText(totalPrice));
}

std::string DeroverShopPriceTextModel::GetCurrentGp() const
{
    return DeroverShopItemData::GetPriceText(CurrentGP());
}

// With 500 GP and a total of 1,200 the figure to format is -700; nothing stops it at zero.
std::string DeroverShopPriceTextModel::GetPurchaseAfterGp() const
{
    return DeroverShopItemData::GetPriceText(CurrentGP() - totalPrice);
}

void DeroverShopPriceTextView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(totalPrice, currentGp, purchaseAfterGp);
}

void DeroverShopPriceTextView::UpdateTotalPrice(const std::string& text)
{
    totalPrice->SetText(text);
}

void DeroverShopPriceTextView::UpdateGp(const std::string& current, const std::string& afterPurchase)
{
    currentGp->SetText(current);
    purchaseAfterGp->SetText(afterPurchase);
}

void DeroverShopPriceTextController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view);
}

void DeroverShopPriceTextController::Init(const IUserModel& userModel, DeroverShopPriceValueObject value)
{
    // The model must stand before the subscription starts, since the wallet's first call leads
    // straight to UpdatePriceTexts, which draws nothing without a model.
    model.emplace(userModel, value.TotalPrice());
    // The wallet tells its figure at once and at every change after.
    walletSubscription =
        userModel.Wallet().TotalZevozuz().Subscribe(this, [this](std::int64_t) { UpdatePriceTexts(); });
    UpdatePriceTexts();
}

// A total that comes before Init is dropped, not kept for later; Init brings its own.
void DeroverShopPriceTextController::UpdateTotalPrice(std::int64_t total)
{
    if (!model)
        return;
    model->SetTotalPrice(total);
    UpdatePriceTexts();
}

void DeroverShopPriceTextController::UpdatePriceTexts()
{
    if (!model)
        return;
    view->UpdateTotalPrice(model->GetTotalPrice());
    view->UpdateGp(model->GetCurrentGp(), model->GetPurchaseAfterGp());
}

} // namespace Verant::Pomlet
