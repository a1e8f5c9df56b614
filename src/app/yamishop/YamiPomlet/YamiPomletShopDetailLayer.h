#pragma once

#include "app/core/layer/ILayerVisible.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/yamishop/YamiShopData.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Graphic;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletRawRenderer;
class Q7Button;
class Q7RawImage;
class RecipeGesture;
class YamiShopItemTags;

/// The creature's names, size, words and reviews.
class YamiPomletShopDetailUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const Ref<YamiShopPomletItemData>& pomlet, Callback<void(Ref<YamiShopPomletItemData>)> onReview,
               ILayerVisible& layer);

private:
    Ref<Q7Button> closeButton;
    Ref<Engine::Text> titleText;
    Ref<YamiShopItemTags> tags;
    Ref<Engine::Text> yamiPomletNameText;
    Ref<Engine::Text> yamiPomletScientificNamenText;
    std::vector<Ref<Engine::Text>> pomletSize;
    Ref<Engine::Text> descriptionText;
    Ref<Engine::Text> reviewEvaluation;
    Ref<Q7Button> reviewButton;
    Ref<Engine::Text> reviewCountText;
};

/// The creature itself, alive: each tap plays the next of its motions, then it idles.
class YamiPomletShopDetailPomletImageController final : public UiComponent {
public:
    /// The motions that taps run through, in order.
    static const std::vector<int>& AnimationCycle();

    void Describe(Fields& fields) override;
    Task<> Start(std::string pomletId);
    void OnTapped();
    /// Hides the creature and lets go of the taps, before the screen closes.
    void Stop();
    /// Gives the creature's view back, once the screen goes.
    void Dispose();

private:
    Ref<RectTransform> rectTransform;
    Ref<RecipeGesture> yamiPomletGester;
    Ref<Q7RawImage> yamiPomletImage;
    Ref<PomletRawRenderer> pomletRenderer;
    ScopedSubscription tapSubscription;
    int currentAnimationType = 0;
};

/// The price, the dd before and after, and the buttons.
class YamiPomletShopDetailPriceController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const Ref<YamiShopPomletItemData>& pomlet, std::int64_t dd,
               Callback<void(Ref<YamiShopPomletItemData>)> onPurchase, ILayerVisible& layer);
    void Refresh(std::int64_t dd);
    void UpdateStock();

private:
    Ref<Engine::Text> priceText;
    Ref<Graphic> priceTextDiscountLine;
    Ref<Node> discountObject;
    Ref<Engine::Text> discountPriceText;
    Ref<Engine::Text> totalPriceText;
    Ref<Engine::Text> beforeDdText;
    Ref<Engine::Text> afterDdText;
    Ref<Engine::Text> userStockText;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> purchaseButton;
    Ref<Engine::Text> purchaseButtonText;
    Ref<Q7Button> disablePurchaseButton;
    Ref<YamiShopPomletItemData> data;
};

/// One creature of the shop, up close, with its price.
class YamiPomletShopDetailLayer final : public ScalePopupLayer, public ILayerVisible {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<YamiShopPomletItemData> pomlet, std::int64_t dd,
               Callback<void(Ref<YamiShopPomletItemData>)> onPurchase,
               Callback<void(Ref<YamiShopPomletItemData>)> onReview);
    void Refresh(std::int64_t dd) { priceController->Refresh(dd); }
    void UpdateStock() { priceController->UpdateStock(); }
    void CloseLayer() override { Close(); }
    YamiPomletShopDetailPomletImageController& ImageController() const { return *pomletImageController; }

protected:
    Task<> OnClose(CloseMode mode) override;
    void OnDestroy() override;

private:
    Ref<YamiPomletShopDetailUIController> uiController;
    Ref<YamiPomletShopDetailPomletImageController> pomletImageController;
    Ref<YamiPomletShopDetailPriceController> priceController;
};

} // namespace Verant::Pomlet
