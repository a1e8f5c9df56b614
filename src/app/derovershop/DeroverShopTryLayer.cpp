/*
 * Joins the tabs, the item list, the button rows and the stage of the try-on screen. The proxy
 * stands between them: a tab or a tapped item reports a kind of item, and the proxy shows the
 * matching row, turns the stage to it, scrolls the list and sets the tab. The layer owns the
 * proxy, while the parts and the proxy hold each other weakly. Init has to come first, then
 * SetModeSwitch, which starts the controls that slide away; SetItemCategories picks the first tab
 * and UpdateList fills the list.
 */
#include "app/derovershop/DeroverShopTryLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopIslandController.h"
#include "app/derovershop/DeroverShopItemListLayer.h"
#include "app/derovershop/DeroverShopTryButtons.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/derovershop/IGetDeroverShopIslandController.h"
#include "app/derovershop/StreetShopDetail.h"
#include "app/dressup/DressupHom.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/preview/ShopTrying.h"
#include "app/shop/theme/ShopItemListLayout.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopTryTabController);
REGISTER_COMPONENT(DeroverShopTryListController);
REGISTER_COMPONENT(DeroverShopTryUIAnimationController);
REGISTER_COMPONENT(DeroverShopTryUIController);
REGISTER_COMPONENT(DeroverShopTryLayer);

namespace {

using ItemCategory = ::item_enum::ItemCategory;

/// The refusals of the stage are the dressing scene's own words, looked up there.
constexpr std::string_view MessageSource = "DressupHom";

/// The entries of one kind, in the list's order.
DisplayParamList OfCategory(const DisplayParamList& items, ItemCategory category)
{
    // An entry belongs to the kind of its first item, and empty entries are dropped. The entries
    // are copied, so the caller's list stays as it was.
    DisplayParamList entries;
    for (const std::vector<DisplayParam>& entry : items)
        if (!entry.empty() && entry.front().category == category)
            entries.push_back(entry);
    return entries;
}

} // namespace

// The proxy

void DeroverShopTryProxy::OnUpdateCategory(ItemCategory category)
{
    // Stored first, because UpdateList of the layer reads it later to find the section to scroll
    // to.
    current = category;
    UpdateVisibleStatus(category);
    if (const Ref<DeroverShopIslandController> island = parts.islandController.Lock())
        island->Focus(category);
    // True when the player chose a tab and false when the change began with an item in the list.
    // In the second case a scroll would pull the list away from under the player's finger.
    if (isAutoScroll)
        if (const Ref<DeroverShopTryListController> list = parts.list.Lock())
            list->UpdateScroll(category);
    // Brings the tab in line when the change did not come from it. This does not go round in
    // circles: a tab that is on already is left alone, and so reports nothing further.
    UpdateCategory(category);
}

void DeroverShopTryProxy::UpdateCategory(ItemCategory category)
{
    // Turning a tab on reports back into OnUpdateCategory while this call is still running. The
    // flag is down for that time, so a tap on a creature accessory while the island tab is on
    // changes row, stage and tab but leaves the list in place.
    isAutoScroll = false;
    if (const Ref<DeroverShopTryTabController> tabs = parts.tabs.Lock())
        tabs->UpdateCategory(category);
    isAutoScroll = true;
}

