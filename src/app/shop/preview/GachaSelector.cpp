/*
 * Puts one gacha theme on the shop's stage and runs it until the theme closes. LoadAsync opens the
 * theme's screen, hands it callbacks into this class, builds avatar, island and creature in turn,
 * then selects a first gacha. Selecting a gacha refreshes the item list and moves the camera,
 * while choices made on the screen come back as try-ons, focus moves or actions for the opener.
 * The flows share `currentIndex`, `loaded`, `shopGachaLayer` and the `clearing` token. Clear
 * cancels the token and drops the screen, so a flow resuming after an await must test them before
 * touching the stage.
 */
#include "app/shop/preview/GachaSelector.h"
#include "app/tutorial/overlays/TutorialArrow.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/dressup/DressupHom.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/PotObject.h"
#include "app/gacha/ShopFreebieLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/ProtoExtension.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/preview/ShopStageGestures.h"
#include "app/shop/preview/ShopTrying.h"
#include "app/shop/theme/ShopGachaLayer.h"
#include "app/shop/theme/ShopImageViewingLayer.h"
#include "app/shopmodel/DisplayParam.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/core/Parse.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "framework/scene/TimeLogger.h"

#include "common/common_pomlet.pb.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The tutorial's arrow stands this far above the draw button.
constexpr Vec2 TutorialDrawArrowOffset{0, 54};

using enum ::gacha_enum::GachaType;

constexpr float HomFocusSize = 13.8f;
constexpr float PomletFocusSize = 15;
// Length of a camera move between gachas or tabs. OpenDefaultAsync uses 0 instead on a first
// display, when there is no earlier view to glide from.
constexpr float FocusSeconds = 0.5f;
// Drawing order of the avatar while fashion is in focus; UpdateTryingMode returns it to the
// controller's own order on leaving that mode.
constexpr int HomOrderInFashionMode = 2000;
constexpr Vec3 PomletStagePosition{4, -4, 0};
// How long the island view stands after loading before DisplayLayerAsync selects the first gacha.
constexpr double DeferredDisplaySeconds = 1.2;
constexpr double FlickInterval = 0.3;
// The source under which UpdateItemAsync looks up the messages that fashion try-ons answer with.
constexpr std::string_view MessageSource = "DressupHom";

// FASHION_PAIR is left out because UpdateSelectGachaAsync stops before the stage for it. Kinds
// that mix fashion with something else are left out too, so OpenDefaultAsync shows them with the
// whole stage rather than the avatar alone.
bool IsFashion(::gacha_enum::GachaType type)
{
    return type == FASHION || type == FASHION_A || type == FASHION_B;
}

bool IsPomletFashion(::gacha_enum::GachaType type)
{
    return type == POMLET_FASHION || type == POMLET_FASHION_A || type == POMLET_FASHION_B;
}

/// The kinds for which the theme's creature stands on the stage from the start.
bool NeedsPomlet(::gacha_enum::GachaType type)
{
    return type == POMLET_FASHION || type == ISLAND_AND_POMLET_FASHION || type == FASHION_AND_POMLET_FASHION ||
           type == ALL;
}

// The logger is optional, so the loading steps can report without testing for it.
void Log(const ShopSelectorLoad& load, std::string_view key)
{
    if (load.logger)
        load.logger->Log(key);
}

} // namespace

// Copies the reply, so the selector does not depend on the caller's message living on.
// `defaultInfo` is therefore matched by gacha id rather than by address; if it is null or its id
// is not in the theme, `currentIndex` keeps its initial value and LoadAsync picks the gacha to
// open.
GachaSelector::GachaSelector(IAppHandlers& handlers, bool isTutorial, const ::gacha::ThemeDetailReply& themeDetail,
                             const ::gacha::DetailInfo* defaultInfo, Ref<ShopHomController> shopHomController,
                             Ref<ShopPomletController> shopPomletController, Ref<ShopPotItemHolder> potItemHolder,
                             AssetHandler*, ISoundHandler& soundHandler,
                             Ref<PomletEquipmentHandler> pomletEquipmentHandler, const PomletSkinSetting* skin)
    : IShopSelector(handlers),
      isTutorial(isTutorial),
      detail(std::make_unique<::gacha::ThemeDetailReply>(themeDetail)),
      shopHomController(std::move(shopHomController)),
      shopPomletController(std::move(shopPomletController)),
      potItemHolder(std::move(potItemHolder)),
      soundHandler(soundHandler),
      pomletEquipmentHandler(std::move(pomletEquipmentHandler)),
      skin(skin)
{
    if (defaultInfo)
        for (int index = 0; index < detail->detail_info_list_size(); ++index)
            if (detail->detail_info_list(index).gacha_id() == defaultInfo->gacha_id()) {
                currentIndex = index;
                break;
            }
    // The parameters share the members' names and have been moved from by now, so `this->` is
    // needed here and in the Make call below; the bare names would pass on empty references.
    if (this->potItemHolder)
        this->potItemHolder->UpdateHeaderHeight(0);
    trying = Make<ShopTrying>(this->shopHomController, this->potItemHolder, this->shopPomletController, Master());
}

