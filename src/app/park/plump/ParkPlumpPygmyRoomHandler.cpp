/*
 * Runs the park room of the shared pet, from loading its state to answering taps and opening its
 * screens. Load has SetupPlumpPygmy fetch the state and the free food and place the pet; if a
 * request fails these stay empty, and the methods that need them do nothing. Taps come through
 * CheckCreatureTap, or through OnGestureLayerTapped while the food menu is open. Feeds queue up in
 * the room, and CompleteFeeding sends them before the shop, the colour checker or an item's
 * details open, and before the room unloads. RefreshFeedList brings an open menu up to date with
 * the player's items.
 */
#include "app/park/plump/ParkPlumpPygmyRoomHandler.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/PotLayouter.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkDefines.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/plump/ParkPlumpPygmy.h"
#include "app/park/plump/ParkPlumpPygmyColor.h"
#include "app/park/plump/ParkPlumpPygmyFoodListMenu.h"
#include "app/park/room/ParkRoomGestures.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "plump/plump.client.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

/// The scale of the pet on the map.
constexpr float PlumpPygmyScale = 0.9f;
/// How far above the top of the screen, in world units, the pet may stand before the camera rises for it.
constexpr float ViewTopAllowance = 1.8f;
/// The shop's cell of a food list.
constexpr const char* AddCellId = "0";

} // namespace

// The default colour has three entries, one for each part of the scaled colour. These values hold
// only until SetupPlumpPygmy reads the real ones from the created pet.
ParkPlumpPygmyRoomHandler::ParkPlumpPygmyRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup roomSetup)
    : ParkHandlerBase(appHandlers, std::move(roomSetup)), defaultColor(3, Color{1.0f, 0.42f, 0.0f, 1.0f})
{}

ParkPlumpPygmyRoomHandler::~ParkPlumpPygmyRoomHandler() = default;

// A missing entry counts as not visited.
bool ParkPlumpPygmyRoomHandler::IsVisited(const UserPrefs& localData)
{
    return localData.GetBool(LocalSaveKey::PlumpPygmyRoomVisited, false);
}

std::vector<Color> ParkPlumpPygmyRoomHandler::ConvertScaledToPomletColor(const PlumpScaledColor& scaledColor,
                                                                         const std::vector<Color>& colors,
                                                                         const PlumpScaledColor& maxScaled)
{
    return PlumpPygmyColor::ConvertScaledToPomletColor(scaledColor, colors, maxScaled);
}

PlumpScaledColor ParkPlumpPygmyRoomHandler::ConvertPomletToScaledColor(const std::vector<Color>& pomletColor,
                                                                       const std::vector<Color>& colors,
                                                                       const PlumpScaledColor& maxScaled)
{
    return PlumpPygmyColor::ConvertPomletToScaledColor(pomletColor, colors, maxScaled);
}

// Loading

Task<> ParkPlumpPygmyRoomHandler::Load(RoomData newRoomData, RoomData newPrevRoomData,
                                       std::optional<std::string> joinUpFriendMycode)
{
    co_await ParkHandlerBase::Load(std::move(newRoomData), std::move(newPrevRoomData), std::move(joinUpFriendMycode));
    // Awaited after the base has loaded.
    co_await SetupPlumpPygmy();
    // Read before the flag is set just below; the other way round the description would not open
    // on the first visit.
    if (!IsVisited(LocalData()))
        OpenDescriptionLayer();
    LocalData().SetBool(LocalSaveKey::PlumpPygmyRoomVisited, true);
    LocalData().Save();
    // Chosen once at loading and then handed to both the food menu and the shop.
    skin = ShownSkin(Setup().skinDefine.Get(), LocalData());
    // Lets the shop have the menu's list and the open detail page rebuilt when the player's foods
    // change.
    if (const Ref<FeedShopHandler>& shop = GetFeedShopHandler())
        shop->SetFeedItemRefreshCallback({this, [this] { RefreshFeedList(); }});
}

