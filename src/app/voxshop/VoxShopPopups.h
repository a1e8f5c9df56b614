#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/voxshop/VoxShopData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Image;
class Text;
} // namespace Engine
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class ItemCategorySpriteHolder;
class ItemRaritySpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// The purchase popup of both club shops: the product, a quantity within what the player may still buy, and the GP
/// before and after. Its purchase button hands the choice to the shop, which closes the popup once it has bought.
class VoxShopPurchasePopupBase : public ScalePopupLayer {
public:
    /// The shop's check of a purchase: the product, the quantity, the unit price and this popup's close.
    using OnPurchase =
        Callback<void(std::shared_ptr<VoxShopProductData>, std::int32_t count, std::int32_t price, Callback<> close)>;

    void Setup(std::shared_ptr<VoxShopProductData> data, std::int64_t ownGp, OnPurchase onPurchaseButtonTapped);
    /// Shows everything again for another GP total; the quantity stays.
    void Refresh(std::int64_t ownGp);
    void UpdatePurchaseCount();
    void PlayOverBalloonAnimation();

    std::int32_t PurchaseCount() const { return purchaseCount; }
    /// What the player may still buy of the product, by its limit alone.
    std::int32_t Allowance() const;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    /// What only this shop's popup shows.
    virtual void ShowProduct() = 0;
    void ShowKinds(int itemType, int category);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> purchaseButton;
    Ref<Q7Button> counterPlus;
    Ref<Q7Button> counterMinus;
    Ref<Text> titleText;
    Ref<Text> priceText;
    Ref<Text> purchaseCountText;
    Ref<Text> totalDdText;
    Ref<Text> beforeDdText;
    Ref<Text> afterDdText;
    Ref<Node> disable;
    Ref<Node> plusDisable;
    Ref<Node> minusDisable;
    Ref<Animator> overBalloon;
    Ref<Image> rarityIcon;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    Ref<Image> categoryIcon;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Ref<Text> categoryIconLabel;
    std::shared_ptr<VoxShopProductData> data;
    std::int64_t ownGp = 0;

private:
    void UpdateCovers();

    OnPurchase onPurchaseButtonTapped;
    std::int32_t purchaseCount = 0;
    std::int32_t price = 0;
};

/// The club item shop's purchase popup, with a strip of the product's pictures to show large.
class VoxShopPurchasePopupLayer final : public VoxShopPurchasePopupBase {
public:
    int CurrentPanel() const { return currentPanel; }
    void Describe(Fields& fields) override;

protected:
    void ShowProduct() override;

private:
    void SelectPicture(int index);
    Task<> MarkFirstPicture();

    Ref<Q7RawImage> itemTypeImage;
    Ref<Text> itemTypeLabel;
    std::vector<Ref<Q7RawImage>> imageList;
    Ref<RectTransform> selector;
    Ref<Node> newTag;
    int currentPanel = 0;
    bool firstShown = false;
};

/// The supporters' shop's purchase popup, with the month the item's pack came out and its words.
class VoxSupportersShopPurchasePopupLayer final : public VoxShopPurchasePopupBase {
public:
    void Describe(Fields& fields) override;

protected:
    void ShowProduct() override;

private:
    Ref<Q7Image> itemTypeImage;
    Ref<Text> releaseDateText;
    Ref<Text> explanationText;
};

/// Asks once more before a club shop buys: the product's name and the quantity.
class VoxShopPurchaseConfirmPopupLayer : public ScalePopupLayer {
public:
    void Setup(const std::string& itemName, std::int32_t purchaseCount, Callback<> onConfirm);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Text> messageText;
    Ref<Text> purchaseCountText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> confirmButton;
    Callback<> onConfirm;
};

class VoxSupportersShopPurchaseConfirmPopupLayer final : public VoxShopPurchaseConfirmPopupLayer {};

/// This month's free item of the club's members: its picture, name, words, rarity and kind, and the button that
/// takes it into the gift box.
class VoxShopGetFreeItemPopupLayer final : public ScalePopupLayer {
public:
    void Setup(Callback<> getFreeItem, const ::master::ClientItemMst* itemMaster, const std::string& imageUrl);
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> getButton;
    Ref<Text> itemNameText;
    Ref<Text> itemExplanationText;
    Ref<Q7RawImage> itemThum;
    Ref<Image> rarityIcon;
    Ref<Image> categoryIcon;
    Ref<Text> categoryIconLabel;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Callback<> getFreeItem;
};

/// Thanks the player for a purchase in the club item shop.
class VoxShopCompletePopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
};

/// The kinds of item that show their category's mark.
bool ShowsCategoryMark(int category);

} // namespace Verant::Pomlet
