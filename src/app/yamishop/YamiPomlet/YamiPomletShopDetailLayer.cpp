/*
 * Fills and runs the close-up of one creature on sale: its words and reviews, a rendered creature
 * that answers taps, and its price with the purchase button. The layer's Setup hands one shared
 * item record to three controllers, and the price is filled in without waiting for the creature to
 * load. The price part keeps that record, so Refresh and UpdateStock can redraw from it later
 * without another Setup. Leaving takes two steps: Stop hides the creature and drops the taps
 * before the closing runs, and Dispose frees the renderer when the layer is destroyed.
 */
#include "app/yamishop/YamiPomlet/YamiPomletShopDetailLayer.h"

#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/recipe/RecipeGesture.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopParts.h"
#include "engine/core/Format.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiPomletShopDetailUIController);
REGISTER_COMPONENT(YamiPomletShopDetailPomletImageController);
REGISTER_COMPONENT(YamiPomletShopDetailPriceController);
REGISTER_COMPONENT(YamiPomletShopDetailLayer);

namespace {

constexpr float CameraSize = 6;
// The creature is shrunk to a box of 5 by 5, a little less than the camera size of 6 that the
// renderer is given.
constexpr float CreatureBox = 5;
constexpr Color DimmedSize{0.5f, 0.5f, 0.5f, 1};

} // namespace

void YamiPomletShopDetailUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(closeButton, titleText, tags, yamiPomletNameText, yamiPomletScientificNamenText, pomletSize, descriptionText,
           reviewEvaluation, reviewButton, reviewCountText);
}

void YamiPomletShopDetailUIController::Setup(const Ref<YamiShopPomletItemData>& pomlet,
                                             Callback<void(Ref<YamiShopPomletItemData>)> onReview, ILayerVisible& layer)
{
    // The layer is captured by reference, so it must outlive this handler. It passes itself in and
    // holds this controller.
    closeButton->SetOnClick(this, [&layer] { layer.CloseLayer(); });
    reviewButton->SetOnClick(this, [pomlet, onReview] {
        if (onReview)
            onReview(pomlet);
    });
    titleText->SetText(pomlet->Name);
    yamiPomletNameText->SetText(pomlet->Name);
    tags->Setup(pomlet->GetTags());
    yamiPomletScientificNamenText->SetText(pomlet->ScientificName);
    // Sizes count from 1 and the marks from 0: with Size 2 the mark at index 1 turns white and the
    // rest are dimmed. A Size of 0, or one past the last mark, leaves them all dimmed.
    for (std::size_t index = 0; index < pomletSize.size(); ++index)
        pomletSize[index]->SetColor(static_cast<int>(index) + 1 == pomlet->Size ? Color::White() : DimmedSize);
    descriptionText->SetText(StringExtentions::WithLineBreaks(pomlet->Description));
    reviewEvaluation->SetText(pomlet->Review.Evaluation);
    reviewCountText->SetText(Localize("{0}件", pomlet->Review.TotalReviewCount));
}

const std::vector<int>& YamiPomletShopDetailPomletImageController::AnimationCycle()
{
    using enum PomletAnimationType;
    // Built once, on the first call. The motions are stored as ints and cast back to the enum in
    // OnTapped, which wraps by the size of this list, so an entry can be added here alone.
    static const std::vector<int> cycle = {static_cast<int>(Walk),   static_cast<int>(Eat),   static_cast<int>(DD),
                                           static_cast<int>(Shower), static_cast<int>(Sleep), static_cast<int>(Unique),
                                           static_cast<int>(Idle)};
    return cycle;
}

void YamiPomletShopDetailPomletImageController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(rectTransform, yamiPomletGester, yamiPomletImage);
}

// The renderer is disposed but the reference stays set, so a Start still waiting for its creature
// can see from IsDisposed() that it must give up.
void YamiPomletShopDetailPomletImageController::Dispose()
{
    if (pomletRenderer)
        pomletRenderer->Dispose();
}

Task<> YamiPomletShopDetailPomletImageController::Start(std::string pomletId)
{
    // Taps are connected before the creature is there; OnTapped drops those that come too early.
    tapSubscription = yamiPomletGester->OnTapped.Connect(this, [this](Vec2) { OnTapped(); });
    yamiPomletImage->GetNode().SetActive(false);
    const Vec2 size = rectTransform->Size();
    // A rectangle without width or height still gives at least one pixel a side: 0 by 240.7
    // becomes 1 by 240.
    const Vec2Int pixels(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)));
    if (pomletRenderer)
        pomletRenderer->Dispose();
    pomletRenderer = Make<PomletRawRenderer>(CameraSize, pixels);
    // This local reference keeps the renderer alive across the wait, and comparing it with the
    // field afterwards shows whether a later Start has put another in its place.
    const Ref<PomletRawRenderer> renderer = pomletRenderer;
    // A creature that cannot be made leaves its place empty; the screen may also have closed meanwhile.
    if (!co_await renderer->TryCreatePomletAsync(pomletId, {}, AvatarDef::Direction::LEFT_DOWN, {0, 0}) ||
        renderer != pomletRenderer || renderer->IsDisposed())
        co_return;
    renderer->ShrinkToRect(CreatureBox, CreatureBox);
    yamiPomletImage->SetTexture(renderer->Texture());
    // The image is shown last, once the creature is scaled and its texture set, so the place stays
    // hidden while loading.
    yamiPomletImage->GetNode().SetActive(true);
}

