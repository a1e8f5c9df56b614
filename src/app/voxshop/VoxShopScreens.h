#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/voxshop/VoxShopData.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <memory>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7RawImage;
class Q7Toggle;

using VoxShopProductList = std::vector<std::shared_ptr<VoxShopProductData>>;
using OnVoxShopProductTapped = Callback<void(std::shared_ptr<VoxShopProductData>)>;

/// What the cells of both club shops show: the product's name, words, price and how many the player owns; the cell
/// and its button both open the purchase popup. A sold-out product's picture is greyed.
class VoxShopListLayoutItemBase : public UiComponent, public Trellis::IListItem {
public:
    using GetElement = std::function<std::shared_ptr<VoxShopProductData>(int index)>;

    void Setup(GetElement getElement, const OnVoxShopProductTapped& onPurchaseButtonTapped);
    bool UpdateData(int index) override;
    const std::shared_ptr<VoxShopProductData>& Data() const { return data; }

    void Describe(Fields& fields) override;

protected:
    /// Shows what only this shop's cell has; `changed` when it now shows another product.
    virtual void Show(const VoxShopProductData& record, bool changed) = 0;
    virtual Graphic& Thumbnail() const = 0;

    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Q7Button> purchaseButton;
    Ref<Q7Button> thumbnailButton;
    Ref<Text> ddText;
    Ref<Text> stockText;

private:
    GetElement getElement;
    std::shared_ptr<VoxShopProductData> data;
};

/// A cell of the club's own goods: the product's first picture, and a new tag on this month's free item.
class VoxShopListLayoutItem final : public VoxShopListLayoutItemBase {
public:
    void Describe(Fields& fields) override;

protected:
    void Show(const VoxShopProductData& record, bool changed) override;
    Graphic& Thumbnail() const override;

private:
    Ref<Q7RawImage> itemThumbnail;
    Ref<Node> newTag;
};

/// A cell of the supporters' goods: the item's icon, the month of its pack, and a frame once the player owns one.
class VoxSupportersShopListLayoutItem final : public VoxShopListLayoutItemBase {
public:
    void Describe(Fields& fields) override;

protected:
    void Show(const VoxShopProductData& record, bool changed) override;
    Graphic& Thumbnail() const override;

private:
    Ref<Q7Image> itemThumbnail;
    Ref<Node> getFrame;
    Ref<Text> releaseText;
};

/// The recycling grid of a club shop's products: cells only for the rows in view, drawn again by index, so that a
/// stock poll redraws the texts and keeps the pictures and the scroll position.
class VoxShopListLayoutBase : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(VoxShopProductList itemDataList, OnVoxShopProductTapped onPurchaseButtonTapped);
    void UpdateSource(VoxShopProductList list);
    void Refresh();
    void ScrollToTop();
    const VoxShopProductList& Source() const { return source; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<VoxShopListLayoutItemBase> itemPrefab;
    VoxShopProductList source;
    OnVoxShopProductTapped onPurchaseButtonTapped;
};

class VoxShopItemListLayout final : public VoxShopListLayoutBase {};
class VoxSupportersShopItemListLayout final : public VoxShopListLayoutBase {};

/// The club item shop's list screen: the grid and its close button, which the back key presses too.
class VoxCollectionLayer final : public AbstractSubLayer {
public:
    void Setup(VoxShopProductList itemDataList, OnVoxShopProductTapped onPurchaseButtonTapped, Callback<> onClose);
    void UpdateItemList(VoxShopProductList itemDataList);
    void ScrollToTop();
    void OnTabChange(VoxShopDefines::VoxItemCategory type);
    VoxShopDefines::VoxItemCategory SelectedTabType() const { return selectedTabType; }
    void OnBack(BackReason reason) override;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<VoxShopItemListLayout> itemListLayout;
    Ref<RectTransform> backgroundTransform;
    Ref<Text> explanationText;
    Callback<> onClose;
    Callback<void(VoxShopDefines::VoxItemCategory)> onTabChanged;
    VoxShopDefines::VoxItemCategory selectedTabType = VoxShopDefines::INITIAL_TAB_TYPE;
};

/// The supporters' shop's tabs: the chosen one's label takes the selected colour and a marker slides under it.
class VoxShopMainHeader final : public UiComponent {
public:
    using Category = VoxShopDefines::SupportersItemCategory;

    void Setup(Category defaultCategory, Callback<void(Category)> onChangeCategory);
    Category CurrentCategory() const { return currentCategory; }

    void Describe(Fields& fields) override;

private:
    struct TaoggleInfo {
        Category category;
        Ref<Q7Toggle> toggle;
        Ref<Text> labelText;
    };

    void ColourLabels();
    Task<> moveSelectTab(Ref<Q7Toggle> toggle);

    Ref<RectTransform> selectTab;
    Ref<Q7Toggle> dizToggle;
    Ref<Q7Toggle> pomletToggle;
    Ref<Q7Toggle> islandToggle;
    Ref<Text> dizLabel;
    Ref<Text> pomletLabel;
    Ref<Text> islandLabel;
    Color selectTextColor{1, 1, 1, 1};
    std::vector<TaoggleInfo> toggles;
    Category currentCategory = VoxShopDefines::SUPPORTERS_ITEM_INITIAL_TAB_TYPE;
    Callback<void(Category)> onChangeCategory;
};

/// The supporters' shop: three tabs over the grid of their goods, and the close button, which the back key presses.
class VoxSupportersShopLayer final : public AbstractSubLayer {
public:
    using Category = VoxShopDefines::SupportersItemCategory;

    void Setup(VoxShopProductList itemDataList, OnVoxShopProductTapped onPurchaseButtonTapped,
               Callback<void(Category)> onTabChanged, Callback<> onClose);
    void UpdateItemList(VoxShopProductList list);
    void ScrollToTop();
    void OnTabChange(Category type);
    Category SelectedTabType() const { return selectedTabType; }
    void OnBack(BackReason reason) override;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<VoxSupportersShopItemListLayout> itemListLayout;
    Ref<RectTransform> backgroundTransform;
    Ref<VoxShopMainHeader> mainHeader;
    Ref<Text> explanationText;
    Callback<void(Category)> onTabChanged;
    Callback<> onClose;
    Category selectedTabType = VoxShopDefines::SUPPORTERS_ITEM_INITIAL_TAB_TYPE;
};

} // namespace Verant::Pomlet