void DeroverShopTryProxy::UpdateVisibleStatus(ItemCategory category)
{
    const Ref<DeroverShopTryIslandButtonController> island = parts.islandButtons.Lock();
    const Ref<DeroverShopTryHomButtonController> hom = parts.homButtons.Lock();
    const Ref<DeroverShopTryPomletButtonController> pomlet = parts.pomletButtons.Lock();
    // Shows a row for its own kind and hides it for the others, and tells whether it is shown. A
    // missing row counts as not shown; that is the case for the creature's row when the island has
    // no creature. The row is made active before its Refresh, which sets the figures on the stage.
    const auto show = [category](const auto& row, ItemCategory shownFor) {
        if (!row)
            return false;
        const bool shown = category == shownFor;
        row->GetNode().SetActive(shown);
        if (shown)
            row->Refresh();
        return shown;
    };
    show(island, ::item_enum::island);
    const bool homShown = show(hom, ::item_enum::fashion);
    const bool pomletShown = show(pomlet, ::item_enum::pomlet_fashion);
    const bool figure = homShown || pomletShown;
    // The colours are for the figures alone; each time they come or go, the cycle starts again.
    if (const Ref<DeroverShopTryBgColorController> bgColor = parts.bgColor.Lock();
        bgColor && bgColor->GetNode().IsActiveSelf() != figure) {
        // Reached only when the visibility changes. Going from fashion to pomlet_fashion leaves
        // the figure shown both times, so the chosen colour is kept; going by way of the island
        // starts the cycle again.
        bgColor->GetNode().SetActive(figure);
        bgColor->Refresh();
    }
}

void DeroverShopTryProxy::OnUndoOrReset()
{
    // The marks are asked for again through IsEquipped, so they follow what the stage wears and
    // not what was tapped last.
    if (const Ref<DeroverShopTryListController> list = parts.list.Lock())
        list->UpdateSelectStatus();
}

// The tabs

void DeroverShopTryTabController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(islandToggle, homToggle, pomletToggle);
}

void DeroverShopTryTabController::Init(Weak<DeroverShopTryProxy> tryProxy)
{
    proxy = std::move(tryProxy);
    const auto bind = [this](const Ref<PomletToggle>& toggle, ItemCategory category) {
        // A tab that goes off is ignored: the tab that comes on reports the new kind, and acting
        // on both would switch the screen twice.
        toggle->OnValueChanged(this, [this, category](bool on) {
            if (!on)
                return;
            if (const Ref<DeroverShopTryProxy> parts = proxy.Lock())
                parts->OnUpdateCategory(category);
        });
    };
    bind(islandToggle, ::item_enum::island);
    bind(homToggle, ::item_enum::fashion);
    bind(pomletToggle, ::item_enum::pomlet_fashion);
}

void DeroverShopTryTabController::SetItemCategories(const std::set<ItemCategory>& categories, bool hasPomlet)
{
    const bool island = categories.contains(::item_enum::island);
    const bool hom = categories.contains(::item_enum::fashion);
    // The creature's tab needs both goods to try and a creature to wear them, while the other two
    // depend on the goods alone.
    const bool pomlet = categories.contains(::item_enum::pomlet_fashion) && hasPomlet;
    islandToggle->GetNode().SetActive(island);
    homToggle->GetNode().SetActive(hom);
    pomletToggle->GetNode().SetActive(pomlet);
    // The order of preference is island, avatar, creature. For a shop with fashion and
    // pomlet_fashion the island's tab is hidden and fashion comes first.
    const ItemCategory first = island ? ::item_enum::island : hom ? ::item_enum::fashion : ::item_enum::pomlet_fashion;
    const Ref<PomletToggle>& toggle = first == ::item_enum::island    ? islandToggle
                                      : first == ::item_enum::fashion ? homToggle
                                                                      : pomletToggle;
    // The first kind is shown even when its tab was on already and so says nothing.
    toggle->SetIsOnWithoutNotify(true);
    // Called by hand because the toggle was set silently. It shows the row, turns the stage and
    // scrolls the list as a tap on the tab would.
    if (const Ref<DeroverShopTryProxy> parts = proxy.Lock())
        parts->OnUpdateCategory(first);
}

void DeroverShopTryTabController::UpdateCategory(ItemCategory category)
{
    // Points at the toggle of the kind, or is null for a kind without a tab, in which case the
    // tabs stay as they are.
    const Ref<PomletToggle>* toggle = category == ::item_enum::island           ? &islandToggle
                                      : category == ::item_enum::fashion        ? &homToggle
                                      : category == ::item_enum::pomlet_fashion ? &pomletToggle
                                                                                : nullptr;
    // A hidden tab stays off: without a creature there is nothing to try its accessories on.
    if (toggle && (*toggle)->GetNode().IsActiveSelf() && !(*toggle)->IsOn())
        (*toggle)->SetIsOn(true);
}

