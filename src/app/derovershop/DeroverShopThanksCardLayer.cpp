/*
 * Plays in a card of thanks and then reveals its controls. Opening adds the layer, whose Init
 * fills the card's face and the list of goods and starts the clip; the clip's end event returns
 * through the animation controller to the layer, which shows the close button and the list and
 * lets the buttons rise. Until that event the layer refuses to go back. The shop is held weakly,
 * so each step that needs it first checks that it is still there. Closing the card starts the
 * stock polls again.
 */
#include "app/derovershop/DeroverShopThanksCardLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/localization/LocalizeManager.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopThanksCardUIController);
REGISTER_COMPONENT(DeroverShopThanksCardAnimationController);
REGISTER_COMPONENT(DeroverShopThanksCardButtonVisibleTransitionController);
REGISTER_COMPONENT(DeroverShopPurchasedItemViewerCell);
REGISTER_COMPONENT(DeroverShopPurchasedItemViewer);
REGISTER_COMPONENT(DeroverShopThanksCardLayer);

// What was bought

void DeroverShopThanksCardPurchasedItemInfoModel::CheckPurchasedItems(const StreetShopDetail& detail,
                                                                      const DeroverShopPurchaseMap& purchasedItems)
{
    // The count plays no part, and a product that the shop's detail does not know is passed over.
    for (const auto& [productId, count] : purchasedItems)
        if (const DeroverShopItemRef item = detail.GetItemDataByProductId(productId))
            CheckItem(*item);
}

void DeroverShopThanksCardPurchasedItemInfoModel::CheckItem(const DeroverShopItemData& item)
{
    if (item.IsSuperRare())
        isPurchasedSuperRare = true;
}

// The card's face

void DeroverShopThanksCardUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(cardImage, presentText, purchaseText, closeButton);
}

void DeroverShopThanksCardUIController::Init(ILayerVisible& layer,
                                             const std::optional<::streetstore::ThanksCardInfo>& thanksCardInfo,
                                             bool isPresent)
{
    // Only a weak reference is kept, so a click that comes after the layer has gone does nothing.
    layerVisible = &layer;
    // The card's picture stands in a room of its own, which keeps its place while it loads and goes without it.
    const bool pictured = thanksCardInfo && !thanksCardInfo->illustration_url().empty();
    if (const Ref<Node> room = cardImage->GetNode().Parent())
        room->SetActive(pictured);
    if (pictured)
        cardImage->SetTextureAsync(thanksCardInfo->illustration_url(), 0, true);
    // The shop's words are its owner's, shown as written; a shop without a card of the kind gets the game's own.
    if (thanksCardInfo)
        SetupText(OthersText(thanksCardInfo->text()), isPresent);
    else
        SetupText(isPresent ? Localize("プレゼントを贈りました") : Localize("お買い上げありがとうございます"),
                  isPresent);
    closeButton->SetOnClick(this, [this] { OnClickClose(); });
    // The button stays hidden until the layer hears that the clip has ended.
    SetVisibleCloseButton(false);
}

void DeroverShopThanksCardUIController::SetupText(const std::string& text, bool isPresent)
{
    // Both nodes are set on each call, so a switch from one kind to the other leaves no old words
    // showing.
    presentText->GetNode().SetActive(isPresent);
    purchaseText->GetNode().SetActive(!isPresent);
    (isPresent ? presentText : purchaseText)->SetText(text);
}

void DeroverShopThanksCardUIController::SetVisibleCloseButton(bool isShow)
{
    closeButton->GetNode().SetActive(isShow);
}

void DeroverShopThanksCardUIController::SetTextColor(const Color& color, bool isPresent)
{
    (isPresent ? presentText : purchaseText)->SetColor(color);
}

void DeroverShopThanksCardUIController::OnClickClose()
{
    if (const Ref<ILayerVisible> layer = layerVisible)
        layer->CloseLayer();
}

// Playing it in

void DeroverShopThanksCardAnimationController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(animator);
}

void DeroverShopThanksCardAnimationController::StartAnimation(Callback<> onEnd)
{
    // The callback is stored before the trigger is set, so the end event cannot arrive and find
    // none.
    onEndAnimation = std::move(onEnd);
    animator->SetTrigger(TriggerName);
}

// The callback is taken out of the member before it is called, so one that starts the animation
// again can store a new callback without losing it.
void DeroverShopThanksCardAnimationController::OnEndAnimation()
{
    // The card hears of the end once, however often the clip comes by it.
    std::exchange(onEndAnimation, {})();
}

void DeroverShopThanksCardAnimationController::OnClipEvent(const Engine::ClipEvent& event)
{
    if (event.name == EndEventName)
        OnEndAnimation();
}