GachaSelector::~GachaSelector() = default;

// The pointer leads into `detail` and must not outlive it. Null is an ordinary answer:
// `currentIndex` is -1 while LoadAsync builds the stage and after an id the theme does not hold,
// so callers test the result.
const ::gacha::DetailInfo* GachaSelector::CurrentInfo() const
{
    return currentIndex >= 0 && currentIndex < detail->detail_info_list_size() ? &detail->detail_info_list(currentIndex)
                                                                               : nullptr;
}

// Gives the position of the first gacha with this id, or -1, which CurrentInfo then treats as no
// gacha selected.
int GachaSelector::FindGacha(int gachaId) const
{
    for (int index = 0; index < detail->detail_info_list_size(); ++index)
        if (detail->detail_info_list(index).gacha_id() == gachaId)
            return index;
    return -1;
}

// Opening

Task<> GachaSelector::LoadAsync(ShopSelectorLoad load)
{
    // OnBack refuses the back key while this is false, so the stage cannot be left half built by
    // that way.
    loaded = false;
    scheme = load.scheme;
    onAction = load.onAction;
    onGuarantee = load.onGuarantee;
    onReceiveFreebie = load.onReceiveFreebie;
    isEnded = load.isEnded;

    // Keeps the gacha chosen in the constructor, else takes the first one, else -1 for a theme
    // without gachas; in that last case `first` is null and the type is GACHA_TYPE_UNKNOWN.
    const int defaultIndex = CurrentInfo() ? currentIndex : (detail->detail_info_list_size() > 0 ? 0 : -1);
    const ::gacha::DetailInfo* first = defaultIndex >= 0 ? &detail->detail_info_list(defaultIndex) : nullptr;
    // Forgets the selection so that the first UpdateSelectGachaAsync sees an old index of -1 and
    // places the camera at once. The default lives on in `defaultIndex` and `first`.
    currentIndex = -1;
    const ::gacha_enum::GachaType defaultType = first ? first->type() : GACHA_TYPE_UNKNOWN;

    const Ref<ShopGachaLayer> screen =
        co_await LayerHandler().AddLayerAsync<ShopGachaLayer>(LayerType::Middle, SubLayerType::ShopGachaLayer);
    // The theme was closed while its screen opened.
    if (clearing.IsCancelled()) {
        screen->Close(CloseMode::Force);
        co_return;
    }
    shopGachaLayer = screen;
    shopGachaLayer->SetDelegate({
        .onSelect = {this, [this](const std::string& key, const std::string& value) { Action(key, value); }},
        .onSelectItem = {this, [this](int index, const std::string& id) { OnSelectDefault(index, id); }},
        .isEquipped = {this, [this](int index, const std::string& id) { return IsItemEquipped(index, id); }},
        .onSwitchBg = load.onSwitchBgColor,
        .resetBg = load.resetBg,
        .onShow = {this, [this] { OnSelectShow(); }},
        .onSelectImage = {this, [this](int index) { OnSelectImage(index); }},
        .onSelectPomlet = {this,
                           [this](const PomletProperty& pomlet) {
                               // Looks the creature up again by its id, so the stage works with
                               // the account's own property object; UpdatePomlet ignores a null
                               // result.
                               UpdatePomlet(UserModel().Account().GetPomletProperty(pomlet.PomletUid()));
                           }},
        .onResetPomlet = {this, [this] { OnRestPomlet(); }},
        .onUndoPomlet = {this, [this] { OnUndoPomlet(); }},
        .onOpenStorage = {this, [this] { OpenPomletStorage(); }},
        .onGuarantee = load.onGuarantee,
        .openRevivalConfirm = load.openRevivalConfirm,
        .homOn = {this, [this](bool isOn) { shopHomController->Hide(isOn); }},
        .pomletOn = {this, [this](bool isOn) { OnTogglePomlet(isOn); }},
        .onSelectTab = {this, [this](::item_enum::ItemCategory category) { OnSelectFocusTab(category); }},
        .backToMyShop = load.backToMyShop,
    });
    // With `currentIndex` at -1, GetShowcaseItems returns an empty list here. The goods arrive
    // later, when OpenDefaultAsync calls ListItems.
    shopGachaLayer->Setup(*detail, first, UserModel().Account().IslandPomletPropertyList(), soundHandler,
                          {.isTutorial = isTutorial,
                           .isEnded = isEnded,
                           .isMyShop = load.isMyShop,
                           .fromDeroverShop = load.fromDeroverShop,
                           .fromCreatorShop = load.fromCreatorShop},
                          GetShowcaseItems(), SceneHandler(), load.shopSceneProxy, skin);
    shopGachaLayer->SetRevival(load.isRevival);
    // The undo and reset states can change after Clear has dropped the screen, hence the test
    // inside each callback.
    shopPomletController->SetDelegate({this,
                                       [this](bool value) {
                                           if (shopGachaLayer)
                                               shopGachaLayer->EnableUndo(value);
                                       }},
                                      {this, [this](bool value) {
                                           if (shopGachaLayer)
                                               shopGachaLayer->EnableReset(value);
                                       }});

    shopHomController->Clear();
    // An account without a main creature gives null: the colours stay empty and no creature is
    // built further down.
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    const std::vector<Color> mainColors = main ? main->Colors() : std::vector<Color>{};
    const auto& stage = detail->coorde_info();
    if (stage.coordinate_list_size() > 0) {
        co_await shopHomController->CreateAsync(defaultType, stage.coordinate_list(0), mainColors);
        Log(load, "created hom");
    } else {
        Log(load, "CoordeInfo nothing");
    }
    // Clear may have emptied the stage during the await. Going on would fill it again for a theme
    // that is already closed, which is why the test follows each building step.
    if (clearing.IsCancelled())
        co_return;

    if (stage.island_items_size() > 0) {
        // Remembers that the theme has an island, which decides below whether the opening starts
        // with the island view.
        usePot = true;
        potItemHolder->SetActive();
        co_await potItemHolder->CreateAsync({stage.island_items().begin(), stage.island_items().end()}, "Gacha");
        if (clearing.IsCancelled())
            co_return;
        potItemHolder->SetAbsorbMainPomletColor(mainColors);
        Log(load, "created tamblium");
    } else {
        potItemHolder->SetDeactive();
    }

    shopPomletController->Clear();
    // Looks at every gacha of the theme, not just the default one, so that the creature already
    // stands when another tab needs it.
    const bool anyPomletGacha =
        std::ranges::any_of(detail->detail_info_list(), [](const auto& info) { return NeedsPomlet(info.type()); });
    if (anyPomletGacha && main)
        co_await CreatePomlet(main);
    if (clearing.IsCancelled())
        co_return;

    if (isTutorial && shopGachaLayer)
        PointTutorialArrow(shopGachaLayer->LotteryButtonRectTransformPosition(), TutorialDrawArrowOffset).Forget();
    loaded = true;
    if (!load.isRevival && !isTutorial)
        OpenFreebiePopup();

    // A theme with island items opens on the island view and selects its gacha after a delay.
    // Setting `currentIndex` beforehand makes the later selection count as a change, not a first
    // display: with a default index of 2 the old index is also 2, so the camera moves over 0.5
    // seconds. On the path below the old index is -1 and the move takes 0 seconds.
    if (!load.reload && usePot && defaultType != FASHION_PAIR) {
        currentIndex = defaultIndex;
        shopHomController->UpdatePosition(ISLAND, true);
        potItemHolder->ChangeViewMode(true);
        // Holds the back key off again until DisplayLayerAsync has made its selection.
        loaded = false;
        DisplayLayer();
        co_return;
    }
    shopHomController->UpdatePosition(defaultType, true);
    if (first)
        co_await UpdateSelectGachaAsync(first->gacha_id());
    Log(load, "updated gacha");
}