// Both requests must succeed before the room's state is written. If either fails, plumpPygmyData,
// plumpPygmyFeed and plumpPygmy stay unset, so the pet is missing and its menu does not open. If
// only creating the pet fails, the state is kept but there is nothing to tap.
Task<> ParkPlumpPygmyRoomHandler::SetupPlumpPygmy()
{
    const int limit = Master().Setting().PlumpSetting().limit_color();
    // One limit serves all three parts. It has to be set before the first colour is clamped
    // further down.
    maxScaledColor = {static_cast<float>(limit), static_cast<float>(limit), static_cast<float>(limit)};
    const auto info = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::plump::PlumpClient(invoker).GetPlumpRoomBasicInfo({}); }, UseConnecting::No,
        NetworkErrorNotifyRule::OpenTiming);
    if (info.Error)
        co_return;
    const auto feeds = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::plump::PlumpClient(invoker).GetPlumpFeedList({}); }, UseConnecting::No,
        NetworkErrorNotifyRule::OpenTiming);
    if (feeds.Error)
        co_return;

    // Only the first entry of the free list is used; an empty list leaves the free food unset, and
    // the menu then stays shut.
    if (feeds.Result->has_free_feed_item_list() && feeds.Result->free_feed_item_list().items_size() > 0) {
        const ::common::ItemWithQty& free = feeds.Result->free_feed_item_list().items(0);
        plumpPygmyFeed.emplace(free.item_id(), free.qty());
        for (const ::item::FeedEffectData& effect : feeds.Result->effect_list())
            if (effect.item_id() == free.item_id()) {
                // Points into the reply and shares its holder, so the effect stays valid after
                // this method has returned. If no effect carries the food's id, it stays unset.
                plumpPygmyFeedEffectData = Ref<const ::item::FeedEffectData>(&effect, feeds.Result.Holder());
                break;
            }
    }
    // The feeds left are the day's limit less those already given: 3 and 1 leave 2. Without a
    // colour from the server the scaled colour has its default value and the pet is not repainted.
    plumpPygmyData = PlumpPygmyData{
        .RemainingFeedCount = info.Result->max_feed_count() - info.Result->feed_count(),
        .TailWagging = info.Result->tail_wagging(),
        .ScaledColor =
            info.Result->has_diff_color()
                ? PlumpPygmyColor::Clamped(PlumpPygmyColor::FromProto(info.Result->diff_color()), maxScaledColor)
                : PlumpScaledColor{},
    };

    std::vector<std::string> wearing;
    for (const auto& item : info.Result->wearing_items())
        wearing.push_back(item.id());
    plumpPygmy = co_await ParkPlumpPygmy::CreateAsync(
        {.pomletId = std::string(ParkDefines::PlumpPygmyID), .wearingItems = std::move(wearing)}, PlumpPygmyScale,
        Ref<Node>(SceneTransform()));
    if (!plumpPygmy)
        co_return;
    // Read before SetColor, since every later conversion starts from the unchanged colours. Read
    // afterwards, it would take in the server's difference, which would then be applied twice.
    defaultColor = plumpPygmy->GetColor();
    if (info.Result->has_diff_color())
        plumpPygmy->SetColor(ConvertScaledToPomletColor(plumpPygmyData->ScaledColor, defaultColor, maxScaledColor));
    plumpPygmy->SetupCell(std::string(PotLayouter::LayerName), 0,
                          {ParkDefines::PlumpPygmyPosition.x, ParkDefines::PlumpPygmyPosition.y}, nullptr,
                          {this, [this](const Ref<ICellObject>& object) { OnCellObjectPositionChanged(*object); }});
    plumpPygmy->SetupAgent();
    plumpPygmy->Agent()->Start();
    // The tail may already be wagging when the room opens; the same flag and animation are set as
    // after a meal.
    if (plumpPygmyData->TailWagging) {
        ignoreOthersAnimation = true;
        plumpPygmy->PlayAnimation(PomletAnimationType::Unique, true, {});
    }
    // Measures the pet's bounding box, so it has to come after the pet has been put into its cell.
    KeepPlumpPygmyInView();
    if (GetAreaStateObjectHandler() && plumpPygmy->GetRectHolders())
        GetAreaStateObjectHandler()->AddPotObjectRectHolders(*plumpPygmy->GetRectHolders());
}