// The list

void DeroverShopTryListController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemList, scrollRect, container, itemName, collectionCount);
}

void DeroverShopTryListController::Init(Weak<ILayerHandler> layers, MasterHandler& master,
                                        Weak<DeroverShopIslandController> island, Weak<DeroverShopTryProxy> tryProxy)
{
    layerHandler = std::move(layers);
    masterHandler = &master;
    islandController = std::move(island);
    proxy = std::move(tryProxy);
    // Stands in the name field until an item is tapped.
    itemName->SetText(Localize("アイテム名が入ります"));
}

void DeroverShopTryListController::UpdateList(const DisplayParamList& items)
{
    // Setup hands the list its two callbacks: one takes taps, the other answers whether an item is
    // worn and so should be marked.
    itemList->Setup(BottomPaddingOffset,
                    {this, [this](int index, const std::string& itemId) { OnSelectItem(index, itemId); }},
                    {this, [this](int index, const std::string& itemId) { return IsEquipped(index, itemId); }});
    itemList->SetPot(OfCategory(items, ::item_enum::island), Localize(IslandItemTitle));
    itemList->SetFashion(OfCategory(items, ::item_enum::fashion), Localize(HomItemTitle));
    itemList->SetPomlet(OfCategory(items, ::item_enum::pomlet_fashion), Localize(PomletItemTitle));
    itemList->SetTryMode(true);
    // Comes after the sections are set, because the count is read from the list itself.
    UpdateCollectionCount();
}

void DeroverShopTryListController::UpdateCollectionCount()
{
    const CollectStatus status = itemList->GetCollectStatus();
    // With 3 of 10 kinds owned the text reads GET 3種類/全10種類.
    collectionCount->SetText(Localize("GET {0}種類/全{1}種類", status.owned, status.total));
}

void DeroverShopTryListController::UpdateScroll(ItemCategory category)
{
    // Stays at zero for a kind that has no section, and the scroll position is then worked out for
    // that offset.
    Vec2 section{0};
    if (category == ::item_enum::fashion)
        section = itemList->FashionPosition();
    else if (category == ::item_enum::pomlet_fashion)
        section = itemList->PomletPosition();
    else if (category == ::item_enum::island)
        section = itemList->PotPosition();
    RectTransform& viewport = scrollRect->Rectangle();
    // The section's offset alone is not enough: how far the list can scroll depends on its full
    // height and on the height of the visible window, so both go into the sum.
    scrollRect->SetVerticalNormalizedPosition(
        ShopItemListLayout::SectionScrollPosition(section.y, container->Height(), viewport.Height()));
}

void DeroverShopTryListController::UpdateSelectStatus()
{
    itemList->UpdateSelect();
}

bool DeroverShopTryListController::IsEquipped(int index, const std::string& itemId) const
{
    // An item the master data does not know, or a stage that has gone, counts as not worn, so the
    // list shows no mark for it.
    const Ref<const ::master::ClientItemMst> item = masterHandler->Item().GetOrDefault(itemId);
    if (!item)
        return false;
    const Ref<DeroverShopIslandController> island = islandController.Lock();
    return island && island->GetShopTrying()->IsItemEquipped(index, item.Get());
}

void DeroverShopTryListController::OnSelectItem(int index, const std::string& itemId)
{
    Ref<const ::master::ClientItemMst> item = masterHandler->Item().GetOrDefault(itemId);
    if (!item)
        return;
    // A good of another kind switches the tab, and leaves the list where the player is.
    if (const Ref<DeroverShopTryProxy> parts = proxy.Lock())
        parts->UpdateCategory(item->category());
    UpdateEquip(index, std::move(item)).Forget();
}

