#include "app/derovershop/DeroverShopThanksCardLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopThanksCardLayer);

void DeroverShopThanksCardPurchasedItemInfoModel::CheckPurchasedItems(const StreetShopDetail& detail,
                                                                      const DeroverShopPurchaseMap& purchasedItems)
{
    for (const auto& [productId, count] : purchasedItems)
        if (const DeroverShopItemRef item = detail.GetItemDataByProductId(productId))
            CheckItem(*item);
}

void DeroverShopThanksCardPurchasedItemInfoModel::CheckItem(const DeroverShopItemData& item)
{
    if (item.IsSuperRare())
        isPurchasedSuperRare = true;
}

void DeroverShopThanksCardLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(cardImage, presentText, purchaseText, closeButton, cardAnimator, buttonsGroup, itemViewer, itemViewerButton,
           upIcon, downIcon, listRoot, scrollRect, container, rowTemplate);
    fields.Add("duration", duration, Fields::Need::Optional);
}

Task<Ref<DeroverShopThanksCardLayer>> DeroverShopThanksCardLayer::Open(Weak<IGetDeroverShopHandlers> handlers,
                                                                       DeroverShopPurchaseMap purchasedItems,
                                                                       bool isPresent)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return {};
    const auto card = co_await shop->LayerHandler().AddLayerAsync<DeroverShopThanksCardLayer>(
        LayerType::Middle, SubLayerType::DeroverShopPlayThanksCardLayer);
    card->Init(handlers, purchasedItems, isPresent);
    co_return card;
}

void DeroverShopThanksCardLayer::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                      const DeroverShopPurchaseMap& purchasedItems, bool isPresent)
{
    handlers = std::move(shopHandlers);
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    // The card: a shop without one of the kind shows its words' place empty, and still closes.
    std::optional<::streetstore::ThanksCardInfo> info;
    if (shop)
        info = isPresent ? shop->GetShopDetail().GetThanksCardPresent() : shop->GetShopDetail().GetThanksCard();
    if (info && !info->illustration_url().empty())
        cardImage->SetTextureAsync(info->illustration_url(), 0, true);
    else
        cardImage->GetNode().SetActive(false);
    presentText->GetNode().SetActive(isPresent);
    purchaseText->GetNode().SetActive(!isPresent);
    // The shop's words are its owner's, shown as written.
    (isPresent ? presentText : purchaseText)->SetText(info ? OthersText(info->text()) : std::string());
    closeButton->SetOnClick(this, [this] { Close(); });
    closeButton->GetNode().SetActive(false);

    // The goods bought, in the order of the purchase.
    rowTemplate->GetNode().SetActive(false);
    if (shop)
        for (const auto& [productId, count] : purchasedItems) {
            const DeroverShopItemRef item = shop->GetShopDetail().GetItemDataByProductId(productId);
            if (!item)
                continue;
            const Ref<Engine::Text> row = Instantiate(rowTemplate, container);
            row->SetText(Format("・{0} x {1}", item->name, count));
            row->GetNode().SetActive(true);
        }
    itemViewerButton->SetOnClick(this, [this] { SetItemViewerOpen(!isShowItemViewer); });
    itemViewer->SetActive(false);
    SetItemViewerOpen(false);
    listRoot->SetLocalScale({0, 0, 1});
    Tweens::Kill(listRoot);
    Tweens::FadeGroup(listRoot, 0, 0);
    StartAnimation();
}

void DeroverShopThanksCardLayer::StartAnimation()
{
    isEndAnimation = false;
    cardAnimator->eventRaised.Connect(this, [this](const Engine::ClipEvent& event) {
        if (event.name == EndEventName)
            OnEndAnimation();
    });
    cardAnimator->SetTrigger(TriggerName);
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        shop->Sound().PlaySystemSe(SeType::DeroverThanksCardSE);
}

void DeroverShopThanksCardLayer::OnEndAnimation()
{
    if (std::exchange(isEndAnimation, true))
        return;
    closeButton->GetNode().SetActive(true);
    itemViewer->SetActive(true);
    // The buttons rise into place as they appear.
    const Vec3 rest = buttonsGroup->LocalPosition();
    Tweens::FadeGroup(buttonsGroup, 0, 0);
    buttonsGroup->SetLocalPosition(rest - Vec3{0, ButtonDistance, 0});
    Tweens::MoveLocalY(buttonsGroup, rest.y, ButtonDuration, Ease::OutSine);
    Tweens::FadeGroup(buttonsGroup, 1, ButtonDuration, Ease::OutSine);
}

void DeroverShopThanksCardLayer::SetItemViewerOpen(bool open)
{
    isShowItemViewer = open;
    upIcon->SetActive(!open);
    downIcon->SetActive(open);
    Tweens::Kill(listRoot);
    Tweens::Scale(listRoot, open ? Vec3{1, 1, 1} : Vec3{0, 0, 1}, duration);
    Tweens::FadeGroup(listRoot, open ? 1.0f : 0.0f, duration);
    if (open)
        ResetScrollLater().Forget();
}

Task<> DeroverShopThanksCardLayer::ResetScrollLater()
{
    const Weak<DeroverShopThanksCardLayer> self = this;
    const int reset = ++scrollResets;
    co_await Engine::DelayMilliseconds(ScrollResetDelay);
    if (self.Lock() && reset == scrollResets && isShowItemViewer)
        scrollRect->ScrollToTop();
}

void DeroverShopThanksCardLayer::OnBack(BackReason reason)
{
    if (reason != BackReason::Curtain && isEndAnimation)
        Close();
}

Task<> DeroverShopThanksCardLayer::OnClose(CloseMode mode)
{
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
            updater->StartUpdate(true);
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
