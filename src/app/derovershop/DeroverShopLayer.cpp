/*
 * Runs the shop's main layer: a strip of banners that turns by itself, and a scrolling list of
 * goods with counters and a cart. DeroverShopLayer::Open brings up the try-on layer first, then
 * this one, and Init hands the shop, its details and the cart proxy to the controllers. The list
 * asks for cells through CreateCell, and a cell given an index asks the list controller for its
 * good, which comes back through Apply. The chosen count is kept on the shown item, not on the
 * cell. Counts are checked against what the cart already holds, so cells have to be refreshed when
 * stock or purchases change.
 */
#include "app/derovershop/DeroverShopLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopItemListLayer.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopUIController.h"
#include "app/derovershop/SwipeImageViewerLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/street/ParkStreetInfo.h"
#include "app/ui/OthersText.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/list/LayoutGroup.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopDisplayItemListCell);
REGISTER_COMPONENT(DeroverShopDisplayItemListController);
REGISTER_COMPONENT(DeroverShopBannerItem);
REGISTER_COMPONENT(DeroverShopPaginationToggle);
REGISTER_COMPONENT(DeroverShopBannerController);
REGISTER_COMPONENT(DeroverShopLayer);

// The banners

void DeroverShopBannerItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, image);
    OPTIONAL_FIELDS(seasonalManager);
}

// The index is the banner's place in the controller's banners, and a tap passes it back so that
// the viewer opens on the same picture. The texture load is started here and not awaited.
void DeroverShopBannerItem::Init(const std::string& imageUrl, int shownIndex, Callback<void(int)> tapped)
{
    index = shownIndex;
    onClick = std::move(tapped);
    image->SetTextureAsync(imageUrl);
    button->SetOnClick(this, [this] {
        if (onClick)
            onClick(index);
    });
}

void DeroverShopBannerItem::ApplySeasonal(const SeasonalCommands& commands)
{
    if (seasonalManager)
        seasonalManager->Apply(commands);
}

void DeroverShopPaginationToggle::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(seasonalManager);
}

void DeroverShopPaginationToggle::ApplySeasonal(const SeasonalCommands& commands)
{
    if (seasonalManager)
        seasonalManager->Apply(commands);
}

void DeroverShopBannerController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollSnap, bannerTemplate, paginationTemplate);
    fields.Add("interval", interval, Fields::Need::Optional);
}

// Copies the banner data into its own vector, since OpenViewer reads it long after this call. The
// seasonal look has to be applied before CreateBanners, which clones from the dressed copies.
void DeroverShopBannerController::Init(Ref<ILayerHandler> layers, const SeasonalCommands& seasonal,
                                       const google::protobuf::RepeatedPtrField<::streetstore::BannerInfo>& list)
{
    layerHandler = layers;
    banners.assign(list.begin(), list.end());
    bannerTemplate->GetNode().SetActive(false);
    paginationTemplate->GetNode().SetActive(false);
    // One hidden copy of each wears the season's look, and the strip's banners and dots are cloned from them.
    bannerInstance = Instantiate(bannerTemplate, Ref<Node>(&GetNode()));
    paginationInstance = Instantiate(paginationTemplate, Ref<Node>(&GetNode()));
    bannerInstance->ApplySeasonal(seasonal);
    paginationInstance->ApplySeasonal(seasonal);
    // A shop without banners hides the whole strip, and CreateBanners then has nothing to add.
    GetNode().SetActive(!banners.empty());
    CreateBanners();
    isUpdate = true;
    deltaTime = 0;
}