void GachaSelector::DisplayLayer()
{
    DisplayLayerAsync().Forget();
}

Task<> GachaSelector::DisplayLayerAsync()
{
    // The token ends the wait early when the theme closes, and the test after it keeps a closed
    // theme from being selected.
    co_await Delay(DeferredDisplaySeconds, clearing.Token());
    if (clearing.IsCancelled())
        co_return;
    // The back key comes alive again once the first gacha stands, whether or not its stage opened.
    const auto done = ScopeGuard([this] { loaded = !clearing.IsCancelled(); });
    // Null for a theme without gachas; the guard above still turns `loaded` on in that case.
    if (const ::gacha::DetailInfo* info = CurrentInfo())
        co_await UpdateSelectGachaAsync(info->gacha_id());
}

namespace {

/// One array for each reward of the gacha, numbered as the screen hands them back.
DisplayParamList ShowcaseItemsOf(const ::gacha::DetailInfo& info, const MasterHandler& master, const IUserModel& user)
{
    DisplayParamList showcase;
    // Numbering starts at 1 for FASHION_B and at 0 for every other kind. These numbers matter
    // beyond the list, since item callbacks pass an index on to the try-on.
    const int first = info.type() == FASHION_B ? 1 : 0;
    for (const auto& reward : info.item_list())
        showcase.push_back(DisplayItems::FromReward(master.Item(), user, reward, first).items);
    return showcase;
}

} // namespace