// Takes the item as an owning reference by value, because the task outlives the call that started
// it. The result of the try comes back as text: empty for success, otherwise the path of a message
// for the player.
Task<> DeroverShopTryListController::UpdateEquip(int index, Ref<const ::master::ClientItemMst> item)
{
    const Ref<DeroverShopIslandController> island = islandController.Lock();
    if (!island)
        co_return;
    // An outfit is one step to undo, whatever the avatar makes of the item.
    if (item->category() == ::item_enum::fashion)
        if (DressupHom* hom = island->HomController()->GetHom())
            hom->PushHistory();
    // Shown before the wait, so the name answers the tap at once and also stands there when the
    // item is then refused.
    itemName->SetText(item->name());
    const std::string message = co_await island->GetShopTrying()->ItemEquipAsync(index, item, true);
    if (message.empty()) {
        // Marks change only after success; a refused item is reported by a toast and the list is
        // left as it was.
        UpdateSelectStatus();
        co_return;
    }
    if (const Ref<ILayerHandler> layers = layerHandler.Lock())
        layers->AddToast(LocalizeManager::Instance().GetFromPath(message, MessageSource));
}

// The controls that slide away

void DeroverShopTryUIAnimationController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(topHideObject, bottom, hideButton);
    fields.Add("duration", duration, Fields::Need::Optional);
    fields.Add("offset", offset, Fields::Need::Optional);
}

void DeroverShopTryUIAnimationController::Play(bool isHide)
{
    // Running slides are brought to their end first, because the new targets are reckoned from the
    // present position. Starting halfway would leave the controls short of their place or beyond
    // it.
    Tweens::Complete(bottom->GetNode());
    Tweens::Complete(hideButton->GetNode());
    const float height = bottom->Height();
    const float direction = isHide ? -1 : 1;
    const Ease ease = isHide ? Ease::InSine : Ease::OutSine;
    topHideObject->SetActive(!isHide);
    // The move is relative. With a height of 300 and an offset of 40, hiding takes the bottom down
    // by 300 and the button by 260, so the button stays 40 higher than a full slide would leave
    // it; showing adds the same amounts again. Two hides in a row would therefore go twice as far,
    // which SetVisibleUI prevents.
    Tweens::SlideY(bottom->GetNode(), bottom->AnchoredPosition().y + direction * height, duration, ease).BoundTo(this);
    Tweens::SlideY(hideButton->GetNode(), hideButton->AnchoredPosition().y + direction * (height - offset), duration,
                   ease)
        .BoundTo(this);
    // The button turns upside down at once, without a slide, so its picture points the other way
    // while the controls are away.
    hideButton->GetNode().SetLocalEuler(Vec3(0, 0, isHide ? 180 : 0));
}

void DeroverShopTryUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(closeButton, listButton, hideButton, animationController, bottom);
}

void DeroverShopTryUIController::OnCreate()
{
    UiComponent::OnCreate();
    // The stage learns where the controls' top edge stands whenever their size changes.
    footerWatch = Streams::EveryFrame()
                      .Select([this](Unit) { return bottom->Size(); })
                      .DistinctUntilChanged()
                      .Subscribe(this, [this](Vec2) {
                          const Rect area = bottom->LocalRect();
                          // The top edge is the rectangle's lower edge plus its height, turned
                          // from local into world space. For y -100 and height 300 the local top
                          // is 200.
                          footerHeight.SetValue(bottom->GetNode().LocalToWorld(Vec3(0, area.y + area.height, 0)).y);
                      });
}

void DeroverShopTryUIController::Init(Weak<IGetDeroverShopHandlers> shop, Weak<DeroverShopIslandController> island,
                                      Weak<IDeroverShopSwitchTryMode> modeSwitch)
{
    handlers = std::move(shop);
    islandController = std::move(island);
    switchTryMode = std::move(modeSwitch);
    closeButton->SetOnClick(this, [this] { OnClose(); });
    listButton->SetOnClick(this, [this] { DeroverShopItemListLayer::Open(handlers).Forget(); });
    // isHide is read at the tap and serves as the wish to show: hidden controls come back and
    // shown ones go.
    hideButton->SetOnClick(this, [this] { SetVisibleUI(isHide); });
    ApplyFooterHeight();
}

