#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopDiscountView.h"
#include "engine/ui/UiComponent.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Graphic;
class Image;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class ItemCategorySpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;
class TextBalloon;
class ToggledGraphic;
class YamiShopCategorySettings;
class YamiShopItemTags;
class YamiShopPurchaseCounter;

/// The item's pictures: its thumbnail on the first page, then the pictures that the shop sends.
class YamiShopThumbnailListUI final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const Ref<YamiShopItemData>& item);
    void UpdateSoldOut(bool soldOut);
    void SelectImage(int page, bool loadThumbnail);
    /// Once, as the screen opens: each button turns to its page.
    void SetupButtons();

private:
    Ref<Q7Image> image;
    Ref<Q7RawImage> rawImage;
    Ref<Node> soldOutImage;
    Ref<Q7Image> smallImage;
    std::vector<Ref<Q7RawImage>> smallRawImages;
    std::vector<Ref<Q7Button>> buttons;
    Ref<Engine::Text> thumbnailPageText;
    Ref<Texture> errorTexture;
    Ref<YamiShopItemData> data;
};

/// One item's purchase: its pictures, tags, price, stock and wishes, the count and the dd before and after.
class YamiShopPurchaseLayer final : public ScalePopupLayer {
public:
    struct Callbacks {
        Callback<void(Ref<YamiShopItemData>)> onWishButtonTapped;
        Callback<void(Ref<YamiShopItemData>, int, int)> onPurchaseButtonTapped;
        Callback<void(Ref<YamiShopItemData>)> onReviewButtonTapped;
    };

    void Describe(Fields& fields) override;
    void Setup(Ref<YamiShopItemData> item, std::int64_t dd, Callbacks callbacks);
    /// Draws everything again for a new balance; the count goes back to the one chosen in the list.
    void Refresh(std::int64_t dd);
    void UpdateWish();
    void UpdateStock();
    void UpdateHavingCount();
    void UpdatePurchaseCount(int count);
    void ResetPurchaseCounter();
    void ShowBalloon();
    const Ref<YamiShopItemData>& Data() const { return data; }
    int PurchaseCount() const { return purchaseCount; }

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Graphic> backgroundImage;
    Ref<YamiShopCategorySettings> settings;
    Ref<Engine::Text> titleText;
    Ref<YamiShopItemTags> tags;
    Ref<Engine::Image> itemTypeImage;
    Ref<Engine::Text> itemTypeLabel;
    Ref<Engine::Text> wishCountText;
    Ref<ToggledGraphic> wishImage;
    Ref<Q7Button> wishButton;
    Ref<Engine::Text> priceText;
    YamiShopDiscountView discount;
    Ref<Engine::Text> purchaseCountText;
    Ref<Engine::Text> totalDdText;
    Ref<Engine::Text> beforeDdText;
    Ref<Engine::Text> afterDdText;
    Ref<Node> stockObject;
    Ref<Engine::Text> stockText;
    Ref<YamiShopPurchaseCounter> purchaseCounter;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> purchaseButton;
    Ref<Engine::Text> purchaseButtonText;
    Ref<Q7Button> disablePurchaseButton;
    Ref<Engine::Text> descriptionText;
    Ref<Engine::Text> reviewEvaluation;
    Ref<Q7Button> reviewButton;
    Ref<Engine::Text> reviewCountText;
    Ref<TextBalloon> textBalloon;
    Ref<YamiShopThumbnailListUI> thumbnailListUI;
    std::vector<Ref<Engine::Text>> priceTexts;
    Ref<Engine::Text> usreStockText;
    Ref<ItemCategorySpriteHolder> itemCategorySpriteHolder;

    Ref<YamiShopItemData> data;
    Callbacks callbacks;
    std::int64_t ownDd = 0;
    int purchaseCount = 0;
    bool isDiscount = false;
    int price = 0;
};

} // namespace Verant::Pomlet