void DeroverShopThanksCardButtonVisibleTransitionController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(canvasGroup, target);
}

void DeroverShopThanksCardButtonVisibleTransitionController::PlayVisibleAnimation()
{
    // Tweens still running from an earlier play would pull against the new ones, so they go first.
    Tweens::Kill(target);
    Tweens::Kill(&canvasGroup->GetNode());
    canvasGroup->SetAlpha(0);
    // The buttons have just come into the layout: their place is where the layout puts them now.
    const Ref<RectTransform> rectangle = RectTransform::Of(*target);
    // The parent's layout is what places the target; a target without a parent can only update its
    // own.
    if (RectTransform* parent = rectangle->Parent())
        parent->UpdateLayout();
    else
        rectangle->UpdateLayout();
    // This must be read after the layout update, as it is both the end of the movement and the
    // base of its start. With a resting y of 40, the target is put at 40 - 177 = -137 and rises to
    // 40 in 0.2 seconds.
    const Vec3 rest = target->LocalPosition();
    target->SetLocalPosition(rest - Vec3{0, Distance, 0});
    Tweens::MoveLocalY(target, rest.y, Duration, Ease::OutSine);
    Tweens::FadeGroup(canvasGroup->GetNode(), 1, Duration, Ease::OutSine);
}

// The list of what was bought

void DeroverShopPurchasedItemViewerCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(text);
    OPTIONAL_FIELDS(seasonalManager);
}

void DeroverShopPurchasedItemViewerCell::SetText(const std::string& value)
{
    text->SetText(value);
}

void DeroverShopPurchasedItemViewer::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(cellTemplate, scrollRect, listRoot, canvasGroup, container, button, upIcon, downIcon);
    fields.Add("duration", duration, Fields::Need::Optional);
}

void DeroverShopPurchasedItemViewer::Init(const StreetShopDetail& detail, const SeasonalCommands& seasonalCommands,
                                          const DeroverShopPurchaseMap& purchaseItems)
{
    // The template is hidden before it is copied, and each finished row is switched on by itself
    // further down.
    cellTemplate->GetNode().SetActive(false);
    // The season is applied once to this copy, and the rows are copied from it. It stands under
    // the viewer's own node and not in the container, so it is not one of the rows.
    cellInstance = Instantiate(cellTemplate, Ref<Node>(&GetNode()));
    if (const SeasonalTargetManager* seasonal = cellInstance->SeasonalManager())
        seasonal->Apply(seasonalCommands);
    for (const auto& [productId, count] : purchaseItems) {
        // A product that the shop's detail does not know gets no row.
        const DeroverShopItemRef item = detail.GetItemDataByProductId(productId);
        if (!item)
            continue;
        const Ref<DeroverShopPurchasedItemViewerCell> row = Instantiate(cellInstance, container);
        // A fixed form, the same in every language.
        row->SetText(Format("・{0} x {1}", item->name, count));
        row->GetNode().SetName(productId);
        row->GetNode().SetActive(true);
    }
    // The list is as tall as its rows, up to the height that the card gives it, beyond which it scrolls.
    RectTransform& room = *RectTransform::Of(*listRoot);
    // The height is measured on the first call only, with -1 meaning not yet measured. The room is
    // resized below, so measuring again would take a shortened list for the limit.
    if (mostListHeight < 0)
        mostListHeight = room.Height();
    RectTransform& rows = *RectTransform::Of(*container);
    // With a limit of 300, rows that need 120 give a list of 120, and rows that need 450 give one
    // of 300 that scrolls.
    room.SetHeight(std::min(mostListHeight, rows.PreferredHeight(rows.Width())));
    button->SetOnClick(this, [this] { OnClickButton(); });
    SetVisible(false);
    Expand();
    // Expand has set the icons but has also started its tweens. They are stopped and the folded
    // state is set directly, so that no folding is seen when the list first appears.
    Tweens::Kill(listRoot);
    Tweens::Kill(&canvasGroup->GetNode());
    listRoot->SetLocalScale({0, 0, 1});
    canvasGroup->SetAlpha(0);
}

void DeroverShopPurchasedItemViewer::SetVisible(bool isShow)
{
    GetNode().SetActive(isShow);
}

void DeroverShopPurchasedItemViewer::OnClickButton()
{
    isShowItemViewer = !isShowItemViewer;
    Expand();
}

void DeroverShopPurchasedItemViewer::Expand()
{
    upIcon->SetActive(!isShowItemViewer);
    downIcon->SetActive(isShowItemViewer);
    // A click may come while the list is still moving. The old tweens are stopped so that only the
    // new direction runs.
    Tweens::Kill(listRoot);
    Tweens::Kill(&canvasGroup->GetNode());
    Tweens::Scale(listRoot, isShowItemViewer ? Vec3{1, 1, 1} : Vec3{0, 0, 1}, duration);
    Tweens::FadeGroup(canvasGroup->GetNode(), isShowItemViewer ? 1.0f : 0.0f, duration);
    if (isShowItemViewer)
        ResetScrollLater().Forget();
}