// Gives the stage one of two heights, depending on whether the controls are away. It has to be
// called again after isHide changes.
void DeroverShopTryUIController::ApplyFooterHeight()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        island->PotItemHolder()->SetFooterHeight(isHide ? hiddenFooterHeight : footerHeight);
}

void DeroverShopTryUIController::SetVisibleUI(bool isShow)
{
    // A request for the state that holds already is dropped; otherwise Play would slide the
    // controls by their height once more.
    if (isShow == !isHide)
        return;
    // Set before the calls below, since ApplyFooterHeight reads it to choose the height.
    isHide = !isShow;
    animationController->Play(isHide);
    ApplyFooterHeight();
    // The avatar is placed after the stage has its new footer height, not before.
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        island->HomController()->UpdatePosition(::gacha_enum::ISLAND, false);
    // Not waited for: getting the header may take time, and the controls slide meanwhile.
    UpdateHeader(isShow).Forget();
}

Task<> DeroverShopTryUIController::UpdateHeader(bool isShow)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    if (!shop)
        co_return;
    const Ref<GlobalHeader> header = co_await shop->LayerHandler().GetContentsHeaderAsync();
    header->ShowHeader(isShow, true);
    // Hiding ends here. The currency tab and the button are put in place only when the header
    // comes back.
    if (!isShow)
        co_return;
    header->SetCurrencyTabPositionUp();
    header->ZevozuzTab().ShowButton(true);
}

void DeroverShopTryUIController::OnClose()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock()) {
        // The stage is quieted and the music switched with true, the counterpart of the false in
        // ShowTry, before the shop leaves the try-on mode.
        island->PotItemHolder()->StopAllAnimation();
        island->PlayBgm(true);
    }
    if (const Ref<IDeroverShopSwitchTryMode> mode = switchTryMode.Lock())
        mode->SwitchTryMode(false);
}

// The screen

DeroverShopTryLayer::DeroverShopTryLayer() = default;
DeroverShopTryLayer::~DeroverShopTryLayer() = default;

void DeroverShopTryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(islandButtonController, homButtonController, pomletButtonController, bgColorController, tabController,
           listController, uiController);
    OPTIONAL_FIELDS(seasonalManager);
}

// Adds the layer and initialises it before handing it back, so the caller receives one whose rows
// are bound but still hidden. Both handles must be alive: the shop when the call starts, and the
// source of the stage until the layer has been added.
Task<Ref<DeroverShopTryLayer>> DeroverShopTryLayer::Open(Weak<IGetDeroverShopHandlers> handlers,
                                                         Weak<IGetDeroverShopIslandController> islandController)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers.Lock();
    const Ref<DeroverShopTryLayer> layer = co_await shop->LayerHandler().AddLayerAsync<DeroverShopTryLayer>(
        LayerType::Back, SubLayerType::DeroverShopTryLayer);
    layer->Init(std::move(handlers),
                Weak<DeroverShopIslandController>(&islandController.Lock()->GetIslandController()));
    co_return layer;
}

void DeroverShopTryLayer::Init(Weak<IGetDeroverShopHandlers> shop, Weak<DeroverShopIslandController> island)
{
    handlers = std::move(shop);
    islandController = std::move(island);
    const Ref<IGetDeroverShopHandlers> handler = handlers.Lock();
    // The shop's season dresses this screen as it dresses the main one.
    handler->ApplySeasonal(seasonalManager.Get());
    // Without a creature on the island there is nothing to try creature accessories on: no tab, no row.
    hasPomlet = !handler->UserModel().Account().IslandPomletPropertyList().empty();
    // Made before the rows, the list and the tabs are initialised, since they receive it. Its
    // parts are held weakly, so it does not keep the components alive.
    proxy = Make<DeroverShopTryProxy>(
        DeroverShopTryProxy::Parts{.islandButtons = islandButtonController,
                                   .homButtons = homButtonController,
                                   .pomletButtons = hasPomlet ? pomletButtonController : nullptr,
                                   .bgColor = bgColorController,
                                   .tabs = tabController,
                                   .list = listController,
                                   .islandController = islandController});
    bgColorController->Init(islandController);
    islandButtonController->Init(islandController, proxy, hasPomlet);
    homButtonController->Init(islandController, proxy);
    // Runs even without a creature. The row then has an empty uid and stays hidden, because the
    // proxy was given no such row to show.
    pomletButtonController->Init(handler->UserModel(), islandController, proxy);
    listController->Init(Weak<ILayerHandler>(&handler->LayerHandler()), handler->Master(), islandController, proxy);
    tabController->Init(proxy);
    // Nothing shows before the shop says what it sells.
    islandButtonController->GetNode().SetActive(false);
    // Hiding comes after the Init calls. The proxy turns a row on once SetItemCategories has named
    // the first kind.
    homButtonController->GetNode().SetActive(false);
    pomletButtonController->GetNode().SetActive(false);
    bgColorController->GetNode().SetActive(false);
}