void DeroverShopBannerController::CreateBanners()
{
    // Dots go under the scroller's own pagination node if it has one, otherwise beside the
    // pagination template.
    const Ref<Node> dots = scrollSnap->Pagination() ? scrollSnap->Pagination() : paginationTemplate->GetNode().Parent();
    // Each round adds one dot and one panel, so both stay equal in number and in the same order as
    // banners. OpenViewer and GoToPanel rely on that shared index.
    for (int index = 0; index < static_cast<int>(banners.size()); ++index) {
        const Ref<DeroverShopPaginationToggle> dot = Instantiate(paginationInstance, dots);
        dot->GetNode().SetActive(true);
        const Ref<DeroverShopBannerItem> banner = Instantiate(bannerInstance);
        banner->GetNode().SetActive(true);
        banner->Init(banners[index].image_url(), index, {this, [this](int tapped) { OpenViewer(tapped).Forget(); }});
        scrollSnap->AddPanel(banner->GetNode(), index);
    }
}

// Adds up frame time and turns the strip once the interval is reached. With an interval of 3 and
// frames of 2, the second frame brings the sum to 4, the strip turns, and the sum restarts at 0,
// so the extra 1 is not carried over. With fewer than two banners there is nothing to turn to.
void DeroverShopBannerController::Update()
{
    if (!isUpdate || banners.size() < 2)
        return;
    // A player holding the strip holds its turning too.
    if (scrollSnap->IsPressed()) {
        // Resetting, not just pausing, gives the player a full interval after letting go.
        deltaTime = 0;
        return;
    }
    deltaTime += Engine::Time::Delta();
    if (deltaTime >= interval) {
        scrollSnap->GoToNextPanel();
        deltaTime = 0;
    }
}

Task<> DeroverShopBannerController::OpenViewer(int index)
{
    SwipeImageViewerLayer::Arguments arguments;
    for (const auto& banner : banners) {
        // The large picture is optional, and the strip's own picture stands in for it. One picture
        // and one description are pushed for every banner, so both lists keep the indexes of
        // banners.
        arguments.imageUrls.push_back(banner.large_image_url().empty() ? banner.image_url() : banner.large_image_url());
        // A banner's words are the shop's, shown as written.
        arguments.descriptions.push_back(OthersText(banner.description()));
    }
    arguments.index = index;
    // Moves the strip along with the viewer, so that the player comes back to the banner last
    // looked at.
    arguments.onIndexChanged = {this, [this](int shown) { scrollSnap->GoToPanel(shown); }};
    // Closing the viewer starts the turning again with a full interval.
    arguments.onClose = {this, [this] {
                             isUpdate = true;
                             deltaTime = 0;
                         }};
    // Without a layer handler no viewer opens, and the strip goes on as before because isUpdate
    // has not been touched.
    const Ref<ILayerHandler> layers = layerHandler;
    if (!layers)
        co_return;
    co_await SwipeImageViewerLayer::Open(layers, std::move(arguments));
    isUpdate = false;
}

void DeroverShopDisplayItemListCell::Describe(Fields& fields)
{
    DeroverShopPurchasableListCellBase::Describe(fields);
    FIELDS(addCartButton, addCartDisableObject, purchaseButton);
}

// Keeps plain pointers to the list and the cart proxy, so both have to outlive the cell. The click
// handlers are bound once and read the model when tapped, so they act on whatever good the cell
// shows at that moment.
void DeroverShopDisplayItemListCell::Init(IDeroverShopDisplayListUpdateObserver& list,
                                          Weak<IGetDeroverShopHandlers> shop, DeroverShopCartProxy& proxy)
{
    observer = &list;
    handlers = std::move(shop);
    cartProxy = &proxy;
    model = {};
    addCartButton->SetOnClick(this, [this] { AddCart(); });
    purchaseButton->SetOnClick(this, [this] { OpenDetail(DeroverShopItemDetailLayer::ViewMode::Purchase).Forget(); });
    Counter().Init(*this);
}

// Passes the index to the observer, whose OnUpdateIndex looks up the good and calls Apply on this
// cell. The cell itself never sees the list of goods.
bool DeroverShopDisplayItemListCell::UpdateData(int index)
{
    if (observer)
        observer->OnUpdateIndex(*this, index);
    return true;
}

