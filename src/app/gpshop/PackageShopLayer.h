#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/gpshop/ZevozuzBonusInfo.h"
#include "app/gpshop/ZevozuzShopLayer.h"

#include <optional>
#include <vector>

namespace master {
class ClientItemMst;
}

namespace message {
class MarketShopProductInfo;
}

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ItemCell;
class ItemMasterRepository;
class Q7Button;
class Q7RawImage;

/// The size of a bundle's card.
enum class PackageShopListItemSize { S, M, L };

/// One bundle as the screens show it: its product, its picture, words and card size, the master rows of its items
/// and the store's price. Made by the handler and never changed.
struct PackageShopLayoutData {
    /// Reads the size as a value's name or number, "L" or "2"; a number that names no size leaves the bundle without a
    /// card, and any other text is `S`.
    PackageShopLayoutData(std::string shopId, Ref<const ::message::MarketShopProductInfo> product, std::string imageUrl,
                          std::string text, std::string_view size, const ItemMasterRepository& items,
                          std::string price);

    std::string ShopId;
    Ref<const ::message::MarketShopProductInfo> MarketShopProductInfo;
    std::string ImageUrl;
    std::string Text;
    /// Empty for a number that names no size.
    std::optional<PackageShopListItemSize> Size = PackageShopListItemSize::S;
    /// The master row of each item, in the bundle's order; null for one the master lacks.
    std::vector<Ref<const ::master::ClientItemMst>> ItemList;
    std::string Price;

    /// A limited bundle of which none is left.
    bool SoldOut() const;
};

using PackageAction = Callback<void(const Ref<const PackageShopLayoutData>&)>;

/// One bundle's card.
class PackageShopListItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<const PackageShopLayoutData> data, PackageAction onPurchase, PackageAction onDetail);

private:
    Ref<Text> titleText;
    Ref<Q7RawImage> image;
    Ref<Text> priceText;
    Ref<Text> remainingCountText;
    Ref<Text> descriptionText;
    Ref<Text> salePeriodText;
    Ref<Node> purchasedObject;
    Ref<Node> disableObject;
    Ref<Animator> disableAnimator;
    Ref<Q7Button> detailButton;
    Ref<Q7Button> overAllButton;
    Ref<Q7Button> purchaseButton;
    Ref<const PackageShopLayoutData> data;
    PackageAction purchase;
    PackageAction detail;
};

/// The bundle shop: the GP-point block over the bundles' cards in three sizes.
class PackageShopLayer : public AbstractSubLayer {
public:
    struct Bonus {
        std::string name;
        std::int64_t oldGpValue = 0;
        int oldGppValue = 0;
        std::int64_t gpValue = 0;
        int gppValue = 0;
        Ref<const ::gppointbonus::ProgressInfo> progressInfo;
        Ref<const ::master::GpPointBonusScheduleInfo> gpPointBonusScheduleInfo;
        ZevozuzBonusInfo::OnClickBonusDetail onClickBonusDetailButton;
    };

    void Describe(Fields& fields) override;
    virtual void Setup(const std::vector<Ref<const PackageShopLayoutData>>& dataList, const PackageAction& onPurchase,
                       const PackageAction& onDetail, OpenWebPage openWebPage, Callback<> onClose, const Bonus& bonus);
    /// Without the bonus block's values, for the pick-up sheet.
    void Setup(const std::vector<Ref<const PackageShopLayoutData>>& dataList, const PackageAction& onPurchase,
               const PackageAction& onDetail, OpenWebPage openWebPage, Callback<> onClose);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    virtual void SetSafeAreaExpansion();

    Ref<RectTransform> background;
    Ref<RectTransform> scroll;

private:
    void HideCardTemplates();

    Ref<Node> itemParent;
    Ref<Node> sSizeCellParent;
    Ref<PackageShopListItem> sCell;
    Ref<PackageShopListItem> mCell;
    Ref<PackageShopListItem> lCell;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> settlementButton;
    Ref<Q7Button> transactionButton;
    Ref<ZevozuzBonusInfo> zevozuzBonusInfo;
    Ref<Node> footerRoot;
    OpenWebPage openWebPage;
    std::vector<Ref<Node>> itemList;
};

/// The bundles that the player has not seen, rising over the GP shop once each.
class PackageShopPickupLayer : public PackageShopLayer {
public:
    using PackageShopLayer::Setup;

    void Describe(Fields& fields) override;
    void Setup(const std::vector<Ref<const PackageShopLayoutData>>& dataList, const PackageAction& onPurchase,
               const PackageAction& onDetail, OpenWebPage openWebPage, Callback<> onClose, const Bonus& bonus) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    float InTransitionDuration() const override { return 0.4f; }
    float OutTransitionDuration() const override { return 0.4f; }
    void SetSafeAreaExpansion() override;

private:
    Ref<RectTransform> sheet;
    Ref<Node> verticalLayoutGroup;
    float initialHeight = 0;
    bool ready = false;
};

/// A bundle's contents, with its price.
class PackageShopDetailItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const ::master::ClientItemMst* master, const std::string& itemId, int count);

private:
    Ref<ItemCell> itemCell;
    Ref<Text> nameText;
    Ref<Text> countText;
};

class PackageShopDetailPopup : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<const PackageShopLayoutData> data, Callback<> onPurchase);

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Text> priceText;
    Ref<PackageShopDetailItem> rowTemplate;
    Ref<Node> itemParent;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> purchaseButton;
    Ref<Animator> disableAnimator;
    Ref<Node> disableObject;
    Callback<> onPurchase;
    bool soldOut = false;
};

/// Tells that a bought bundle waits in the present box.
class PackageShopCompletePopup : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Without `onPresentBox` it offers no way to the present box, only its close button.
    void Setup(Ref<const PackageShopLayoutData> data, Callback<> onPresentBox);

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Text> messageText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> presentBoxButton;
    Callback<> onPresentBox;
};

} // namespace Verant::Pomlet