void YamiPomletShopDetailPomletImageController::OnTapped()
{
    if (!pomletRenderer || !pomletRenderer->GetPomlet())
        return;
    const auto& cycle = AnimationCycle();
    // The counter is a position in the cycle, not an enum value. With seven motions the seventh
    // tap leaves it at 7, and the eighth starts over at 0.
    if (currentAnimationType >= static_cast<int>(cycle.size()))
        currentAnimationType = 0;
    const Ref<PomletRawRenderer> renderer = pomletRenderer;
    // The completion handler returns to idling. It holds its own reference to the renderer that
    // started the motion, so it does not depend on the field, which a new Start may change.
    renderer->PlayAnimation(static_cast<PomletAnimationType>(cycle[currentAnimationType]),
                            {this, [renderer] { renderer->PlayAnimation(PomletAnimationType::Idle, true); }});
    ++currentAnimationType;
}

void YamiPomletShopDetailPomletImageController::Stop()
{
    yamiPomletImage->GetNode().SetActive(false);
    tapSubscription.Dispose();
}

void YamiPomletShopDetailPriceController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(priceText, priceTextDiscountLine, discountObject, discountPriceText, totalPriceText, beforeDdText,
           afterDdText, userStockText, cancelButton, purchaseButton, purchaseButtonText, disablePurchaseButton);
}

void YamiPomletShopDetailPriceController::Setup(const Ref<YamiShopPomletItemData>& pomlet, std::int64_t dd,
                                                Callback<void(Ref<YamiShopPomletItemData>)> onPurchase,
                                                ILayerVisible& layer)
{
    // The record has to be stored before Refresh, which dereferences it without a check.
    data = pomlet;
    purchaseButton->SetOnClick(this, [pomlet, onPurchase] {
        if (onPurchase)
            onPurchase(pomlet);
    });
    cancelButton->SetOnClick(this, [&layer] { layer.CloseLayer(); });
    Refresh(dd);
}

// Call it after Setup, when the player's dd or the record has changed; it also redraws the stock.
void YamiPomletShopDetailPriceController::Refresh(std::int64_t dd)
{
    const YamiShopPomletItemData& d = *data;
    priceText->SetText(FormatGrouped(d.Price));
    // The detail shows the discount price whenever there is one, as it charges it: the term only decides the list's.
    const bool discount = d.DiscountPrice >= 1;
    priceTextDiscountLine->GetNode().SetActive(discount);
    discountObject->SetActive(discount);
    if (discount)
        discountPriceText->SetText(FormatGrouped(d.DiscountPrice));
    const int unit = d.UnitPrice();
    totalPriceText->SetText(FormatGrouped(unit));
    beforeDdText->SetText(Format("{0}dd", FormatGrouped(dd)));
    // The difference is not clamped: with 300 dd and a unit price of 500 it is -200.
    afterDdText->SetText(Format("{0}dd", FormatGrouped(dd - unit)));
    UpdateStock();
}

void YamiPomletShopDetailPriceController::UpdateStock()
{
    // This covers both an empty stock and a used-up purchase limit, since PurchasableCount is the
    // smaller of the two. The label below is chosen separately, by IsPurchasedUp().
    disablePurchaseButton->GetNode().SetActive(data->PurchasableCount < 1);
    purchaseButtonText->SetText(data->IsPurchasedUp() ? Localize("購入済") : Localize("購入する"));
    // The server may have sold one meanwhile, as to a purchase whose answer never came.
    userStockText->SetText(Localize("(お客さまはこの商品を{0}コ所持しています)", data->HavingCount));
}

void YamiPomletShopDetailLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(uiController, pomletImageController, priceController);
}

void YamiPomletShopDetailLayer::Setup(Ref<YamiShopPomletItemData> pomlet, std::int64_t dd,
                                      Callback<void(Ref<YamiShopPomletItemData>)> onPurchase,
                                      Callback<void(Ref<YamiShopPomletItemData>)> onReview)
{
    uiController->Setup(pomlet, std::move(onReview), *this);
    // The load is started and not awaited, so a slow or failed creature does not hold back the
    // price and the buttons.
    pomletImageController->Start(pomlet->Id).Forget();
    priceController->Setup(pomlet, dd, std::move(onPurchase), *this);
}

Task<> YamiPomletShopDetailLayer::OnClose(CloseMode mode)
{
    // This comes before the base class's closing is awaited, so the creature is already hidden and
    // deaf to taps while that runs.
    pomletImageController->Stop();
    co_await ScalePopupLayer::OnClose(mode);
}

void YamiPomletShopDetailLayer::OnDestroy()
{
    pomletImageController->Dispose();
    ScalePopupLayer::OnDestroy();
}

} // namespace Verant::Pomlet