DisplayParamList GachaSelector::GetShowcaseItems() const
{
    const ::gacha::DetailInfo* info = CurrentInfo();
    return info ? ShowcaseItemsOf(*info, Master(), UserModel()) : DisplayParamList{};
}

// Picks the screen's list layout by the gacha's kind. The two predicates come first because each
// covers three kinds, which leaves the single ones to the switch. The caller must have checked
// `shopGachaLayer`, as it is used here untested.
void GachaSelector::ListItems(const ::gacha::DetailInfo& info)
{
    const DisplayParamList items = ShowcaseItemsOf(info, Master(), UserModel());
    const ::gacha_enum::GachaType type = info.type();
    if (IsFashion(type)) {
        shopGachaLayer->SetupFashion(items);
        return;
    }
    if (IsPomletFashion(type)) {
        shopGachaLayer->SetupPomlet(items);
        return;
    }
    switch (type) {
    case ISLAND:
        shopGachaLayer->SetupPot(items);
        break;
    case ISLAND_AND_FASHION:
        shopGachaLayer->SetupPotAndFashion(items);
        break;
    case ISLAND_AND_POMLET_FASHION:
        shopGachaLayer->SetupPotAndPomlet(items);
        break;
    case FASHION_AND_POMLET_FASHION:
        shopGachaLayer->SetupFashionAndPomlet(items);
        break;
    case ALL:
        shopGachaLayer->SetupAllCategory(items);
        break;
    // A mixed gacha, either half of an island pair and a kind the shop does not know have no list of their own, and
    // the goods of the gacha shown before are not theirs.
    default:
        shopGachaLayer->ClearList();
        break;
    }
}

// Selecting a gacha

Task<> GachaSelector::UpdateSelectGachaAsync(int gachaId)
{
    const int old = currentIndex;
    currentIndex = FindGacha(gachaId);
    const ::gacha::DetailInfo* info = CurrentInfo();
    if (!info || !shopGachaLayer)
        co_return;
    shopGachaLayer->UpdateInfo(*info);
    if (info->type() != FASHION_PAIR)
        co_await OpenDefaultAsync(currentIndex, old);
}

Task<> GachaSelector::OpenDefaultAsync(int index, int oldIndex)
{
    // True when there is no view to move from: no gacha was selected before, or the last was a
    // FASHION_PAIR, for which this method does not run. Going from index 0 to 1 between ordinary
    // gachas gives false and a move of 0.5 seconds.
    const bool firstDisplay = oldIndex < 0 || oldIndex >= detail->detail_info_list_size() ||
                              detail->detail_info_list(oldIndex).type() == FASHION_PAIR;
    const float seconds = firstDisplay ? 0 : FocusSeconds;
    const ::gacha_enum::GachaType type = detail->detail_info_list(index).type();
    layerShow = true;
    if (!gestureLayer)
        co_await OpenGestureLayer();
    // Opening the gesture layer may have suspended this flow, so both the theme and its screen are
    // tested again before use.
    if (clearing.IsCancelled() || !shopGachaLayer)
        co_return;
    potItemHolder->SetFooterHeight(shopGachaLayer->WorldHeightProperty());

    if (IsFashion(type)) {
        isFashionMode = true;
        // The creature is switched off in the end callback, so it stays in view until the camera
        // has arrived. The creature's branch below treats the avatar the same way.
        FocusHom(seconds, {this, [this] { ShowOnly(true, false); }});
    } else if (IsPomletFashion(type)) {
        FocusPomlet(seconds, {this, [this] { ShowOnly(false, true); }});
    } else {
        isFashionMode = false;
        // Kinds with an island part or a mixture need both figures, so they are shown straight
        // away and the camera goes to the island view instead of closing in.
        ShowOnly(true, true);
        potItemHolder->ChangeViewMode(firstDisplay);
    }
    ListItems(detail->detail_info_list(index));
    UpdateTryingMode(isFashionMode);
    UpdatePosition(firstDisplay);
}