void ParkPlumpPygmyRoomHandler::KeepPlumpPygmyInView()
{
    Camera* camera = MainCamera();
    if (!camera || !plumpPygmy || !plumpPygmy->Entity())
        return;
    const Vec2 screen = camera->PixelSize();
    const float limit = camera->ScreenToWorld({screen.x, screen.y, 0}).y + ViewTopAllowance;
    const float top = plumpPygmy->Entity()->BoundingBox().second.y;
    if (top <= limit)
        return;
    // Kept so that GetSelfPlayerInitialPosition can move the player's starting place by the same
    // distance.
    selfPlayerInitialPositionOffset.y = top - limit;
    Node& node = camera->GetNode();
    node.SetWorldPosition(node.WorldPosition() + Vec3(0, top - limit, 0));
}

// The base's position is turned into screen space, shifted by the camera's rise and turned back
// into a cell, so the player starts at the same place in the view. Without a rise the base's cell
// is used unchanged.
CellPosition ParkPlumpPygmyRoomHandler::GetSelfPlayerInitialPosition()
{
    const CellPosition random = ParkHandlerBase::GetSelfPlayerInitialPosition();
    if (selfPlayerInitialPositionOffset == Vec3(0))
        return random;
    const Cell shifted(Cell::ToScreenSpace(random) + selfPlayerInitialPositionOffset);
    return {shifted.x, shifted.y, 0};
}

void ParkPlumpPygmyRoomHandler::SetupChatRoomHandler(bool isOffline)
{
    // The base gets false whatever the caller passes, so isOffline has no effect in this room.
    ParkHandlerBase::SetupChatRoomHandler(false);
    static_cast<void>(isOffline);
    // Both actions hold the room weakly: the registration does not keep it alive, and a message
    // that arrives after it has gone is dropped.
    RegisterMessageAction<ParkChatRoomPlumpPygmyFeedMessage>(
        ParkChatRoomMessageType::PlumpPygmyFeed,
        [weak = Weak<ParkPlumpPygmyRoomHandler>(this)](const ParkChatRoomPlumpPygmyFeedMessage& message) {
            if (const auto room = weak.Lock())
                room->OnPlumpPygmyFeedMessageReceived(message);
        });
    RegisterMessageAction<ParkChatRoomPlumpPygmyPoopMessage>(
        ParkChatRoomMessageType::PlumpPygmyPoop,
        [weak = Weak<ParkPlumpPygmyRoomHandler>(this)](const ParkChatRoomPlumpPygmyPoopMessage& message) {
            if (const auto room = weak.Lock())
                room->OnPlumpPygmyPoopMessageReceived(message);
        });
}

Task<> ParkPlumpPygmyRoomHandler::SetupUI()
{
    co_await Interface().AddLogLayer(false);
    co_await SetupFooter(true);
    co_await Interface().SetupHeader();
    co_await Interface().SetupGlobalHeader();
}

Task<> ParkPlumpPygmyRoomHandler::Unload()
{
    // Feeds still tapped are given before the room goes, so that none is lost.
    co_await CompleteFeeding();
    // The layer's signals lead back into this room, so it is taken away before the base unloads.
    if (menuGestureLayer) {
        co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::Gesture});
        menuGestureLayer = nullptr;
    }
    co_await ParkHandlerBase::Unload();
}

void ParkPlumpPygmyRoomHandler::OpenHelpPopup()
{
    OpenHelpPopupAsync().Forget();
}

Task<> ParkPlumpPygmyRoomHandler::OpenHelpPopupAsync()
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::PlumpPygmyRoom, false, {}, {});
}

// Taps