void DeroverShopDisplayItemListCell::Apply(DeroverShopDisplayItemRef shown)
{
    // The data may be empty. ShowListCell then gets a null name, and the rest of the cell is left
    // alone.
    model.SetData(std::move(shown));
    // Named by its product, so that each good's cell can be told from the others.
    Trellis::ShowListCell(GetNode(), model.HasData() ? &model.ItemData().productId : nullptr);
    if (!model.HasData())
        return;
    Refresh();
}

// Falls back to 0 without a cart or a good, so callers can subtract it without a test of their
// own.
int DeroverShopDisplayItemListCell::InCart() const
{
    return cartProxy && model.HasData() ? cartProxy->Cart().GetCartItemCount(model.ItemData().productId) : 0;
}

void DeroverShopDisplayItemListCell::Refresh()
{
    if (!model.HasData())
        return;
    // What the player has bought meanwhile may leave less room under the limit for the count chosen here.
    const DeroverShopDisplayItemRef& data = model.Data();
    // Lowers the chosen count to the room that is left and never raises it. With 5 purchasable, 3
    // in the cart and 4 chosen, the room is 2 and the count becomes 2. With 6 in the cart the room
    // would be -1, which max turns into 0.
    data->SetCount(std::min(data->purchaseCount, std::max(0, model.ItemData().PurchasableCount() - InCart())));
    DeroverShopPurchasableListCellBase::Refresh();
    UpdateAddCartButton();
}

// Depends on the chosen count, so each method here that changes the count calls it afterwards.
void DeroverShopDisplayItemListCell::UpdateAddCartButton()
{
    SetSwitchedOn(*addCartButton, model.CanAddCart(), OffTap::Refused, addCartDisableObject.Get());
}

void DeroverShopDisplayItemListCell::CountUp()
{
    if (!model.HasData())
        return;
    const DeroverShopDisplayItemRef& data = model.Data();
    // What already lies in the cart is passed to the test along with the count chosen here. A good
    // without a limit skips the test, and at the limit the player gets a balloon while the count
    // stays.
    if (model.HasLimit() && data->IsLimitWithCart(InCart())) {
        Counter().ShowBalloon(model.ItemData().GetBalloonText());
        return;
    }
    data->AddCount();
    UpdateCounterText();
    UpdateAddCartButton();
}

void DeroverShopDisplayItemListCell::CountDown()
{
    if (!model.HasData())
        return;
    model.Data()->SubCount();
    UpdateCounterText();
    UpdateAddCartButton();
}

// The count has to be read for the cart before ClearCount wipes it. The proxy is told after the
// cart has changed, and the counter and button are redrawn last, from the cleared count.
void DeroverShopDisplayItemListCell::AddCart()
{
    if (!cartProxy || !model.CanAddCart())
        return;
    cartProxy->Cart().AddCart(model.Data()->item, model.Count());
    cartProxy->UpdateCount(true);
    model.Data()->ClearCount();
    UpdateCounterText();
    UpdateAddCartButton();
}

void DeroverShopDisplayItemListCell::OnClickThumbnail(const std::string& /*itemId*/)
{
    OpenDetail(DeroverShopItemDetailLayer::ViewMode::Info).Forget();
}

Task<> DeroverShopDisplayItemListCell::OpenDetail(DeroverShopItemDetailLayer::ViewMode mode)
{
    if (!model.HasData())
        co_return;
    // Only the purchase page gets this cell as its close handler. A page opened from the thumbnail
    // therefore never reaches OnItemDetailClose and leaves the count alone.
    const bool purchase = mode == DeroverShopItemDetailLayer::ViewMode::Purchase;
    co_await DeroverShopItemDetailLayer::Open({.handlers = handlers,
                                               .closeHandler = purchase ? this : nullptr,
                                               .itemData = model.Data()->item,
                                               .purchaseCount = model.Count(),
                                               .cartProxy = cartProxy,
                                               .mode = mode});
}

