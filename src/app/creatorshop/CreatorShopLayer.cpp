#include "app/creatorshop/CreatorShopLayer.h"

#include "app/board/BbsHandler.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatorshop/CreatorShopCartLayer.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopProfileLayer.h"
#include "app/creatorshop/CreatorShopViewRenderController.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/creatorshop/talk/CreatorShopTalkViewLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopLayer);

namespace {

/// What the pack's banner leaves for the shop scene, which opens on the packs and comes back here.
constexpr const char* PackSchemeParameter = "gppack";

} // namespace

void CreatorShopLayer::Describe(Fields& fields)
{
    StreetShopLayerBase::Describe(fields);
    FIELDS(renderController, balloon, packRecommendRoot, packBanner, packRecommendButton, tabBar, allTab, islandTab,
           homTab, pomletTab, listGradation, scroll, container, cellTemplate, packBonusView, emptyText, footerBg,
           profileButton, bbsButton, closeButton, talkButton, tryButton, cartButton);
}

Task<Ref<CreatorShopLayer>> CreatorShopLayer::Open(CreatorShopHandler& handler,
                                                   Weak<DeroverShopIslandController> islandController,
                                                   Ref<CreatorShopObjectLayouter> layouter)
{
    // Beneath the main screen for the whole visit: try-on mode only hides the main screen.
    const Ref<DeroverShopTryLayer> tryLayer = co_await DeroverShopTryLayer::Open(&handler, std::move(islandController));
    const Ref<CreatorShopLayer> layer = co_await handler.LayerHandler().AddLayerAsync<CreatorShopLayer>(
        LayerType::Back, SubLayerType::CreatorShopLayer);
    layer->Init(handler, std::move(layouter));
    // A first visit, or a frequent buyer whose souvenir waits, meets the creator before the shop.
    if (layer->ShouldTalkOnEntering())
        co_await layer->OpenTalkView(true);
    layer->ApplyTryLayer(tryLayer);
    co_return layer;
}

void CreatorShopLayer::Init(CreatorShopHandler& shop, Ref<CreatorShopObjectLayouter> stage)
{
    StreetShopLayerBase::Init(shop, nullptr);
    handler = &shop;
    layouter = std::move(stage);
    const CreatorShopDetail& detail = *shop.GetShopDetail();
    // The stage's object camera draws into the shop's picture once the layout has sized it.
    renderController->Init(layouter, false).Forget();
    balloon->Init(detail);
    footerBg->SetColor(detail.ColorSettings().Footer().Background);
    listGradation->SetSourceColor(detail.ColorSettings().Theme().GradationTop);
    listGradation->SetDestinationColor(detail.ColorSettings().Theme().GradationBottom);
    if (!detail.IsDiscount()) {
        packBanner->SetTextureAsync(detail.GpPackBanner());
        packRecommendButton->SetOnClick(this, [this] { OnClickRecommend(); });
    }
    profileButton->SetOnClick(this, [this] { OnClickProfile(); });
    bbsButton->SetOnClick(this, [this] { OnClickBbs(); });
    closeButton->SetOnClick(this, [this] { Leave(); });
    tryButton->SetOnClick(this, [this] { SwitchTryMode(true); });
    InitList();
    InitTabs();
    ApplyVipView();
    if (CreatorShopVipStatusUpdater* updater = shop.GetUpdater())
        updater->RegisterTarget(*this);
    talkButton->SetOnClick(this, [this] { StartTalk(); });
    cartButton->Init(shop, CartProxy());
}

void CreatorShopLayer::InitList()
{
    const Ref<CreatorShopHandler> shop = handler;
    cellTemplate->GetNode().SetActive(false);
    MasterHandler& master = shop->Master();
    for (const DeroverShopItemRef& item : shop->GetShopDetail()->Items()) {
        const Ref<Node> node = Instantiate(Ref<Node>(cellTemplate->GetNode()), container);
        const Ref<CreatorShopDisplayItemListCell> cell = node->Get<CreatorShopDisplayItemListCell>();
        cell->Init({this, [this](const DeroverShopItemData& good) { OpenItemDetail(good); }});
        const auto row = master.Item().GetOrDefault(item->itemId);
        cell->Apply(item, row ? row->name() : item->itemId, *shop->GetShopDetail());
        cells.push_back(cell);
    }
    emptyText->GetNode().SetActive(cells.empty());
}