bool ParkPlumpPygmyRoomHandler::OnIslandObjectTapped(PotObject& object)
{
    // The notice is known by the name of a node beneath it. If that node is renamed in the scene,
    // the tap goes to the base instead.
    if (object.GetNode().FindDescendant("PlumpPygmyPaperRectHolder")) {
        OpenDescriptionLayer();
        return true;
    }
    return ParkHandlerBase::OnIslandObjectTapped(object);
}

bool ParkPlumpPygmyRoomHandler::CheckCreatureTap(Vec2 screenPoint)
{
    // The tail comes first because it is part of the pet: tested later, a tap on it would open the
    // menu instead of gathering the dd.
    if (CheckPlumpPygmyTailTap(screenPoint))
        return true;
    // The visitors stand just in front of the pet, and an avatar's touch area, grown to the smallest touch size,
    // reaches well above its hat: where the pet shows, it takes the tap.
    if (PetShowsAt(screenPoint)) {
        OpenBioRecord();
        return true;
    }
    if (ParkHandlerBase::CheckCreatureTap(screenPoint))
        return true;
    // Reached only where no visitor took the tap. It catches places where the pet is touched but a
    // visitor's body is drawn in front of it.
    if (plumpPygmy && MainCamera() && plumpPygmy->IsHit(*MainCamera(), screenPoint)) {
        OpenBioRecord();
        return true;
    }
    return false;
}

bool ParkPlumpPygmyRoomHandler::CheckPlumpPygmyTailTap(Vec2 screenPoint)
{
    // Without the room's state or the pet, nothing of it answers a tap.
    if (!plumpPygmyData || !plumpPygmy || !MainCamera() || !plumpPygmyData->TailWagging)
        return false;
    // A tap beside the tail goes on to the other checks, so a wagging pet can still open its menu.
    if (!plumpPygmy->IsHitTail(*MainCamera(), screenPoint))
        return false;
    ExcreteDd();
    return true;
}