void DeroverShopDisplayItemListCell::OnItemDetailClose(const DeroverShopItemData& closed, int count,
                                                       DeroverShopItemDetailLayer::CloseType type)
{
    using CloseType = DeroverShopItemDetailLayer::CloseType;
    // The cell may show another good by now: the count goes to the good that the page was about.
    if (!model.HasData() || model.ItemData().productId != closed.productId)
        return;
    // The count picked on the page replaces the cell's own, and AddCart then puts it in the cart
    // and clears it. After a purchase or a present the count is cleared without touching the cart.
    // Any other way of closing keeps what was chosen.
    if (type == CloseType::AddCart) {
        model.Data()->SetCount(count);
        AddCart();
    } else if (type == CloseType::Purchase || type == CloseType::Present) {
        model.Data()->ClearCount();
        UpdateCounterText();
        UpdateAddCartButton();
    }
}

// The goods grid

void DeroverShopDisplayItemListController::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

// The order matters: the item list has to exist before its size is read, and handlers, cartProxy
// and cellInstance have to be set before the list can call CreateCell, which uses all three.
void DeroverShopDisplayItemListController::Init(Weak<IGetDeroverShopHandlers> shop,
                                                const std::vector<DeroverShopItemRef>& goods,
                                                DeroverShopCartProxy& proxy)
{
    handlers = std::move(shop);
    cartProxy = &proxy;
    model.CreateItemList(goods);
    // One hidden copy wears the season's look, and every cell is cloned from it.
    cellTemplate->GetNode().SetActive(false);
    cellInstance = Instantiate(cellTemplate, Ref<Node>(&GetNode()));
    cellInstance->GetNode().SetActive(false);
    if (const Ref<IGetDeroverShopHandlers> shopHandlers = handlers)
        cellInstance->ApplySeasonal(shopHandlers->GetSeasonalCommands());
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    cells.clear();
    // A cell is as wide as the scroll window and as high as the template: a window 300 wide and a
    // template 80 high give 300 by 80.
    List().InitializeToClear(Trellis::LayoutGroup::Scroll::Vertical, window, static_cast<int>(ViewList().size()),
                             {window->Width(), cellTemplate->Rectangle().Height()},
                             {this, [this] { return CreateCell(); }});
    // Set last, so that a SelectCategory arriving before the list is ready is ignored.
    initialized = true;
}

// Every cell made is also kept in cells, which is how UpdateStock and Refresh reach them later.
Ref<UiComponent> DeroverShopDisplayItemListController::CreateCell()
{
    const Ref<DeroverShopDisplayItemListCell> cell = Instantiate(cellInstance, Ref<Node>(List().GetNode()));
    cell->GetNode().SetActive(true);
    cell->Init(*this, handlers, *cartProxy);
    cells.push_back(cell);
    return cell;
}

void DeroverShopDisplayItemListController::OnUpdateIndex(IDeroverShopDisplayListUpdateSubject& subject, int index)
{
    subject.Apply(model.At(index));
}

void DeroverShopDisplayItemListController::SelectCategory(DeroverShopItemCategory category)
{
    if (!initialized)
        return;
    // The model changes first, because the new length of the view list is what the list is updated
    // with. The scroll position is reset after that, so it applies to the new contents.
    model.SelectCategory(category);
    List().ForceUpdate(static_cast<int>(ViewList().size()));
    ScrollRect().SetVerticalNormalizedPosition(1);
}

void DeroverShopDisplayItemListController::UpdateStock()
{
    // Walks over a copy, so a cell created or dropped during the updates cannot invalidate the
    // loop.
    for (const Ref<DeroverShopDisplayItemListCell>& cell : std::vector(cells))
        if (cell)
            cell->UpdateStock();
}

void DeroverShopDisplayItemListController::Refresh()
{
    for (const Ref<DeroverShopDisplayItemListCell>& cell : std::vector(cells))
        if (cell)
            cell->Refresh();
}

