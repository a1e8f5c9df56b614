/*
 * Drives a screen that lists gacha themes and passes a tapped one on, and a second, plainer framed
 * screen. The list screen keeps its full set in releaseItems; if the list type has filter
 * settings, a coroutine opens a sort bar, and the layout is then given what the model sorts and
 * filters from that set. The bar is a layer of its own, so raising, hiding and closing the list
 * must be passed on to it by hand.
 */
#include "app/shop/list/ShopGachaSelectLayer.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/shop/list/ShopGachaListSortLayer.h"
#include "app/shopmodel/ShopDates.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopGachaSelectLayer);
REGISTER_COMPONENT(ShopGachaListLayer);

using namespace ShopGachaListSetting;

namespace {

/// The top of the list area below the title, without a bar or a notice.
constexpr float ListTop = -150;

} // namespace

void ShopGachaSelectLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(titleText, titleRectTransform, closeButton, shopReleaseItemLayout, bgRectTransform, content, line,
           noItemImage, operationEventAttentionText);
}

void ShopGachaSelectLayer::Setup(std::vector<PomletShopReleaseData> items, IShopReleaseItemSelecter& scene,
                                 GachaListType listType, IGetShopSceneHandlers& sceneHandlers)
{
    releaseItems = std::move(items);
    type = listType;
    selecter = &scene;
    handlers = &sceneHandlers;
    // The plain inset goes in first, because the sort bar and the revival notice each replace it
    // with their own value.
    SetTopInset(ListTop);
    // The layout receives a copy; releaseItems stays whole as the source for later filtering.
    shopReleaseItemLayout->Setup(releaseItems, *this, type);
    closeButton->OnClick(this, [this] { OnClickCloseButton(); });
    SetupFilterUI().Forget();
    SetupOperationRevival();
    titleText->SetText(TitleDictionary(type));
    SafeAreaExpansion(*bgRectTransform);
    noItemImage->SetActive(false);
}

Task<> ShopGachaSelectLayer::SetupFilterUI()
{
    if (!FilterSettings(type)) {
        line->SetActive(true);
        co_return;
    }
    // The model exists only for list types with filter settings, and other methods test it for
    // that. It is made before the wait, so themes that arrive through UpdateReleaseItem while the
    // bar opens are already sorted and filtered.
    model.emplace();
    proxy = Make<ShopSortProxy>(Weak<ShopGachaSelectLayer>(this));
    const auto param = Make<ShopGachaSortParam>(model->GetSortValueObject());
    const Ref<ShopGachaListSortLayer> bar = co_await ShopGachaListSortLayer::OpenLayer(*handlers);
    // The list may have closed while its bar opened.
    if (IsDestroyed() || HasBegunClosing()) {
        // gachaListSortButton is still unset here, so neither close path could reach this bar.
        bar->CloseLayer();
        co_return;
    }
    gachaListSortButton = bar;
    bar->Setup(param, *handlers, proxy);
    SetTopInset(GACHALIST_POS_Y);
    ChangeItems(true);
    Vec2 titleEdge = titleRectTransform->OffsetMax();
    titleEdge.x = GACHALIST_TITLE_WIDTH;
    titleRectTransform->SetOffsetMax(titleEdge);
    line->SetActive(false);
}

// Moves only the top edge of the content; x is read back unchanged. ListTop, -150, puts that edge
// 150 units below its anchor.
void ShopGachaSelectLayer::SetTopInset(float inset)
{
    Vec2 top = content->OffsetMax();
    top.y = inset;
    content->SetOffsetMax(top);
}

// One theme with an operation revival date is enough for the notice, but only in the ticket list.
void ShopGachaSelectLayer::SetupOperationRevival()
{
    const bool any = std::ranges::any_of(
        releaseItems, [](const PomletShopReleaseData& theme) { return IsShopDateSet(theme.OperationRevivalEndDate); });
    if (any && type == GachaListType::USE_TICKET_LIST) {
        operationEventAttentionText->SetActive(true);
        SetTopInset(GACHALIST_ATTENTION_POS_Y);
    }
}