namespace {

/// Whether a figure's body is drawn over the point: the box of its rig on the screen, not grown to a finger's size.
template<typename Rig>
bool BodyOver(const Ref<Rig>& rig, const Camera& camera, Vec2 point)
{
    if (!rig)
        return false;
    // The two corners are projected and then sorted on each axis, because the lower corner in the
    // world need not have the smaller screen coordinates.
    const auto [low, high] = rig->BoundingBox();
    const Vec3 first = camera.WorldToScreen(low);
    const Vec3 second = camera.WorldToScreen(high);
    const Vec3 min = glm::min(first, second);
    const Vec3 max = glm::max(first, second);
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

} // namespace

// Tells whether the pet is what the player sees at this point. Visitors are compared by the box of
// their rig, not by their larger touch area; only where such a box covers the point is the drawing
// order asked.
bool ParkPlumpPygmyRoomHandler::PetShowsAt(Vec2 screenPoint) const
{
    if (!plumpPygmy || !MainCamera() || !plumpPygmy->IsHit(*MainCamera(), screenPoint))
        return false;
    const Camera& camera = *MainCamera();
    // The pet must stay the first entry, since the result is compared with nodes.front().
    std::vector<Node*> nodes{&plumpPygmy->GetNode()};
    for (const Ref<ParkPlayer>& player : Players()) {
        // Hidden figures are left out, as they cannot cover the pet.
        if (const Ref<ParkHom> hom = player->Diz();
            hom && hom->SafeActiveSelf() && BodyOver(hom->Entity(), camera, screenPoint))
            nodes.push_back(&hom->GetNode());
        if (const Ref<ParkPomlet> pomlet = player->Pomlet();
            pomlet && pomlet->SafeActiveSelf() && BodyOver(pomlet->Entity(), camera, screenPoint))
            nodes.push_back(&pomlet->GetNode());
    }
    // Over no visitor's body it is the pet's, whatever their touch areas take in; over one, the one drawn in front.
    return nodes.size() == 1 || RenderSystem::Get().DrawnInFront(camera, screenPoint, nodes) == nodes.front();
}

void ParkPlumpPygmyRoomHandler::OnGestureLayerTapped(Vec2 position)
{
    // The check has already started the droppings, so only the menu remains to be closed.
    if (CheckPlumpPygmyTailTap(position)) {
        Close();
        return;
    }
    // A tap where the pet shows keeps its menu, also over a visitor's grown touch area.
    if (PetShowsAt(position))
        return;
    // A visitor's touch area closes the menu, even where it overlaps the pet's own. The test for
    // the pet therefore comes after this one.
    if (GetHitPomlet(position)) {
        Close();
        return;
    }
    if (plumpPygmy && MainCamera() && plumpPygmy->IsHit(*MainCamera(), position))
        return;
    Close();
}

// The food menu

void ParkPlumpPygmyRoomHandler::OpenBioRecord()
{
    OpenBioRecordAsync().Forget();
}

// Opens the gesture layer first and the menu over it, then joins the menu to the room through its
// actions. Nothing happens without the room's state and free food, or while a menu is already
// open.
Task<> ParkPlumpPygmyRoomHandler::OpenBioRecordAsync()
{
    // The menu feeds the room's food, so it opens only once the room's state is known.
    if (!plumpPygmyData || !plumpPygmyFeed || IsFoodListMenuOpen())
        co_return;
    // Over the room's own, below the menu: the map still scrolls and zooms, and a tap decides whether the menu stays.
    menuGestureLayer = co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Middle, SubLayerType::Gesture);
    menuGestureLayer->onScreenTapped.Connect(this, [this](Vec2 point) { OnGestureLayerTapped(point); });
    // These are the room's own camera hooks, so dragging and pinching work the same with the menu
    // open.
    const BioRecordHandlerBase::CameraHooks hooks = Gestures().Hooks();
    menuGestureLayer->onTransformStarted.Connect(hooks.onScrollStarted);
    menuGestureLayer->onTransform.Connect(hooks.onScroll);
    menuGestureLayer->onTransformCompleted.Connect(hooks.onScrollCompleted);
    menuGestureLayer->onPinch.Connect(hooks.onZoom);
    const Ref<const ::master::ClientItemMst> freeRow = Master().Item().GetOrDefault(plumpPygmyFeed->first);
    const FoodList foods = GetFoodMenuDataList(FoodTabType::Normal);
    const auto menu = co_await LayerHandler().AddLayerAsync<ParkPlumpPygmyFoodListMenu>(
        LayerType::Middle, SubLayerType::PlumpPygmyFoodListMenu);
    // Stored before the menu is set up, because OnFeed, RefreshFeedList and CompleteFeeding reach
    // it through this member.
    foodListMenuLayer = menu;
    menu->SetMaxFeedCount(Master().Setting().PlumpSetting().limit_feed_count());
    menu->ApplySeasonal(SeasonalCommandParser::Parse(Master().Seasonal().GetSeasonalSetting("PlumpPygmyUI").Get()));
    // The free food is passed apart from the list, since it is not among the player's items that
    // GetFoodMenuDataList goes through.
    const ClientFoodData freeFood{
        .itemMst = freeRow, .effect = plumpPygmyFeedEffectData, .stock = plumpPygmyFeed->second};
    FoodListMenuBase::Actions actions{
        .onFeed = {this, [this](const std::string& itemId,
                                const Ref<const ::item::FeedEffectData>& effect) { OnFeed(itemId, effect); }},
        .itemDetailAction = {this, [this](const std::string& itemId) { OpenItemDetail(itemId); }},
        .onClose = {this,
                    [this] {
                        // Feeds still queued are sent as the menu closes, without waiting for the
                        // eating animation to end.
                        CompleteFeeding().Forget();
                        // Already null when Close took the layer away itself; otherwise the layer
                        // has to go with the menu, or it would go on catching taps.
                        if (menuGestureLayer) {
                            menuGestureLayer->Close(CloseMode::Normal);
                            menuGestureLayer = nullptr;
                        }
                    }},
        .onTabChanged = {this, [this](FoodTabType tab) { RefreshFeedList(tab); }},
        .onFoodShopOpen = {this, [this](FoodTabType tab) { OpenFeedShop(tab); }},
        .onColorCheckerOpen = {this, [this] { OpenColorChecker(); }},
    };
    co_await menu->SetUp(
        BioRecordPomletData(), {plumpPygmyFeed->first, freeFood}, foods, std::move(actions),
        {this,
         [this] { LayerHandler().AddToast(Localize("プラム・ピーの健康管理のため\nこの餌をあげることはできません")); }},
        {.layerHandler = &LayerHandler(), .isParkScene = true}, skin);
    // A meal sent from an earlier menu may still be unanswered. With 3 feeds left and one on its
    // way, the menu starts at 2.
    menu->SetRemainingFeedCount(plumpPygmyData->RemainingFeedCount - UnansweredFeedCount());
}