Task<> DeroverShopPurchasedItemViewer::ResetScrollLater()
{
    // The viewer may go during the delay. The weak reference is tested first in the condition
    // below, before any member is read.
    const Weak<DeroverShopPurchasedItemViewer> self = this;
    // If the list is opened, folded and opened again within the delay, the two waits hold 1 and 2.
    // The first wakes to find the counter at 2 and does nothing; the second scrolls.
    const int reset = ++scrollResets;
    co_await Engine::DelayMilliseconds(ScrollResetDelay);
    // Only the last opening scrolls, and only while the list is still open.
    if (self.Lock() && reset == scrollResets && isShowItemViewer)
        scrollRect->ScrollToTop();
}

// The card

void StreetShopThanksCardLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController, animationController, purchasedItemViewer, buttonVisibleTransitionController);
    OPTIONAL_FIELDS(seasonalManager);
}

void StreetShopThanksCardLayerBase::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                         const DeroverShopPurchaseMap& purchasedItems, bool isPresent)
{
    // The handlers must be stored first, because the season, the choice of card, the list and the
    // sound all reach the shop through them.
    handlers = std::move(shopHandlers);
    ApplySeasonal();
    uiController->Init(*this, GetThanksCardInfo(isPresent), isPresent);
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        purchasedItemViewer->Init(shop->GetShopDetail(), shop->GetSeasonalCommands(), purchasedItems);
    else
        purchasedItemViewer->SetVisible(false);
    // The clip starts last, once the face and the list are filled and hidden, since its end is
    // what reveals them.
    StartAnimation();
}

void StreetShopThanksCardLayerBase::ApplySeasonal() const
{
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        shop->ApplySeasonal(seasonalManager.Get());
}

// An empty result covers both a shop that has gone and one without such a card; the face then
// falls back to the game's own words.
std::optional<::streetstore::ThanksCardInfo> StreetShopThanksCardLayerBase::GetThanksCardInfo(bool isPresent) const
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return std::nullopt;
    const StreetShopDetail& detail = shop->GetShopDetail();
    return isPresent ? detail.GetThanksCardPresent() : detail.GetThanksCard();
}

void StreetShopThanksCardLayerBase::StartAnimation()
{
    // While this is false OnBack does nothing, so the card cannot be dismissed before it has
    // played in.
    isEndAnimation = false;
    animationController->StartAnimation({this, [this] { OnEndAnimation(); }});
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        shop->Sound().PlaySystemSe(SeType::DeroverThanksCardSE);
}

void StreetShopThanksCardLayerBase::OnEndAnimation()
{
    isEndAnimation = true;
    uiController->SetVisibleCloseButton(true);
    purchasedItemViewer->SetVisible(true);
    // This comes after the button and the list are shown, because the transition measures its
    // target's place in the layout as it stands then.
    buttonVisibleTransitionController->PlayVisibleAnimation();
}

void StreetShopThanksCardLayerBase::OnBack(BackReason reason)
{
    // The curtain never closes the card, even after the clip has ended; other ways back do from
    // then on.
    if (reason != BackReason::Curtain && isEndAnimation)
        Close();
}

Task<> StreetShopThanksCardLayerBase::OnClose(CloseMode mode)
{
    // The purchase stopped the polls; the stock may have moved meanwhile.
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
            updater->StartUpdate(true);
    // The polls are started before the base class closes the layer, so the fresh stock is asked
    // for without waiting for that to finish.
    co_await AbstractSubLayer::OnClose(mode);
}

// The handlers and the purchase are taken by value because they are used after the await, when the
// caller's own may have gone.
Task<Ref<DeroverShopThanksCardLayer>> DeroverShopThanksCardLayer::Open(Weak<IGetDeroverShopHandlers> handlers,
                                                                       DeroverShopPurchaseMap purchasedItems,
                                                                       bool isPresent)
{
    // The strong reference holds the shop while the layer is being added. If it has gone already,
    // the caller gets an empty reference and no card opens.
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return {};
    const auto card = co_await shop->LayerHandler().AddLayerAsync<DeroverShopThanksCardLayer>(
        LayerType::Middle, SubLayerType::DeroverShopPlayThanksCardLayer);
    // The card is already playing when the caller receives it.
    card->Init(handlers, purchasedItems, isPresent);
    co_return card;
}

} // namespace Verant::Pomlet
