#pragma once

#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopCategoryTabController.h"
#include "app/derovershop/DeroverShopDisplayItemListModel.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/StreetShopDetail.h"
#include "app/derovershop/StreetShopLayerBase.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ScrollSnap;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class DeroverShopCartButtonController;
class DeroverShopUIController;
class DeroverShopHandler;
class IGetDeroverShopIslandController;
class DeroverShopItemCounter;
class ILayerHandler;
class Q7Button;
class Q7Image;
class Q7RawImage;
class SeasonalTargetManager;

class DeroverShopDisplayItemListController;

/// A cell of the goods grid: a good's picture, name, price, the stock or the player's limit, and a count to put into
/// the cart or to buy at once. The grid recycles it for whichever good comes into sight.
class DeroverShopDisplayItemListCell final
    : public DeroverShopPurchasableListCellBase<DeroverShopDisplayItemListCellModel>,
      public Trellis::IListItem,
      public IDeroverShopDisplayListUpdateSubject,
      public IDeroverShopItemCountHandler,
      public IDeroverShopItemDetailCloseHandler {
public:
    void Describe(Fields& fields) override;
    void Init(IDeroverShopDisplayListUpdateObserver& observer, Weak<IGetDeroverShopHandlers> handlers,
              DeroverShopCartProxy& cartProxy);
    bool UpdateData(int index) override;
    /// Shows a good, or hides the cell when there is none.
    void Apply(DeroverShopDisplayItemRef data) override;
    void Refresh() override;
    const DeroverShopDisplayItemRef& Data() const { return model.Data(); }

    void OnClickThumbnail(const std::string& itemId) override;
    void CountUp() override;
    void CountDown() override;
    void OnItemDetailClose(const DeroverShopItemData& item, int count,
                           DeroverShopItemDetailLayer::CloseType type) override;

protected:
    bool HasModel() const override { return model.HasData(); }

private:
    int InCart() const;
    void AddCart();
    void UpdateAddCartButton();
    Task<> OpenDetail(DeroverShopItemDetailLayer::ViewMode mode);

    Ref<Q7Button> addCartButton;
    Ref<Node> addCartDisableObject;
    Ref<Q7Button> purchaseButton;
    IDeroverShopDisplayListUpdateObserver* observer = nullptr;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartProxy* cartProxy = nullptr;
};

/// The shop's goods as a recycling grid: only the cells in sight exist, and they show the goods of the chosen tab in
/// the shop's order.
class DeroverShopDisplayItemListController final : public Trellis::LayoutGroupScrollRect,
                                                   public IDeroverShopDisplayListUpdateObserver,
                                                   public IDeroverShopSelectCategory {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, const std::vector<DeroverShopItemRef>& items,
              DeroverShopCartProxy& cartProxy);
    /// Shows the goods of one kind, from the top.
    void SelectCategory(DeroverShopItemCategory category) override;
    /// The cells whose good's stock moved draw it anew.
    void UpdateStock();
    /// Every cell draws its good anew.
    void Refresh();
    void OnUpdateIndex(IDeroverShopDisplayListUpdateSubject& subject, int index) override;
    const std::vector<DeroverShopDisplayItemRef>& ViewList() const { return model.ViewList(); }
    /// Scrolls a good of the chosen tab into sight; false when the tab does not hold it.
    bool ScrollTo(const std::string& productId);

private:
    Ref<UiComponent> CreateCell();

    Ref<DeroverShopDisplayItemListCell> cellTemplate;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartProxy* cartProxy = nullptr;
    DeroverShopDisplayItemListModel model;
    std::vector<Ref<DeroverShopDisplayItemListCell>> cells;
    Ref<DeroverShopDisplayItemListCell> cellInstance;
    bool initialized = false;
};

/// One banner of the shop's strip: its picture, which a tap opens large.
class DeroverShopBannerItem final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const std::string& imageUrl, int index, Callback<void(int)> onClick);
    void ApplySeasonal(const SeasonalCommands& commands);

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> image;
    Ref<SeasonalTargetManager> seasonalManager;
    int index = 0;
    Callback<void(int)> onClick;
};

/// A page dot of the banners' strip.
class DeroverShopPaginationToggle final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void ApplySeasonal(const SeasonalCommands& commands);

private:
    Ref<SeasonalTargetManager> seasonalManager;
};

/// The shop's banners, turning by themselves every few seconds while nobody holds them; a tap shows them large.
/// Banners and dots are cloned from copies of their templates that wear the season's look.
class DeroverShopBannerController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Ref<ILayerHandler> layerHandler, const SeasonalCommands& seasonal,
              const google::protobuf::RepeatedPtrField<::streetstore::BannerInfo>& banners);

private:
    void Update() override;
    void CreateBanners();
    Task<> OpenViewer(int index);

    Ref<Engine::ScrollSnap> scrollSnap;
    Ref<DeroverShopBannerItem> bannerTemplate;
    Ref<DeroverShopPaginationToggle> paginationTemplate;
    Ref<DeroverShopBannerItem> bannerInstance;
    Ref<DeroverShopPaginationToggle> paginationInstance;
    float interval = 4;
    // Weak: the layer handler holds the screen that holds this.
    Weak<ILayerHandler> layerHandler;
    std::vector<::streetstore::BannerInfo> banners;
    bool isUpdate = false;
    float deltaTime = 0;
};

/// The street shop's main screen: the shop's name and term, its banners, its goods by kind with what is left of
/// each, and the cart. The close button and the back key leave the shop; try-on mode hides it, uncovering the try-on
/// screen beneath.
class DeroverShopLayer final : public StreetShopLayerBase {
public:
    DeroverShopLayer();
    ~DeroverShopLayer() override;

    /// Opens the try-on screen, then this screen over it, and starts the shop's stock polls.
    static Task<Ref<DeroverShopLayer>> Open(DeroverShopHandler& handlers,
                                            Weak<IGetDeroverShopIslandController> islandController);

    void Describe(Fields& fields) override;
    void Init(DeroverShopHandler& handlers);
    /// Writes a poll's stock into the goods and redraws the stock of the goods whose stock moved.
    void UpdateStock(const DeroverShopStockMap& stocks) override;
    /// Draws every good anew, after a purchase.
    void UpdateStock();

    /// Shows the goods of one kind, from the top.
    void SelectCategory(DeroverShopItemCategory category);
    DeroverShopItemCategory SelectedCategory() const;
    DeroverShopDisplayItemListController& ListController() const { return *listController; }

protected:
    Task<> OnOpen() override;

private:
    Ref<SeasonalTargetManager> seasonalManager;
    Ref<Engine::Text> shopNameText;
    Ref<DeroverShopDisplayItemListController> listController;
    Ref<DeroverShopUIController> uiController;
    Ref<DeroverShopCategoryTabController> tabController;
    Ref<DeroverShopBannerController> bannerController;
    Weak<DeroverShopHandler> handlers;
};

} // namespace Verant::Pomlet