void ParkPlumpPygmyRoomHandler::Close()
{
    LayerHandler()
        .RemoveLayerAsync(LayerType::Middle, {SubLayerType::PlumpPygmyFoodListMenu, SubLayerType::Gesture})
        .Forget();
    // Cleared at once, so that the menu's onClose does not close the same layer a second time.
    menuGestureLayer = nullptr;
}

// The member keeps its value after the menu has closed, so a handle that is set does not prove an
// open menu. The layer must also exist and the object must not be destroyed.
bool ParkPlumpPygmyRoomHandler::IsFoodListMenuOpen() const
{
    return LayerHandler().Exists(LayerType::Middle, SubLayerType::PlumpPygmyFoodListMenu) && foodListMenuLayer &&
           !foodListMenuLayer->IsDestroyed();
}

// Lists the player's own foods of one tab in the master's order, with the shop's cell at the end.
// A tab other than Normal or Special gets that cell alone.
FoodList ParkPlumpPygmyRoomHandler::GetFoodMenuDataList(FoodTabType tabType) const
{
    FoodList list;
    const bool listed = tabType == FoodTabType::Normal || tabType == FoodTabType::Special;
    const auto wanted = tabType == FoodTabType::Normal ? ::item_type_enum::FOOD : ::item_type_enum::SPECIAL_FOOD;
    if (listed)
        for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items()) {
            const auto row = Master().Item().GetOrDefault(item->id());
            // Items without a master row, with no stock left or of the other kind get no cell.
            if (!row || item->stock() <= 0 || row->type() != wanted)
                continue;
            // Shares the item's holder, so the effect stays valid for as long as the menu keeps
            // it.
            const Ref<const ::item::FeedEffectData> effect(&item->effect(), item.Holder());
            list.emplace_back(item->id(), ClientFoodData{.itemMst = row, .effect = effect, .stock = item->stock()});
        }
    // Sorted before the shop's cell is added: that cell has no food data, which the sort key
    // reads. Foods with equal order keep the order of the player's items.
    std::ranges::stable_sort(list, {}, [](const auto& entry) { return entry.second->itemMst->order(); });
    list.emplace_back(AddCellId, std::nullopt);
    return list;
}

void ParkPlumpPygmyRoomHandler::RefreshFeedList()
{
    // Keeps the tab the player is looking at; before any menu has been made it falls back to
    // Normal.
    RefreshFeedList(foodListMenuLayer ? foodListMenuLayer->SelectedTabType() : FoodTabType::Normal);
}

void ParkPlumpPygmyRoomHandler::RefreshFeedList(FoodTabType tabType)
{
    // An open detail page is updated whether or not the menu is open. The weak handle is empty
    // once the page has gone.
    if (const Ref<ItemDetailLayer> detail = itemDetailLayer.Lock())
        for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items())
            if (item->id() == itemDetailItemId) {
                detail->UpdateStock(item->stock());
                break;
            }
    if (IsFoodListMenuOpen())
        foodListMenuLayer->UpdateFoodList(GetFoodMenuDataList(tabType));
}

// Other screens

void ParkPlumpPygmyRoomHandler::OpenDescriptionLayer()
{
    LayerHandler()
        .AddLayerAsync<ParkPlumpPygmyDescriptionLayer>(LayerType::Middle, SubLayerType::PlumpPygmyDescriptionLayer)
        .Forget();
}