void DeroverShopTryLayer::SetModeSwitch(Weak<IDeroverShopSwitchTryMode> switchTryMode)
{
    // The sliding controls get their handles here and not in Init, because the mode switch comes
    // separately. The two members copied here are set by Init, which must have run.
    uiController->Init(handlers, islandController, std::move(switchTryMode));
}

void DeroverShopTryLayer::SetItemCategories(const std::set<ItemCategory>& categories)
{
    // hasPomlet was settled in Init and is not looked up again, so the tab and the proxy's row
    // agree with each other.
    tabController->SetItemCategories(categories, hasPomlet);
}

void DeroverShopTryLayer::UpdateList(const DisplayParamList& items)
{
    listController->UpdateList(items);
    // A list built anew after a purchase opens where the tab stands, not at its top.
    if (const auto category = proxy ? proxy->CurrentCategory() : std::nullopt)
        listController->UpdateScroll(*category);
}

void DeroverShopTryLayer::ShowTry()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        island->PlayBgm(false);
    // Gives the stage the height for the present state of the controls each time the try-on mode
    // is shown. It has no effect until SetModeSwitch has passed on the stage.
    uiController->ApplyFooterHeight();
}

// The first press of the back key brings hidden controls back and is used up by that, hence true.
// With the controls in view the answer is false, and the key is left to the caller.
bool DeroverShopTryLayer::NoticeBackKey()
{
    if (!uiController->IsHide())
        return false;
    uiController->SetVisibleUI(true);
    return true;
}

Task<> DeroverShopTryLayer::OnOpen()
{
    // Done before the wait, so the bottom controls have their extended area while the layer opens.
    SafeAreaExpansionBottom(uiController->Bottom());
    co_await AbstractSubLayer::OnOpen();
}

void DeroverShopTryLayer::OnBack(BackReason)
{
    // The answer is dropped: going back does no more here than bring hidden controls into view.
    NoticeBackKey();
}

DisplayParamList DeroverShopTryLayer::GetTryListParam(const StreetShopDetail& detail, MasterHandler& master,
                                                      const IUserModel& user)
{
    DisplayParamList list;
    for (const DeroverShopItemRef& item : detail.Items()) {
        // Goods the master data does not know are left out, as there would be nothing to build
        // their entry from.
        if (!master.Item().GetOrDefault(item->itemId))
            continue;
        // The position is counted after skipped goods: for A, an unknown item and B, A gets 0 and
        // B gets 1. Each good becomes an entry of its own with a single item in it.
        list.push_back({DisplayParam::FromItem(master.Item(), user, item->itemId, static_cast<int>(list.size()))});
    }
    return list;
}

std::set<ItemCategory> DeroverShopTryLayer::GetCategories(const StreetShopDetail& detail)
{
    // A set, so several goods of one kind give one tab. The kinds come from the goods themselves,
    // without a look at the master data.
    std::set<ItemCategory> categories;
    for (const DeroverShopItemRef& item : detail.Items())
        categories.insert(item->category);
    return categories;
}

} // namespace Verant::Pomlet