// Searches the list as currently shown, so a good outside the selected category gives false and
// nothing moves. The caller then has to select a fitting category first.
bool DeroverShopDisplayItemListController::ScrollTo(const std::string& productId)
{
    const auto& viewList = ViewList();
    const auto found = std::ranges::find_if(
        viewList, [&](const DeroverShopDisplayItemRef& shown) { return shown->item->productId == productId; });
    if (found == viewList.end())
        return false;
    const Vec2 offset = List().OffsetShowing(static_cast<int>(found - viewList.begin()));
    // Keeps the offset inside the scrollable range, as goods near the end cannot be brought all
    // the way up. With a range of 500, an offset of 620 becomes 500.
    ScrollRect().SetOffset(glm::clamp(offset, Vec2(0), ScrollRect().Range()));
    return true;
}

DeroverShopLayer::DeroverShopLayer() = default;
DeroverShopLayer::~DeroverShopLayer() = default;

void DeroverShopLayer::Describe(Fields& fields)
{
    StreetShopLayerBase::Describe(fields);
    FIELDS(shopNameText, listController, uiController, tabController, bannerController);
    OPTIONAL_FIELDS(seasonalManager);
}

// The shop is taken by reference and used again after the first await, so the caller has to keep
// it alive until the task has finished.
Task<Ref<DeroverShopLayer>> DeroverShopLayer::Open(DeroverShopHandler& shop,
                                                   Weak<IGetDeroverShopIslandController> islandController)
{
    // Beneath the main screen for the whole visit: try-on mode only hides the main screen.
    const Ref<DeroverShopTryLayer> tryLayer = co_await DeroverShopTryLayer::Open(&shop, std::move(islandController));
    const Ref<DeroverShopLayer> layer =
        co_await shop.LayerHandler().AddLayerAsync<DeroverShopLayer>(LayerType::Back, SubLayerType::DeroverShopLayer);
    layer->Init(shop);
    layer->ApplyTryLayer(tryLayer);
    co_return layer;
}

void DeroverShopLayer::Init(DeroverShopHandler& shop)
{
    StreetShopLayerBase::Init(shop, seasonalManager.Get());
    handlers = &shop;
    const DeroverShopDetail& detail = shop.GetShopDetail();
    // The shop's name comes from the server, as its owner set it.
    shopNameText->SetText(OthersText(detail.Name()));
    bannerController->Init(Ref<ILayerHandler>(&shop.LayerHandler()), shop.GetSeasonalCommands(), detail.Banners());
    // The same cart proxy goes to the UI controller and to the goods list, so a cart change made
    // in a cell reaches both.
    uiController->Init(shop, CartProxy(), detail.GetTermText(), Weak<IDeroverShopSwitchTryMode>(this));
    // The tabs are given the list before the list's own Init has run. A category chosen in between
    // does nothing there, because the list is not yet marked as initialized.
    tabController->Init(detail.Items(), Weak<IDeroverShopSelectCategory>(listController));
    listController->Init(Weak<IGetDeroverShopHandlers>(&shop), detail.Items(), CartProxy());
}

Task<> DeroverShopLayer::OnOpen()
{
    // The goods run down to the screen's edge, under the bottom of the safe area.
    SafeAreaExpansionBottom(*RectTransform::Of(GetNode()));
    co_await StreetShopLayerBase::OnOpen();
}

// Goes through the tabs and not straight to the list, as the tabs hold the selection that
// SelectedCategory reports.
void DeroverShopLayer::SelectCategory(DeroverShopItemCategory category)
{
    tabController->SelectCategory(category);
}

DeroverShopItemCategory DeroverShopLayer::SelectedCategory() const
{
    return tabController->SelectedCategory();
}

// The base takes in the new stocks first, and the cells are updated after it without being given
// the map themselves.
void DeroverShopLayer::UpdateStock(const DeroverShopStockMap& stocks)
{
    StreetShopLayerBase::UpdateStock(stocks);
    listController->UpdateStock();
}

// Without new figures the cells are just refreshed, which also trims each chosen count to the room
// left beside the cart.
void DeroverShopLayer::UpdateStock()
{
    listController->Refresh();
}

} // namespace Verant::Pomlet