Task<> GachaSelector::OpenGestureLayer()
{
    const Ref<GestureLayer> gestures =
        co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    // Another opening, or the theme's closing, got there first.
    if (gestureLayer || clearing.IsCancelled()) {
        // With no layer kept, the theme was closed during the wait. CloseDefault ran before this
        // layer was known and could not close it, so it is closed here.
        if (!gestureLayer)
            gestures->Close(CloseMode::Force);
        co_return;
    }
    gestureLayer = gestures;
    stageGestures = Make<ShopStageGestures>(shopHomController, shopPomletController, potItemHolder);
    stageGestures->RegisterGestures(*gestures);
    gestureListeners.Add(gestures->onFlicked.Connect(this, [this](Vec2, Vec2 flick) { OnFlicked(flick); }));
}

// The stage

void GachaSelector::UpdatePosition(bool force)
{
    const ::gacha::DetailInfo* info = CurrentInfo();
    if (!info)
        return;
    if (info->type() == MIX) {
        if (shopHomController->GetHom())
            shopHomController->UpdateMixPosition(isFashionMode, force);
        return;
    }
    shopHomController->UpdatePosition(info->type(), force);
}

void GachaSelector::UpdateTryingMode(bool isFashion)
{
    if (isFashion)
        shopHomController->SetOrderInLayer(HomOrderInFashionMode);
    else
        shopHomController->ResetOrderInLayer();
}

// Aims one unit above the avatar's root: a root at (2, 3, 0) gives (2, 4, 0). Without an avatar
// the point is (0, 1, 0).
Vec3 GachaSelector::GetHomZoomPosition() const
{
    const DressupHom* hom = shopHomController->GetHom();
    const Node* root = hom ? hom->RootObject() : nullptr;
    return (root ? root->WorldPosition() : Vec3(0)) + Vec3(0, 1, 0);
}

Vec3 GachaSelector::GetPomletZoomPosition() const
{
    return shopPomletController->GetPosition();
}

void GachaSelector::FocusHom(float seconds, Callback<> onEnd)
{
    potItemHolder->FocusCamera(GetHomZoomPosition(), HomFocusSize, seconds, std::move(onEnd));
}

void GachaSelector::FocusPomlet(float seconds, Callback<> onEnd)
{
    potItemHolder->FocusCamera(GetPomletZoomPosition(), PomletFocusSize, seconds, std::move(onEnd));
}

// Both Hide methods are handed the visible state, so true keeps a figure on the stage. A fashion
// gacha calls this with (true, false) to leave the avatar alone there.
void GachaSelector::ShowOnly(bool hom, bool pomlet)
{
    shopPomletController->Hide(pomlet);
    shopHomController->Hide(hom);
}

// Clear stands both for no selected gacha and for a gacha without a colour of its own.
Color GachaSelector::CurrentBackgroundColor() const
{
    const ::gacha::DetailInfo* info = CurrentInfo();
    return info && info->has_background_color() ? ProtoExtension::ToEngineColor(info->background_color())
                                                : Color::Clear();
}

// The screen's actions

void GachaSelector::Action(std::string key, std::string value)
{
    RunAction(std::move(key), std::move(value)).Forget();
}

// Takes the strings by value because they are used again after an await, when the caller's strings
// may be gone. In the tutorial, any action removes the arrow.
Task<> GachaSelector::RunAction(std::string key, std::string value)
{
    if (isTutorial)
        LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::TutorialArrow}).Forget();
    // Selecting is handled here and not passed to the opener; a value that is not a number is
    // ignored.
    if (key == "select") {
        if (const std::optional<int> gachaId = ParseInt(value))
            UpdateSelectGachaAsync(*gachaId).Forget();
        co_return;
    }
    if (key.ends_with("try") && shopGachaLayer) {
        // The local reference keeps the screen alive through the await, as Clear may reset the
        // member meanwhile.
        const Ref<ShopGachaLayer> screen = shopGachaLayer;
        co_await screen->SwithTryMode();
        if (!screen->IsTryMode())
            potItemHolder->StopAllAnimation();
    }
    if (onAction)
        onAction(scheme + key, value);
}

