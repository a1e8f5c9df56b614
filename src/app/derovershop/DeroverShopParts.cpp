#include "app/derovershop/DeroverShopParts.h"

#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopItemCounter);
REGISTER_COMPONENT(DeroverShopPriceTextController);

namespace DeroverShopTexts {

std::string PriceText(const DeroverShopItemData& item)
{
    return Localize("価格 : {0}GP", FormatGrouped(item.price));
}

std::string StockText(const DeroverShopItemData& item)
{
    if (item.unlimited)
        return {};
    if (item.stock <= 0)
        return Localize("売り切れ");
    return Localize("あと {0}個", FormatGrouped(item.stock));
}

std::string LimitText(const DeroverShopItemData& item)
{
    return item.HasLimit() ? Localize("ひとり{0}個まで", item.buyLimit) : std::string();
}

std::string BalloonText(const DeroverShopItemData& item)
{
    return Localize("ヒトリ{0}コまで", item.buyLimit);
}

std::string GroupedGp(std::int64_t value)
{
    // Shown as the wallet's 32-bit figure: a balance beyond it wraps as the server's would.
    return FormatGrouped(static_cast<std::int32_t>(value));
}

} // namespace DeroverShopTexts

void DeroverShopItemCounter::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(minusButton, plusButton, countText);
    fields.Add("balloon", balloon, Fields::Need::Optional);
}

void DeroverShopItemCounter::Init(Callback<> countUp, Callback<> countDown)
{
    plusButton->SetOnClick(std::move(countUp));
    minusButton->SetOnClick(std::move(countDown));
}

void DeroverShopItemCounter::SetCount(int count)
{
    countText->SetText(std::to_string(count));
    // No upper bound of its own: the count's owner tells the limit.
    minusButton->SetInteractable(count != 0);
}

void DeroverShopItemCounter::ShowBalloon(const std::string& text)
{
    if (!balloon)
        return;
    balloon->SetText(text);
    balloon->Play();
}

void DeroverShopPriceTextController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(totalPrice, currentGp, purchaseAfterGp);
}

void DeroverShopPriceTextController::Init(const IUserModel& userModel, std::int64_t total)
{
    shownTotal = total;
    const auto& wallet = userModel.Wallet().TotalZevozuz();
    gp = wallet.Value();
    walletSubscription = wallet.Subscribe(this, [this](std::int64_t value) {
        gp = value;
        UpdatePriceTexts();
    });
    UpdatePriceTexts();
}

void DeroverShopPriceTextController::UpdateTotalPrice(std::int64_t total)
{
    shownTotal = total;
    UpdatePriceTexts();
}

void DeroverShopPriceTextController::UpdatePriceTexts()
{
    totalPrice->SetText(Localize("合計 : {0}GP", DeroverShopTexts::GroupedGp(shownTotal)));
    currentGp->SetText(DeroverShopTexts::GroupedGp(gp));
    purchaseAfterGp->SetText(DeroverShopTexts::GroupedGp(gp - shownTotal));
}

} // namespace Verant::Pomlet
