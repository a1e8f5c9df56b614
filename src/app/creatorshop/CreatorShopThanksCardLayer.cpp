/*
 * Shows the card after a purchase, with a slip of the player's names and the date, and tells the
 * shop on closing what kind of purchase it was. Opening adds the layer first and then fills it;
 * filling also checks the bought goods for a super-rare one. That finding is kept until the card
 * closes, when it decides the situation reported to the creator's balloon.
 */
#include "app/creatorshop/CreatorShopThanksCardLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/creatorshop/ICreatorShopBalloonUpdateSituation.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/ui/OthersText.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopPresentSlipView);
REGISTER_COMPONENT(CreatorShopThanksCardLayer);

void CreatorShopPresentSlipView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(homName, island, date);
}

// The names and the date are read once, not followed: a card left open past midnight keeps the day
// on which it was filled.
void CreatorShopPresentSlipView::Init(const IUserModel& userModel)
{
    const IUserAccountModel& account = userModel.Account();
    homName->SetText(OthersText(account.HomName().Value()));
    island->SetText(OthersText(account.IslandName().Value()));
    date->SetText(
        TimeUtility::ToPomletDateStringWithoutDayOfWeek(TimeUtility::ToLocalTime(TimeUtility::CurrentUtc(), "")));
}

void CreatorShopThanksCardLayer::Describe(Fields& fields)
{
    StreetShopThanksCardLayerBase::Describe(fields);
    FIELDS(slipView);
}

Task<Ref<CreatorShopThanksCardLayer>> CreatorShopThanksCardLayer::Open(Weak<IGetDeroverShopHandlers> handlers,
                                                                       DeroverShopPurchaseMap purchasedItems,
                                                                       bool isPresent)
{
    // The shop is held by a strong reference for the whole opening, across the wait for the layer.
    // If it is already gone, the caller gets an empty reference and no layer is added.
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return {};
    const Ref<CreatorShopThanksCardLayer> layer =
        co_await shop->LayerHandler().AddLayerAsync<CreatorShopThanksCardLayer>(
            LayerType::Middle, SubLayerType::CreatorShopThanksCardLayer);
    layer->Init(handlers, purchasedItems, isPresent);
    co_return layer;
}

void CreatorShopThanksCardLayer::Init(Weak<IGetDeroverShopHandlers> handlers,
                                      const DeroverShopPurchaseMap& purchasedItems, bool isPresent)
{
    // The base is set up first, so the colour applied below lands on a card that is already
    // prepared for a purchase or a present.
    StreetShopThanksCardLayerBase::Init(handlers, purchasedItems, isPresent);
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    const StreetShopDetail& detail = shop->GetShopDetail();
    // The super-rare check is fed by creator shops alone. For another kind of shop the model stays
    // as it was constructed.
    if (detail.IsCreatorShop())
        purchasedItemModel.CheckPurchasedItems(detail, purchasedItems);
    // A term without a colour of its own keeps the template's.
    if (const Color* color = CreatorShopColorSettings::FindThanksCardTextColor(detail.TermId()))
        UIController().SetTextColor(*color, isPresent);
    slipView->Init(shop->UserModel());
}

void CreatorShopThanksCardLayer::UpdateBalloonSituation()
{
    // The exchange returns the old value and sets the flag in one step: the first call sees false
    // and reports, a second sees true and leaves. A card closed twice thus changes the balloon
    // once.
    if (std::exchange(reported, true))
        return;
    const Ref<IGetDeroverShopHandlers> shop = Handlers();
    // The cast gives null both for a shop that is gone and for one without a balloon to update,
    // and either is passed over.
    if (auto* balloon = dynamic_cast<ICreatorShopBalloonUpdateSituation*>(shop.Get()))
        balloon->OnUpdateSituation(IsPurchasedSuperRare() ? ::streetstore_enum::AFTER_BUY_SR_ITEM
                                                          : ::streetstore_enum::AFTER_BUY_ITEM);
}

Task<> CreatorShopThanksCardLayer::OnClose(CloseMode mode)
{
    // The report goes out before the base closes the card, while the layer's own state is still in
    // place and without waiting for the close to end.
    UpdateBalloonSituation();
    co_await StreetShopThanksCardLayerBase::OnClose(mode);
}

} // namespace Verant::Pomlet