// Turns the stage towards the item's kind, then tries the item on. Fashion waits for the camera to
// reach the avatar, while creature and island items go on at once. An id unknown to the master
// data does nothing, and other categories only affect the mode and position.
void GachaSelector::OnSelectDefault(int index, const std::string& itemId)
{
    const Ref<const ::master::ClientItemMst> item = Master().Item().GetOrDefault(itemId);
    if (!item)
        return;
    const ::item_enum::ItemCategory category = item->category();
    isFashionMode = category == ::item_enum::fashion;
    UpdateTryingMode(isFashionMode);
    UpdatePosition(false);
    if (category == ::item_enum::fashion) {
        FocusHom(FocusSeconds, {this, [this, index, item] {
                                    TryItemOn(index, item);
                                    if (shopGachaLayer)
                                        shopGachaLayer->ChangeCategoryToggle(item->category());
                                }});
    } else if (category == ::item_enum::pomlet_fashion || category == ::item_enum::island) {
        TryItemOn(index, item);
        if (shopGachaLayer)
            shopGachaLayer->ChangeCategoryToggle(category);
    }
}

void GachaSelector::UpdateItem(int index, const std::string& itemId)
{
    if (const Ref<const ::master::ClientItemMst> item = Master().Item().GetOrDefault(itemId))
        TryItemOn(index, item);
}

void GachaSelector::TryItemOn(int index, Ref<const ::master::ClientItemMst> item)
{
    UpdateItemAsync(index, std::move(item)).Forget();
}

Task<> GachaSelector::UpdateItemAsync(int index, Ref<const ::master::ClientItemMst> item)
{
    // One try-on at a time; a choice made meanwhile is dropped whole.
    if (updateTaskRunning)
        co_return;
    // Comes before the try mode test on purpose: outside try mode a choice still shows the item's
    // name but puts nothing on.
    if (shopGachaLayer)
        shopGachaLayer->SetItemName(item->name());
    if (shopGachaLayer && !shopGachaLayer->IsTryMode())
        co_return;
    std::string message;
    {
        // The flag covers just the try-on itself. It drops at the end of this block, so the next
        // choice is accepted before the message is shown, and `message` is declared outside to
        // outlast it.
        const auto running = RaiseFlag(updateTaskRunning);
        message = co_await trying->ItemEquipAsync(index, item, false);
    }
    // The avatar's rules answer in the dressing scene's own words, which are looked up here; the island and the
    // creature answer in the player's language already.
    if (!message.empty())
        LayerHandler().AddToast(item->category() == ::item_enum::fashion
                                    ? LocalizeManager::Instance().GetFromPath(message, MessageSource)
                                    : message);
    if (shopGachaLayer)
        shopGachaLayer->UpdateSelect();
}

bool GachaSelector::IsItemEquipped(int index, const std::string& itemId) const
{
    const Ref<const ::master::ClientItemMst> item = Master().Item().GetOrDefault(itemId);
    return item && trying->IsItemEquipped(index, item.Get());
}

// The creature

Task<> GachaSelector::CreatePomlet(Ref<PomletProperty> pomlet)
{
    currentTryingPomletProperty = pomlet;
    const Ref<ShopPomletController> stage = shopPomletController;
    co_await stage->CreatePomletAsync(ShopPomletController::StageParameter(*pomlet));
    stage->SetPosition(PomletStagePosition);
    if (shopGachaLayer)
        shopGachaLayer->UpdateSelect();
}

void GachaSelector::UpdatePomlet(Ref<PomletProperty> pomlet)
{
    if (pomlet)
        UpdatePomletAsync(std::move(pomlet)).Forget();
}

Task<> GachaSelector::UpdatePomletAsync(Ref<PomletProperty> pomlet)
{
    co_await CreatePomlet(std::move(pomlet));
    // A theme closed during creation must not have its camera moved any more. The end callback is
    // empty because both figures keep their present visibility.
    if (!clearing.IsCancelled())
        FocusPomlet(FocusSeconds, {});
}