// Starts from releaseItems each time, not from what is on show, so themes hidden by an earlier
// filter return when it is loosened.
void ShopGachaSelectLayer::ChangeItems(bool goScrollTop)
{
    if (!model)
        return;
    std::vector<PomletShopReleaseData> shown = model->SortAndFilter(releaseItems);
    noItemImage->SetActive(shown.empty());
    shopReleaseItemLayout->UpdateSource(std::move(shown), true, goScrollTop);
}

// Uses UpdateList, which does not scroll to the top as ChangeItems(true) does. The set is stored
// first, so a later filter change works on the new themes.
void ShopGachaSelectLayer::UpdateReleaseItem(std::vector<PomletShopReleaseData> items)
{
    releaseItems = std::move(items);
    if (model) {
        std::vector<PomletShopReleaseData> shown = model->SortAndFilter(releaseItems);
        noItemImage->SetActive(shown.empty());
        shopReleaseItemLayout->UpdateList(std::move(shown));
    } else {
        shopReleaseItemLayout->UpdateList(releaseItems);
    }
}

// The model must take the new settings before ChangeItems reads them. The bar may still be
// opening, hence its own check.
void ShopGachaSelectLayer::ChangeFilter(const Ref<ShopGachaSortParam>& param)
{
    if (!model)
        return;
    model->SetParam(*param);
    if (gachaListSortButton)
        gachaListSortButton->UpdateParam(param);
    ChangeItems(true);
}

void ShopGachaSelectLayer::MoveFront()
{
    AbstractSubLayer::MoveFront();
    if (gachaListSortButton)
        gachaListSortButton->MoveFront();
}

void ShopGachaSelectLayer::SetActive(bool active)
{
    GetNode().SetActive(active);
    if (gachaListSortButton)
        gachaListSortButton->GetNode().SetActive(active);
}

void ShopGachaSelectLayer::GachaListClose()
{
    Close();
    if (gachaListSortButton)
        gachaListSortButton->CloseLayer();
}

// The scene gets the theme's link, not the theme itself; a set RepubEndDate is what marks it as a
// revival.
void ShopGachaSelectLayer::OnSelect(const PomletShopReleaseData& data)
{
    if (selecter)
        selecter->OnSelectGachaItemEvent(data.Link, type, IsShopDateSet(data.RepubEndDate));
}

void ShopGachaSelectLayer::OnClickCloseButton()
{
    if (gachaListSortButton)
        gachaListSortButton->CloseLayer();
    Close();
}

void ShopGachaSelectLayer::OnBack(BackReason)
{
    OnClickCloseButton();
}

void ShopGachaListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, gray, header, footer, closeButton);
}

Task<> ShopGachaListLayer::OnOpen()
{
    SafeAreaExpansionTop(*header);
    SafeAreaExpansion(*bg);
    SafeAreaExpansion(*gray);
    SafeAreaExpansionBottom(*footer);
    // Bound before the base opening is awaited, so the handler is in place while the layer opens.
    closeButton->OnClick(this, [this] { CloseByTap(); });
    co_await AbstractSubLayer::OnOpen();
}

void ShopGachaListLayer::Setup(Callback<> onClose, UserPrefs& localData)
{
    onTapClose = std::move(onClose);
    MoveFront();
    // Written on each Setup, so a saved sort, category filter or search text does not carry over
    // past it.
    localData.SetValue(LocalSaveKey::GachaSortType, std::string("PERIOD_ASC"));
    localData.SetBool(LocalSaveKey::IslandFilter, false);
    localData.SetBool(LocalSaveKey::HomFilter, false);
    localData.SetBool(LocalSaveKey::PomletFilter, false);
    localData.SetValue(LocalSaveKey::SearchTitle, std::string());
}

// The callback runs before Close; the button and OnBack share this order.
void ShopGachaListLayer::CloseByTap()
{
    onTapClose();
    Close();
}

void ShopGachaListLayer::OnBack(BackReason)
{
    CloseByTap();
}

} // namespace Verant::Pomlet