void ParkPlumpPygmyRoomHandler::OpenWebViewPopup()
{
    OpenWebViewPopupAsync().Forget();
}

Task<> ParkPlumpPygmyRoomHandler::OpenWebViewPopupAsync()
{
    const auto page = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::HelpColorlingα, true, {}, {});
}

void ParkPlumpPygmyRoomHandler::OpenColorChecker()
{
    OpenColorCheckerAsync().Forget();
}

Task<> ParkPlumpPygmyRoomHandler::OpenColorCheckerAsync()
{
    // The meal is settled first, so that the checker receives the scaled colour from the server's
    // answer.
    co_await CompleteFeeding();
    // Checked after the wait, since neither is certain to be there when it ends.
    if (!plumpPygmy || !plumpPygmyData)
        co_return;
    const auto layer = co_await LayerHandler().AddLayerAsync<ParkPlumpPygmyColorLayer>(
        LayerType::Middle, SubLayerType::PlumpPygmyColorLayer);
    // The checker gets the room's own two conversions, so both turn a scaled colour into the pet's
    // colours in the same way.
    co_await layer->Setup(plumpPygmy->PomletId(), plumpPygmy->GetColor(), plumpPygmyData->ScaledColor, maxScaledColor,
                          &ConvertScaledToPomletColor, &ConvertPomletToScaledColor, plumpPygmy->WearingItems(),
                          {this, [this] { OpenWebViewPopup(); }},
                          {this, [this](ToastType type, std::string message, bool) {
                               LayerHandler().AddToast(type, std::move(message));
                           }});
}

void ParkPlumpPygmyRoomHandler::OpenFeedShop(FoodTabType tabType)
{
    OpenFeedShopAsync(tabType).Forget();
}

Task<> ParkPlumpPygmyRoomHandler::OpenFeedShopAsync(FoodTabType tabType)
{
    // Feeds already tapped are sent before the shop opens, so the stocks reflect the server's
    // answer. The shop opens even if that request fails.
    co_await CompleteFeeding();
    // Held by value, so that the handler stays alive while this coroutine waits for the shop.
    if (const Ref<FeedShopHandler> shop = GetFeedShopHandler())
        co_await shop->OpenFeedShop(tabType, skin);
}

void ParkPlumpPygmyRoomHandler::OpenItemDetail(std::string itemId)
{
    OpenItemDetailAsync(std::move(itemId)).Forget();
}

// The id is taken by value, because the coroutine goes on after its caller has returned.
Task<> ParkPlumpPygmyRoomHandler::OpenItemDetailAsync(std::string itemId)
{
    co_await CompleteFeeding();
    // The free food has its own page without a purchase. The stock is read after the feeding is
    // done, so it already counts the meal just given.
    if (plumpPygmyFeed && itemId == plumpPygmyFeed->first) {
        Service().ItemDetail().OpenForFreeFeed(itemId, plumpPygmyFeed->second);
        co_return;
    }
    const Ref<FeedShopHandler> shop = GetFeedShopHandler();
    // Without a shop, or for a food it does not sell, the callback stays empty and the page has no
    // purchase to start.
    const bool sold = shop && co_await shop->ExistsFeed(itemId);
    const Callback<> purchase = sold ? Callback<>{this,
                                                  [this, itemId] {
                                                      // The shop is looked up again when the player buys,
                                                      // since the page may stay open for long.
                                                      if (const Ref<FeedShopHandler>& shop = GetFeedShopHandler())
                                                          shop->OpenPurchaseDialog(itemId).Forget();
                                                  }}
                                     : Callback<>{};
    // Set before the page is opened, so that RefreshFeedList can match the item as soon as the
    // handle below is filled.
    itemDetailItemId = itemId;
    itemDetailLayer = co_await Service().ItemDetail().OpenForFeed(itemId, purchase);
}

} // namespace Verant::Pomlet::Park