void GachaSelector::OpenPomletStorage()
{
    // Without an equipment handler there is no storage to open, so the request is dropped.
    if (!pomletEquipmentHandler)
        return;
    pomletEquipmentHandler->OpenPomletStorage({this,
                                               [this](Ref<PomletProperty> picked) {
                                                   UpdatePomlet(picked);
                                                   if (shopGachaLayer)
                                                       shopGachaLayer->SelectedInStorage();
                                               }},
                                              currentTryingPomletProperty ? currentTryingPomletProperty->PomletUid()
                                                                          : std::string());
}

void GachaSelector::OnRestPomlet()
{
    OnRestPomletAsync().Forget();
}

Task<> GachaSelector::OnRestPomletAsync()
{
    // The wait matters: UpdateSelect has to read the creature after its outfit is back, or the
    // marks in the list would show the old one. Undo follows the same order.
    co_await shopPomletController->ResetCoordinate();
    if (shopGachaLayer)
        shopGachaLayer->UpdateSelect();
}

void GachaSelector::OnUndoPomlet()
{
    OnUndoPomletAsync().Forget();
}

Task<> GachaSelector::OnUndoPomletAsync()
{
    co_await shopPomletController->UndoCoordinate();
    if (shopGachaLayer)
        shopGachaLayer->UpdateSelect();
}

void GachaSelector::OnTogglePomlet(bool visible)
{
    shopPomletController->Hide(visible);
}

// Tabs, panels and the back key

void GachaSelector::OnSelectFocusTab(::item_enum::ItemCategory category)
{
    switch (category) {
    case ::item_enum::fashion:
        FocusHom(FocusSeconds, {this, [this] { ShowOnly(true, false); }});
        break;
    case ::item_enum::island:
        ShowOnly(true, true);
        potItemHolder->ChangeViewMode(false);
        break;
    case ::item_enum::pomlet_fashion:
        FocusPomlet(FocusSeconds, {this, [this] { ShowOnly(false, true); }});
        break;
    default:
        break;
    }
}

// Shows or hides the screen's panel and fits the stage to the space left. Hidden, the avatar takes
// its ISLAND place whatever the gacha's kind; shown again, UpdatePosition returns it to the place
// of the current kind.
void GachaSelector::OnSelectShow()
{
    layerShow = !layerShow;
    if (shopGachaLayer)
        shopGachaLayer->SetLayerShow(layerShow, false);
    Action("header_show", layerShow ? "True" : "False");
    if (layerShow) {
        if (shopGachaLayer)
            potItemHolder->SetFooterHeight(shopGachaLayer->WorldHeightProperty());
        UpdatePosition(false);
    } else {
        potItemHolder->SetFooterHeight(hiddenFooterHeight);
        shopHomController->UpdatePosition(ISLAND, false);
    }
}

// True means the press is left to the caller. While loading it is swallowed, and with the panel
// hidden it only brings the panel back, so leaving from there takes a second press.
bool GachaSelector::OnBack()
{
    if (!loaded)
        return false;
    if (layerShow)
        return true;
    OnSelectShow();
    return false;
}

void GachaSelector::OnSelectZoom()
{
    isFashionMode = !isFashionMode;
    UpdateTryingMode(isFashionMode);
    UpdatePosition(false);
    if (isFashionMode)
        FocusHom(FocusSeconds, {});
    else
        potItemHolder->ChangeViewMode(false);
}

// Decides whether a choice turns the avatar. A FASHION_PAIR turns on a tap but not on a flick.
// FASHION_A ignores index 1 and FASHION_B ignores index 0; for example, FASHION_A with index 0
// turns.
void GachaSelector::OnSelectDurizoda(int index, bool flick)
{
    const ::gacha::DetailInfo* info = CurrentInfo();
    if (!info)
        return;
    if (info->type() == FASHION_PAIR) {
        if (!flick)
            shopHomController->Turn();
        return;
    }
    if ((info->type() == FASHION_A && index == 1) || (info->type() == FASHION_B && index == 0))
        return;
    shopHomController->Turn();
}

void GachaSelector::OnFlicked(Vec2)
{
    const double now = Time::Now();
    if (flickTime >= 0 && now - flickTime < FlickInterval)
        return;
    flickTime = static_cast<float>(now);
}

// Banners and the free gift

void GachaSelector::OnSelectImage(int index)
{
    OnSelectImageAsync(index).Forget();
}