void CreatorShopLayer::InitTabs()
{
    const Ref<CreatorShopHandler> shop = handler;
    const auto& colors = shop->GetShopDetail()->ColorSettings().Tab();
    tabs = {{DeroverShopItemCategory::All, allTab},
            {DeroverShopItemCategory::Island, islandTab},
            {DeroverShopItemCategory::Diz, homTab},
            {DeroverShopItemCategory::Pomlet, pomletTab}};
    const auto holds = [&](DeroverShopItemCategory each) {
        return std::ranges::any_of(shop->GetShopDetail()->Items(),
                                   [&](const DeroverShopItemRef& item) { return IsInCategory(*item, each); });
    };
    const int kinds = holds(DeroverShopItemCategory::Island) + holds(DeroverShopItemCategory::Diz) +
                      holds(DeroverShopItemCategory::Pomlet);
    // Goods of a single kind need no tabs.
    tabBar->SetActive(kinds >= 2);
    for (const Tab& tab : tabs) {
        if (const Ref<CreatorShopTabColorModifier> modifier = tab.toggle->GetNode().Get<CreatorShopTabColorModifier>())
            modifier->SetTabColor(colors.ActiveBackground, colors.InactiveBackground);
        const DeroverShopItemCategory each = tab.category;
        // The group turns the old tab off first; only the one turned on chooses.
        tab.toggle->OnValueChanged(this, [this, each](bool on) {
            if (on)
                SelectCategory(each);
        });
    }
    SelectCategory(DeroverShopItemCategory::All);
}

void CreatorShopLayer::SelectCategory(DeroverShopItemCategory selected)
{
    category = selected;
    for (const Tab& tab : tabs)
        tab.toggle->SetIsOnWithoutNotify(tab.category == category);
    RefreshCells();
    scroll->ScrollToTop();
    if (!tabBar->IsActiveSelf())
        return;
    const Ref<CreatorShopHandler> shop = handler;
    const auto& colors = shop->GetShopDetail()->ColorSettings().Tab();
    for (const Tab& tab : tabs)
        if (const Ref<CreatorShopTabColorModifier> modifier = tab.toggle->GetNode().Get<CreatorShopTabColorModifier>())
            modifier->SetTextColor(tab.category == category ? colors.ActiveText : colors.InactiveText);
}

void CreatorShopLayer::RefreshCells()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        return;
    const auto& items = shop->GetShopDetail()->Items();
    for (std::size_t index = 0; index < cells.size() && index < items.size(); ++index) {
        const bool shown = IsInCategory(*items[index], category);
        cells[index]->GetNode().SetActive(shown);
        if (shown)
            cells[index]->UpdateVipStatus(*shop->GetShopDetail());
    }
}

void CreatorShopLayer::ApplyVipView()
{
    const Ref<CreatorShopHandler> shop = handler;
    const CreatorShopVipInfo& vip = *shop->GetShopDetail()->VipInfo();
    packRecommendRoot->SetActive(!vip.IsVip());
    balloon->SetPositionFor(vip.IsVip());
    if (vip.IsVip()) {
        packBonusView->SetText(vip.ProductDiscount());
        packBonusView->Show();
    } else {
        packBonusView->Hide();
    }
}

void CreatorShopLayer::OnUpdateVipStatus(const CreatorShopVipInfo& /*info*/)
{
    RefreshCells();
    ApplyVipView();
}

void CreatorShopLayer::OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation)
{
    balloon->UpdateSituation(situation);
}

void CreatorShopLayer::OpenItemDetail(const DeroverShopItemData& item)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        if (DeroverShopItemRef good = shop->CreatorDetail().FindItem(item.productId))
            CreatorShopItemDetailLayer::Open(*shop, std::move(good)).Forget();
}

bool CreatorShopLayer::ShouldTalkOnEntering() const
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        return false;
    const CreatorShopDetail& detail = *shop->GetShopDetail();
    return detail.IsFirstVisit() || detail.VipInfo()->HasUnreceivedNovelty();
}

void CreatorShopLayer::StartTalk()
{
    OpenTalkView(false).Forget();
}

Task<> CreatorShopLayer::OpenTalkView(bool isEnterShop)
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        co_return;
    const Ref<CreatorShopTalkViewLayer> talk = co_await CreatorShopTalkViewLayer::Open(*shop, layouter, isEnterShop);
    // A shop without a talk that can be read opens all the same.
    if (talk)
        talk->StartTalk(shop->GetShopDetail()->IsFirstVisit());
}

void CreatorShopLayer::OnClickRecommend()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        return;
    shop->TemporaryData().Add(TemporaryKey::SchemeParameter, std::string(PackSchemeParameter));
    shop->SceneHandler().LoadScene(SceneType::Shop, {{"creatorshop", true}});
}

void CreatorShopLayer::OnClickProfile()
{
    if (const Ref<CreatorShopHandler> shop = handler)
        CreatorShopProfileLayer::Open(*shop).Forget();
}

void CreatorShopLayer::OnClickBbs()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || shop->GetShopDetail()->BbsThreadId().empty())
        return;
    if (const Ref<BbsHandler> board = shop->GetBbsHandler())
        board->OpenThread(shop->GetShopDetail()->BbsThreadId(), nullptr, false, false).Forget();
}

Task<> CreatorShopLayer::OnOpen()
{
    SafeAreaExpansion(*renderController->Image(), ExpansionDirection::Top);
    SafeAreaExpansion(*footerBg, ExpansionDirection::Bottom);
    SafeAreaExpansion(*listGradation, ExpansionDirection::Bottom);
    co_await StreetShopLayerBase::OnOpen();
}

} // namespace Verant::Pomlet
