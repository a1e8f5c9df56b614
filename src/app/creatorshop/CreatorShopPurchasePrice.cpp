/*
 * Keeps the figures of the price panel and shows them as texts. Changes come from two sides, the
 * owner with new totals or a new discount state and the wallet through a subscription, and both
 * take the same path: the controller changes the model, the model works out the GP left, and the
 * view is redrawn in full. The controller has to be initialised before the wallet is followed.
 */
#include "app/creatorshop/CreatorShopPurchasePrice.h"

#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopPurchasePriceView);
REGISTER_COMPONENT(CreatorShopPurchasePriceController);

namespace {

/// A figure of the panel as the wallet's 32-bit one.
std::int32_t AsGpFigure(std::int64_t value)
{
    return static_cast<std::int32_t>(value);
}

} // namespace

// Both totals are stored whichever applies now, so that a later change of the discount state can
// switch between them without asking for the prices again.
void CreatorShopPurchasePriceModel::UpdateTotalPrice(std::int64_t total, std::int64_t discountTotal)
{
    totalPrice = AsGpFigure(total);
    discountTotalPrice = AsGpFigure(discountTotal);
    CalculatePurchaseAfterGp();
}

void CreatorShopPurchasePriceModel::UpdateDiscount(bool discount)
{
    isDiscount = discount;
    CalculatePurchaseAfterGp();
}

void CreatorShopPurchasePriceModel::UpdateCurrentGp(std::int64_t gp)
{
    currentGp = AsGpFigure(gp);
    CalculatePurchaseAfterGp();
}

// Has to run after each change of a figure it reads. With 1000 GP, a full total of 1200 and a
// discount total of 900, it gives 100 while discounted and -200 otherwise; the negative figure is
// kept as it is.
void CreatorShopPurchasePriceModel::CalculatePurchaseAfterGp()
{
    // Reckoned in 64 bits and shown as the wallet's figure, as every price of the shop is.
    purchaseAfterGp = AsGpFigure(std::int64_t{currentGp} - (isDiscount ? discountTotalPrice : totalPrice));
}

std::string CreatorShopPurchasePriceModel::CurrentGpText() const
{
    return DeroverShopItemData::GetPriceText(currentGp);
}

std::string CreatorShopPurchasePriceModel::PurchaseAfterGpText() const
{
    return DeroverShopItemData::GetPriceText(purchaseAfterGp);
}

std::string CreatorShopPurchasePriceModel::TotalPriceText() const
{
    return DeroverShopItemData::GetPriceText(totalPrice);
}

std::string CreatorShopPurchasePriceModel::DiscountTotalPriceText() const
{
    return DeroverShopItemData::GetPriceText(discountTotalPrice);
}

void CreatorShopPurchasePriceView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(priceView, currentGp, purchaseAfterGp);
}

void CreatorShopPurchasePriceView::UpdateView(const std::string& currentGpText, const std::string& purchaseAfterGpText,
                                              const std::string& totalPrice, const std::string& discountTotalPrice,
                                              bool isDiscount)
{
    // The first price is the one that applies. The full one goes along in both cases, and the flag
    // tells the price view whether the two differ in meaning.
    priceView->SetPrice(isDiscount ? discountTotalPrice : totalPrice, totalPrice, isDiscount);
    currentGp->SetText(currentGpText);
    purchaseAfterGp->SetText(purchaseAfterGpText);
}

void CreatorShopPurchasePriceController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view);
}

void CreatorShopPurchasePriceController::Init(const IUserModel& userModel, std::int64_t total,
                                              std::int64_t discountTotal, bool isDiscount)
{
    const auto& wallet = userModel.Wallet().TotalZevozuz();
    // These two are set directly, without a calculation each, because the update of the totals
    // below reckons the GP left once all four inputs are in place.
    model.currentGp = AsGpFigure(wallet.Value());
    model.isDiscount = isDiscount;
    model.UpdateTotalPrice(total, discountTotal);
    // The callback captures this controller, so the subscription is held as a member and shares
    // its lifetime. Later changes of the wallet then redraw the panel without a call from the
    // owner.
    walletSubscription = wallet.Subscribe(this, [this](std::int64_t gp) { UpdateCurrentGp(gp); });
    UpdateView();
}

void CreatorShopPurchasePriceController::UpdateTotalPrice(std::int64_t total, std::int64_t discountTotal)
{
    model.UpdateTotalPrice(total, discountTotal);
    UpdateView();
}

void CreatorShopPurchasePriceController::UpdateDiscount(bool isDiscount)
{
    model.UpdateDiscount(isDiscount);
    UpdateView();
}

void CreatorShopPurchasePriceController::UpdateCurrentGp(std::int64_t gp)
{
    model.UpdateCurrentGp(gp);
    UpdateView();
}

// The view keeps no figures of its own: all texts are made anew from the model, so a change of one
// figure cannot leave another text behind.
void CreatorShopPurchasePriceController::UpdateView()
{
    view->UpdateView(model.CurrentGpText(), model.PurchaseAfterGpText(), model.TotalPriceText(),
                     model.DiscountTotalPriceText(), model.isDiscount);
}

} // namespace Verant::Pomlet