Task<> GachaSelector::OnSelectImageAsync(int index)
{
    // The banners stand still while the viewer is open; the callback given to Setup starts them
    // again.
    if (shopGachaLayer)
        shopGachaLayer->SetPlayBanner(false);
    std::vector<std::string> images;
    std::vector<std::string> descriptions;
    for (const auto& banner : detail->banner_list()) {
        // Falls back to the ordinary picture when there is no large one. Both lists get one entry
        // per banner, so a page number fits both and the screen's panels.
        images.push_back(banner.large_image_url().empty() ? banner.image_url() : banner.large_image_url());
        descriptions.push_back(banner.description());
    }
    const Ref<ShopImageViewingLayer> viewer = co_await LayerHandler().AddLayerAsync<ShopImageViewingLayer>(
        LayerType::Middle, SubLayerType::ShopImageViewingLayer);
    if (clearing.IsCancelled()) {
        viewer->Close(CloseMode::Force);
        co_return;
    }
    imageViewer = viewer;
    viewer->SetDelegate({this, [this](int page) {
                             if (shopGachaLayer)
                                 shopGachaLayer->MoveToPanel(page);
                         }});
    viewer->Setup(index,
                  {this,
                   [this] {
                       if (shopGachaLayer)
                           shopGachaLayer->SetPlayBanner(true);
                   }},
                  std::move(images), std::move(descriptions));
}

void GachaSelector::OpenFreebiePopup()
{
    OpenFreebiePopupAsync().Forget();
}

Task<> GachaSelector::OpenFreebiePopupAsync()
{
    if (!detail->has_freebie_popup())
        co_return;
    const Ref<ShopFreebieLayer> popup =
        co_await LayerHandler().AddLayerAsync<ShopFreebieLayer>(LayerType::Front, SubLayerType::ShopFreebieLayer);
    // Clear saw no popup to close if it ran during the wait, so the new one is closed here instead
    // of being kept.
    if (clearing.IsCancelled()) {
        popup->Close(CloseMode::Force);
        co_return;
    }
    freebiePopup = popup;
    co_await popup->Setup(ShopFreebieLayoutData(detail->freebie_popup(), Master().Item()), onReceiveFreebie);
}

// Closing

void GachaSelector::SetRevival(bool isRevival)
{
    if (shopGachaLayer)
        shopGachaLayer->SetRevival(isRevival);
}

// Takes the gestures off the stage: listeners and handlers go before the layer they hang on is
// closed. The member is emptied before Close, so a later OpenDefaultAsync opens a new layer.
void GachaSelector::CloseDefault()
{
    potItemHolder->DisplayMixBackground(false);
    gestureListeners.Clear();
    if (stageGestures)
        stageGestures->UnregisterGestures();
    if (const Ref<GestureLayer> gestures = std::exchange(gestureLayer, nullptr))
        gestures->Close(CloseMode::Force);
}

void GachaSelector::Clear()
{
    // The flows still running for this theme stop here: the deferred selection, the try-ons and the openings.
    clearing.Cancel();
    loaded = false;
    CloseDefault();
    shopHomController->DisposeRenderTextureMode();
    shopHomController->Clear();
    shopPomletController->Clear();
    potItemHolder->ActiveRenderTextureMode(false);
    potItemHolder->Clear();
    // Late callbacks test this reference and do nothing once it is null; the layer itself is
    // removed at the end.
    shopGachaLayer = nullptr;
    if (const Ref<ShopImageViewingLayer> viewer = std::exchange(imageViewer, nullptr))
        viewer->Close(CloseMode::Force);
    if (const Ref<ShopFreebieLayer> popup = std::exchange(freebiePopup, nullptr))
        popup->Close(CloseMode::Force);
    LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::ShopGachaLayer}).Forget();
}

void GachaSelector::Dispose()
{
    // Clear still uses the holder, so the holder is disposed of last.
    Clear();
    potItemHolder->Dispose();
}

Task<> GachaSelector::PointTutorialArrow(Vec2 position, Vec2 offset)
{
    // Waits until the earlier arrow is gone, so that the removal cannot take the new one with it.
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::TutorialArrow});
    const auto arrow =
        co_await LayerHandler().AddLayerAsync<Tutorial::TutorialArrow>(LayerType::Middle, SubLayerType::TutorialArrow);
    arrow->SetupRectTransformPosition(position, offset);
}

} // namespace Verant::Pomlet
