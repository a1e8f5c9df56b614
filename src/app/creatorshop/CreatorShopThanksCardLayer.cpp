#include "app/creatorshop/CreatorShopThanksCardLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopPresentSlipView);
REGISTER_COMPONENT(CreatorShopThanksCardLayer);

namespace {

constexpr float OpeningSeconds = 0.45f;

} // namespace

void CreatorShopThanksCardLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(card, illustration, cardText, rowParent, rowTemplate, slipView, closeButton);
}

void CreatorShopPresentSlipView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(homName, island, date);
}

void CreatorShopPresentSlipView::Init(const IUserModel& userModel)
{
    const IUserAccountModel& account = userModel.Account();
    homName->SetText(OthersText(account.HomName().Value()));
    island->SetText(OthersText(account.IslandName().Value()));
    date->SetText(
        TimeUtility::ToPomletDateStringWithoutDayOfWeek(TimeUtility::ToLocalTime(TimeUtility::CurrentUtc(), "")));
}

Task<Ref<CreatorShopThanksCardLayer>> CreatorShopThanksCardLayer::Open(CreatorShopHandler& handler,
                                                                       DeroverShopPurchaseMap purchased, bool isPresent)
{
    const Ref<CreatorShopThanksCardLayer> layer =
        co_await handler.LayerHandler().AddLayerAsync<CreatorShopThanksCardLayer>(
            LayerType::Middle, SubLayerType::CreatorShopThanksCardLayer);
    layer->Init(handler, purchased, isPresent);
    co_return layer;
}

void CreatorShopThanksCardLayer::Init(CreatorShopHandler& shop, const DeroverShopPurchaseMap& purchased, bool isPresent)
{
    handler = &shop;
    const CreatorShopDetail& detail = shop.GetShopDetail();
    if (const auto chosen = isPresent ? detail.GetThanksCardPresent() : detail.GetThanksCard()) {
        illustration->SetTextureAsync(chosen->illustration_url());
        cardText->SetText(OthersText(chosen->text()));
    } else {
        illustration->GetNode().SetActive(false);
        cardText->SetText(isPresent ? Localize("プレゼントを贈りました") : Localize("お買い上げありがとうございます"));
    }
    if (const Color* color = CreatorShopColorSettings::FindThanksCardTextColor(detail.TermId()))
        cardText->SetColor(*color);
    rowTemplate->GetNode().SetActive(false);
    for (const auto& [productId, count] : purchased) {
        const DeroverShopItemRef item = detail.GetItemDataByProductId(productId);
        if (!item)
            continue;
        const auto row = shop.Master().Item().GetOrDefault(item->itemId);
        const Ref<Node> node = Instantiate(Ref<Node>(rowTemplate->GetNode()), rowParent);
        node->SetActive(true);
        node->Get<Engine::Text>()->SetText(Format("・{0} x {1}", row ? row->name() : item->itemId, count));
    }
    purchasedItemModel.CheckPurchasedItems(detail, purchased);
    slipView->Init(shop.UserModel());
    closeButton->GetNode().SetActive(false);
    closeButton->SetOnClick(this, [this] { Close(); });
}

Task<> CreatorShopThanksCardLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    PlayOpening().Forget();
}

Task<> CreatorShopThanksCardLayer::PlayOpening()
{
    PlaySe(SeType::DeroverThanksCardSE);
    card->SetLocalScale({0.6f, 0.6f, 1});
    co_await Tweens::Scale(*card, Vec3{1, 1, 1}, OpeningSeconds, Ease::OutBack).Ended();
    animationEnded = true;
    closeButton->GetNode().SetActive(true);
}

void CreatorShopThanksCardLayer::OnBack(BackReason reason)
{
    // The card stays until its opening has played.
    if (animationEnded && reason == BackReason::BackKey)
        Close();
}

void CreatorShopThanksCardLayer::UpdateBalloonSituation()
{
    if (reported)
        return;
    reported = true;
    if (const Ref<CreatorShopHandler> shop = handler)
        shop->OnUpdateSituation(IsPurchasedSuperRare() ? ::streetstore_enum::AFTER_BUY_SR_ITEM
                                                       : ::streetstore_enum::AFTER_BUY_ITEM);
}

Task<> CreatorShopThanksCardLayer::OnClose(CloseMode mode)
{
    UpdateBalloonSituation();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
