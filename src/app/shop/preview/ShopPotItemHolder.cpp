/*
 * Runs the try-on of island items on a layout of its own. Setup comes first, since it builds the
 * camera handler, layouter, cell map and creature slots that the other methods use; CreateAsync
 * then lays out the items and follows the undo count. UpdateItem and UndoEquips change that layout
 * and finish in AfterLayoutChange, which derives music, background colour and wandering creatures
 * from the items now placed. Margins are held in world units and recomputed by UpdateFooterHeight.
 * SetDeactive ends the subscriptions, so SetFooterHeight and CreateAsync must run again to renew
 * them.
 */
#include "app/shop/preview/ShopPotItemHolder.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/mini/RambleMiniPomletSlots.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayoutDefine.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/island/IslandMusic.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundGroup.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopPotItemHolder);

namespace {

using Define = PotLayout::Define;
using ::item_type_enum::BACKGROUND_COLOR;
using ::item_type_enum::FILTER;
using ::item_type_enum::FRAME;
using ::item_type_enum::ISLAND_BGM;
using ::item_type_enum::ISLAND_SOUND_BGM;

/// How far a pinch may take the camera in from the whole island.
constexpr float MaxZoomScale = 3;
// The camera height of the whole-island view. The instant and the animated path of ChangeViewMode
// share it, so both end at the same place.
constexpr float ViewModeY = -3;
// This position and the size below are what FocusCenter hands to FocusCamera.
constexpr Vec3 CenterPosition{0, -1, -5};
constexpr float CenterSize = 3.8f;
constexpr float MixFadeSeconds = 0.3f;
constexpr Vec3 WindNozzleEuler{45, 90, 0};
/// How far in front of the items on its cell a wandering creature draws.
constexpr int RambleOrderOffset = 1;

// The two music types share one place on the island: FirstPlacedOfSlot uses this so that an item
// of either type displaces one of the other.
bool IsMusic(::item_type_enum::ItemType type)
{
    return type == ISLAND_BGM || type == ISLAND_SOUND_BGM;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares CellMap,
// and a `std::unique_ptr` member needs the complete type wherever it may be destroyed.
ShopPotItemHolder::ShopPotItemHolder() = default;
ShopPotItemHolder::~ShopPotItemHolder() = default;

void ShopPotItemHolder::Describe(Fields& fields)
{
    // The scene camera is required and is used without a null check throughout; the sub camera and
    // the mixed background may be absent, hence the checks around them.
    FIELDS(sceneCamera);
    OPTIONAL_FIELDS(subCamera, mixBg);
}

void ShopPotItemHolder::OnCreate()
{
    SetActiveMixBackground(false);
}

void ShopPotItemHolder::OnDestroy()
{
    disposables.Clear();
    countDisposables.Clear();
    if (rambles)
        rambles->Clear();
}

void ShopPotItemHolder::Setup(MasterHandler& masterHandler, AssetHandler& assets, ISoundHandler& sound,
                              SafeArea safeArea, float header, Callback<> onPlayShopBgm,
                              IslandRambleMiniPomlet::GetRambleData rambleData)
{
    Setup(masterHandler, Make<BundlePotItemWaiter>(Ref<Trellis::AssetWaiter<Template>>(assets.PotItem())), sound,
          safeArea, header, std::move(onPlayShopBgm), std::move(rambleData));
}

// The island's frame items are fitted to the camera's view alone: the layouter takes no insets.
void ShopPotItemHolder::Setup(MasterHandler& masterHandler, Ref<PotItemWaiter> waiter, ISoundHandler& sound, SafeArea,
                              float header, Callback<> onPlayShopBgm, IslandRambleMiniPomlet::GetRambleData rambleData)
{
    // Stored in pixels; UpdateFooterHeight converts it to world units, so a changed header height
    // takes effect at the next margin update.
    headerHeight = header;
    master = &masterHandler;
    soundHandler = &sound;
    getRambleData = std::move(rambleData);

    windNozzle = Node::Create("WindNozzle");
    windNozzle->SetParent(Ref<Node>(GetNode()));
    windNozzle->SetLocalEuler(WindNozzleEuler);

    // Must exist before the layouter, whose settings take the view mode's orthographic size from
    // it.
    cameraHandler = Make<PotCameraHandler>(sceneCamera, PotCameraHandler::Mode::Home, subCamera, MaxZoomScale);
    potLayouter =
        Make<PotLayouter>(PotLayouter::Setting{.viewModeOrthographicSize = cameraHandler->ViewModeOrthographicSize(),
                                               .layoutMode = true,
                                               .parent = Ref<Node>(GetNode()),
                                               .frameParent = Ref<Node>(&sceneCamera->GetNode()),
                                               .soundHandler = &sound},
                          waiter, waiter);
    if (subCamera)
        subCamera->SetEnabled(false);
    playShopBgm = std::move(onPlayShopBgm);
    potMap = std::make_unique<CellMap>();
    // The slots work on the cell map by reference, so the map is created first; it is also
    // declared before them and therefore destroyed after them.
    rambles = Make<RambleMiniPomletSlots>(*potMap, Ref<Node>(GetNode()), getRambleData);
    // Starts with empty creature lists. UpdateRambleMiniPomlet registers the wandering creatures
    // here, which is what lets OnCreatureScrollStarted find them under a finger.
    creatureOperator = Make<CreatureOperator>(nullptr, std::make_shared<std::vector<Ref<IslandPomlet>>>(), nullptr,
                                              std::make_shared<std::vector<Ref<IslandPomlet>>>());
}

const Ref<Camera>& ShopPotItemHolder::TargetCamera() const
{
    // Falls back to the scene's camera before Setup and after Dispose, when there is no handler to
    // ask.
    return cameraHandler ? cameraHandler->TargetCamera() : sceneCamera;
}

const ::master::ClientItemMst* ShopPotItemHolder::Row(const std::string& itemId) const
{
    // Null for an id the master data does not know, and before Setup; callers must test it.
    return master ? master->Item().GetOrDefault(itemId).Get() : nullptr;
}

// Showing

void ShopPotItemHolder::SetSubCameraChildrenActive(bool active)
{
    if (!subCamera)
        return;
    for (const Ref<Node>& child : subCamera->GetNode().Children())
        child->SetActive(active);
}

void ShopPotItemHolder::SetActive()
{
    GetNode().SetActive(true);
    SetSubCameraChildrenActive(true);
}

void ShopPotItemHolder::SetDeactive()
{
    // Both groups end here: the footer and camera watches from SetFooterHeight, and the undo count
    // from CreateAsync. SetActive does not bring them back.
    disposables.Clear();
    countDisposables.Clear();
    if (cameraHandler)
        cameraHandler->Stop();
    GetNode().SetActive(false);
    SetSubCameraChildrenActive(false);
    SetActiveMixBackground(false);
}

void ShopPotItemHolder::HideItem(bool hide, const std::vector<ItemType>& types)
{
    for (const ItemType type : types)
        potLayouter->HideByItemType(type, !hide);
    potLayouter->HiddenParticleObject(hide);
}

void ShopPotItemHolder::HideAll(bool hide)
{
    potLayouter->SetHidden(hide);
}

void ShopPotItemHolder::StopAllAnimation()
{
    if (potLayouter)
        potLayouter->StopAllAnimation();
}

void ShopPotItemHolder::ActiveRenderTextureMode(bool active)
{
    if (subCamera)
        subCamera->SetEnabled(active);
}

void ShopPotItemHolder::Clear()
{
    // The forced form jumps to the whole island at once, so no camera move is left running on a
    // stage that is being switched off.
    ChangeViewMode(true);
    SetDeactive();
    if (potLayouter)
        potLayouter->Clear();
    if (rambles)
        rambles->Clear();
    draggingCreature = nullptr;
}

void ShopPotItemHolder::Dispose()
{
    // Clear still needs the camera handler to reset the view, so the handler is disposed of and
    // dropped afterwards. From then on the camera methods find it null and return early.
    Clear();
    if (cameraHandler)
        cameraHandler->Dispose();
    cameraHandler = nullptr;
}

// The layout

Task<> ShopPotItemHolder::CreateAsync(Layout layout, std::string shopType)
{
    co_await potLayouter->CreateAsync(std::move(layout));
    // The lambda reads `enableUndo` each time it fires, so a callback given later through
    // SetDelegate is used without subscribing again.
    countDisposables.Add(equipHistory.Count().Subscribe(this, [this](int count) {
        if (enableUndo)
            enableUndo(count > 0);
    }));
    PlayShopTopBgm(shopType);
    UpdateBackgroundColor();
    co_await UpdateRambleMiniPomlet();
}

bool ShopPotItemHolder::IsEquipped(std::string_view itemId) const
{
    return potLayouter && potLayouter->IsPlaced(itemId);
}

// Returns the id of the first item, in layout order, that occupies the place of `type`, or an
// empty string when there is none. Places are compared by name, except that music types match each
// other: with an ISLAND_SOUND_BGM item placed, asking for ISLAND_BGM returns that item.
std::string ShopPotItemHolder::FirstPlacedOfSlot(ItemType type) const
{
    const std::string slot = Define::ItemTypeToDefineName(type);
    for (const auto& entry : potLayouter->CurrentEquipItems()) {
        const ItemType placed = Define::DefineNameToItemType(entry.position());
        if (IsMusic(type) ? IsMusic(placed) : entry.position() == slot)
            return entry.item_id();
    }
    return {};
}

Task<std::string> ShopPotItemHolder::UpdateItem(Ref<const ::master::ClientItemMst> item, bool isNeedReplaceItem)
{
    // Holding a reference of its own keeps the layouter alive while this coroutine is suspended.
    const Ref<PotLayouter> layouter = potLayouter;
    // Taken before anything changes, as this is the layout that undo brings back.
    const Layout before = layouter->CurrentEquipItems();
    const ItemType type = item->type();

    if (layouter->IsPlaced(item->id())) {
        MoveCameraToPosition(*item);
        // The last item of a type may be one the island cannot do without; a message from the
        // define table then refuses the removal. The camera has already moved to the item by this
        // point, but the history and layout are untouched.
        if (layouter->Count(type) == 1)
            if (std::optional<std::string> refusal = Define::LocalizedNotRemovedMessage(type))
                co_return *refusal;
        PushHistory(before);
        layouter->RemoveFixedItem(item->id());
        co_await AfterLayoutChange();
        co_return "";
    }

    // What the new item takes the place of goes only once it stands, so that one that fails to load leaves the
    // island as it was.
    std::string replaced;
    if (!Define::IsSingleEquip(type)) {
        const int limit = Define::EquipLimit(type);
        // With a limit of 3 and three items placed, a fourth is refused with the number 3 in the
        // message, or, when replacing is asked for, marks the first placed one for removal. With
        // two placed, nothing is replaced.
        if (layouter->Count(type) >= limit) {
            if (!isNeedReplaceItem)
                co_return Format(LocalizeManager::Instance().Get(LimitMessage, FileName), limit);
            replaced = FirstPlacedOfSlot(type);
        }
    } else {
        replaced = FirstPlacedOfSlot(type);
    }
    // Pushed before the load starts; a failed load pops it again, so undo never gets a step that
    // changed nothing.
    PushHistory(before);
    if (!co_await layouter->SetFixedItemAsync(*item)) {
        PopHistory();
        co_return "";
    }
    if (type == FRAME)
        MoveFrameItems(sceneCamera->GetNode().LocalPosition().y, 0, potBottomMargin.y);
    // `replaced` is empty when the place was free or the limit was not reached. The id comparison
    // keeps the item just placed from being removed.
    if (!replaced.empty() && replaced != item->id())
        layouter->RemoveFixedItem(replaced);
    MoveCameraToPosition(*item);
    co_await AfterLayoutChange();
    co_return "";
}

// Shared ending of putting on, taking off and undoing. It reads the layouter's current items, so
// it must run after the layout has changed.
Task<> ShopPotItemHolder::AfterLayoutChange()
{
    PlayIslandItemBgm();
    UpdateBackgroundColor();
    co_await UpdateRambleMiniPomlet();
}

void ShopPotItemHolder::PushHistory(const Layout& layout)
{
    equipHistory.Push(layout);
}

std::optional<ShopPotItemHolder::Layout> ShopPotItemHolder::PopHistory()
{
    return equipHistory.Pop();
}

Task<> ShopPotItemHolder::UndoEquips()
{
    // The step is consumed and the present layout is not pushed in its place, so an undo cannot
    // itself be undone. With an empty history nothing happens.
    std::optional<Layout> before = PopHistory();
    if (!before)
        co_return;
    co_await potLayouter->CreateAsync(std::move(*before));
    MoveFrameItems(sceneCamera->GetNode().LocalPosition().y, 0, potBottomMargin.y);
    co_await AfterLayoutChange();
}

void ShopPotItemHolder::SetAbsorbMainPomletColor(std::vector<Color> colors)
{
    potLayouter->SetMainPomletColor(std::move(colors));
    potLayouter->UpdateAbsorbMainPomletColor();
}

void ShopPotItemHolder::SetDelegate(Callback<void(bool)> onEnableUndo)
{
    enableUndo = std::move(onEnableUndo);
    // The screen that takes the button over learns at once whether there is anything to undo.
    equipHistory.NotifyCount();
}

// Music and colour

void ShopPotItemHolder::PlayShopTopBgm(std::string_view shopType)
{
    // Any other kind of shop leaves the music as it is.
    if (shopType == "Gacha" || shopType == "DeroverShop")
        PlayIslandItemBgm();
    else if (shopType == "LuckyBag" && playShopBgm)
        playShopBgm();
}

void ShopPotItemHolder::PlayIslandItemBgm()
{
    if (!soundHandler)
        return;
    std::vector<std::string> placed;
    for (const auto& entry : potLayouter->CurrentEquipItems())
        placed.push_back(entry.item_id());
    // The tried island plays as the island would, but for the shop's own music where the island's tune would be.
    const auto [music, ambient] = master ? FindIslandItemMusic(master->Item(), placed) : IslandItemMusic{};
    if (music)
        soundHandler->PlayIslandBgmItem(*music);
    else if (!ambient.empty())
        soundHandler->Stop(SoundGroup::Bgm);
    else if (playShopBgm)
        playShopBgm();
    // Called even when `ambient` is empty, so the environmental sound is told of each change,
    // including the removal of its item.
    soundHandler->PlayIslandEnvironmentalItem(ambient);
}

void ShopPotItemHolder::PlayBazaarTopBgm()
{
    if (playShopBgm)
        playShopBgm();
}

void ShopPotItemHolder::UpdateBackgroundColor()
{
    // White stands when no background colour item is placed; otherwise the first one in the layout
    // decides. The result is also kept in `defaultBgColor`, which stays available after
    // SetMixBackgroundColor has recoloured the camera.
    Color color = Color::White();
    for (const auto& entry : potLayouter->CurrentEquipItems())
        if (const ::master::ClientItemMst* row = Row(entry.item_id()); row && row->type() == BACKGROUND_COLOR) {
            color = potLayouter->GetIslandBackgroundColor(entry.item_id());
            break;
        }
    defaultBgColor = color;
    sceneCamera->SetBackgroundColor(color);
}

void ShopPotItemHolder::SetActiveMixBackground(bool active)
{
    for (const Ref<SpriteRenderer>& sprite : mixBg)
        if (sprite)
            sprite->GetNode().SetActive(active);
    mixBgEnable = active;
}

void ShopPotItemHolder::SetMixBackgroundColor(Color color)
{
    mixBgColor = color;
    for (const Ref<SpriteRenderer>& sprite : mixBg)
        if (sprite)
            sprite->SetColor(color);
    sceneCamera->SetBackgroundColor(color);
}

void ShopPotItemHolder::DisplayMixBackground(bool active)
{
    // Repeated calls with the same state return here, so a fade already under way is not
    // restarted.
    if (active == mixBgEnable)
        return;
    mixBgEnable = active;
    for (const Ref<SpriteRenderer>& sprite : mixBg) {
        if (!sprite)
            continue;
        // A fade-out still running would switch the node off on completion, even though it had
        // just been shown again, so it is stopped before the new fade begins.
        Tweens::Kill(sprite);
        if (active) {
            sprite->SetColor(mixBgColor.WithAlpha(0));
            sprite->GetNode().SetActive(true);
            Tweens::Tint(sprite, mixBgColor, MixFadeSeconds);
        } else {
            Tweens::Fade(sprite, 0, MixFadeSeconds).OnComplete(sprite, [sprite] {
                sprite->GetNode().SetActive(false);
            });
        }
    }
}

// Margins and camera

void ShopPotItemHolder::SetFooterHeight(const Observable<float>& footerHeight)
{
    // Dropping the earlier subscriptions first means a second call replaces the footer being
    // followed instead of adding another.
    disposables.Clear();
    disposables.Add(footerHeight.Subscribe(this, [this](float height) {
        uiFooterHeight = height;
        UpdateFooterHeight(height);
    }));
    // The frame items must follow the camera vertically, however it is moved, so its height is
    // watched. The weak reference keeps the watch from prolonging the camera's life; once it is
    // gone the value is 0.
    disposables.Add(Streams::Watch([camera = Weak(sceneCamera)] {
                        return camera ? camera->GetNode().LocalPosition().y : 0.0f;
                    }).Subscribe(this, [this](float y) { MoveFrameItems(y, potTopMargin.y, potBottomMargin.y); }));
}

void ShopPotItemHolder::UpdateFooterHeight(float height)
{
    // An orthographic camera shows twice its size in height, spread over the screen's pixels. With
    // size 5 and a screen 1000 pixels high, one pixel is 0.01 units: a header of 200 gives a top
    // margin of 2, a footer of 100 a bottom margin of -1.
    const float worldPerPixel = 2 * sceneCamera->Size() / static_cast<float>(Screen::Height);
    potTopMargin = {0, headerHeight * worldPerPixel};
    potBottomMargin = {0, -height * worldPerPixel};
    if (!cameraHandler)
        return;
    // Placing the camera during a tween would fight the running move, so only the frame items are
    // updated then. The callbacks in ChangeViewMode and FocusCamera call this method again at the
    // end of their moves to catch up.
    if (!Tweens::IsTweening(Ref<Node>(&sceneCamera->GetNode())) && !Tweens::IsTweening(sceneCamera))
        cameraHandler->SetCameraPositionWithMargin(sceneCamera->GetNode().LocalPosition(), potTopMargin,
                                                   potBottomMargin, GetNode().IsActiveInHierarchy());
    MoveFrameItems(sceneCamera->GetNode().LocalPosition().y, potTopMargin.y, potBottomMargin.y);
}

void ShopPotItemHolder::MoveFrameItems(float cameraY, float top, float bottom)
{
    if (potLayouter)
        potLayouter->UpdateFrameItemPositionWithMargin(cameraY, top, bottom);
}

void ShopPotItemHolder::ChangeViewMode(bool force)
{
    if (!cameraHandler)
        return;
    if (force) {
        cameraHandler->SetViewMode(ViewModeY);
        return;
    }
    cameraHandler->TransitionToViewMode(ViewModeY, potTopMargin, potBottomMargin,
                                        {this, [this] { UpdateFooterHeight(uiFooterHeight); }});
}

void ShopPotItemHolder::CameraScroll(Vec3 delta)
{
    if (cameraHandler)
        cameraHandler->OnScroll(Vec2(delta), potTopMargin, potBottomMargin);
}

void ShopPotItemHolder::CameraZoom(float deltaScale)
{
    if (!cameraHandler)
        return;
    cameraHandler->OnZoom(deltaScale, GetNode().IsActiveInHierarchy());
    // Zooming changes the camera's size and with it the world length of a pixel, so the margins
    // are recalculated: at half the size they are half as large.
    UpdateFooterHeight(uiFooterHeight);
}

void ShopPotItemHolder::FocusCenter(float duration, Callback<> onEnd)
{
    FocusCamera(CenterPosition, CenterSize, duration, std::move(onEnd));
}

// Margins are brought up to date before `onEnd` runs, so the caller sees the settled camera.
// Without a camera handler it returns at once and `onEnd` is not called.
void ShopPotItemHolder::FocusCamera(Vec3 position, float size, float duration, Callback<> onEnd)
{
    if (!cameraHandler)
        return;
    cameraHandler->FocusCameraTo(position, size, duration,
                                 {this,
                                  [this, onEnd = std::move(onEnd)] {
                                      UpdateFooterHeight(uiFooterHeight);
                                      if (onEnd)
                                          onEnd();
                                  }},
                                 GetNode().IsActiveInHierarchy());
}

void ShopPotItemHolder::MoveCameraToPosition(const ::master::ClientItemMst& item)
{
    if (!cameraHandler)
        return;
    const Vec3 camera = sceneCamera->GetNode().LocalPosition();
    // Half the bottom margin is added to centre the item in the space above the footer. With a
    // margin of -1 the camera aims 0.5 below the item, which then appears 0.5 above the middle of
    // the screen.
    const Vec3 target{camera.x, Define::GetItemYPosition(item.type()) + 0.5f * potBottomMargin.y, camera.z};
    const ::master::ClientItemMst& shown = item;
    // Capturing `shown` by value copies the row itself, so the callback does not depend on the
    // caller's item still existing when the move ends. A FILTER item gets no pop and flash.
    cameraHandler->MoveCameraWithMargin(target, potTopMargin, potBottomMargin, Ease::OutCubic,
                                        {this, [this, shown] {
                                             if (shown.type() != FILTER && potLayouter)
                                                 potLayouter->PopAnFlashSingleItem(shown);
                                         }});
}

Ref<PotObject> ShopPotItemHolder::TryGetHitItem(Vec2 screenPoint) const
{
    Ref<PotObject> hit;
    if (!potLayouter || !TargetCamera() || !potLayouter->TryGetHitFrontFixedObject(*TargetCamera(), screenPoint, hit))
        return nullptr;
    return hit;
}

// The rambling creatures

Task<> ShopPotItemHolder::UpdateRambleMiniPomlet()
{
    if (!rambles || !creatureOperator)
        co_return;
    const Ref<CreatureOperator> registry = creatureOperator;
    // The old creatures leave the registry before the slots change, so a touch during the wait
    // cannot pick up one that is being replaced. The live ones are registered after Follow has
    // finished.
    registry->RemoveRambleMiniPomlet();
    co_await rambles->Follow(RambleMiniPomletSlots::RambleItemIds(potLayouter->CurrentEquipItems()), RambleOrderOffset);
    // A creature whose ramble item was taken off is let go, while a drag of one still in its slot
    // carries on.
    if (draggingCreature && !rambles->Holds(draggingCreature.Get()))
        draggingCreature = nullptr;
    registry->AddRambleMiniPomlet(rambles->Live());
}

void ShopPotItemHolder::OnCreatureScrollStarted(Vec2 screenPoint)
{
    if (!creatureOperator || !TargetCamera())
        return;
    const Ref<PotCellObject> hit = creatureOperator->TryGetHitCreature(*TargetCamera(), screenPoint);
    // The cast gives null both for no hit and for another kind of object, so one test covers both.
    // PickUp may still refuse, and then no drag starts and OnCreatureScroll returns false.
    auto* ramble = dynamic_cast<IslandRambleMiniPomlet*>(hit.Get());
    if (!ramble || !RambleMiniPomletSlots::PickUp(*ramble))
        return;
    draggingCreature = Ref<IslandRambleMiniPomlet>(ramble);
}

bool ShopPotItemHolder::OnCreatureScroll(Vec3 delta)
{
    if (!draggingCreature)
        return false;
    RambleMiniPomletSlots::Carry(*draggingCreature, delta);
    return true;
}

void ShopPotItemHolder::OnCreatureScrollCompleted(Vec2)
{
    // The member is emptied before the creature reacts, so the drag is already over when
    // PlayScrollCompleted runs. Without a data callback the creature receives no ramble data.
    const Ref<IslandRambleMiniPomlet> creature = std::move(draggingCreature);
    draggingCreature = nullptr;
    if (creature)
        creature->PlayScrollCompleted(getRambleData ? getRambleData(creature->RambleItemId()) : std::nullopt);
}

const std::array<Ref<IslandRambleMiniPomlet>, ShopPotItemHolder::RambleSlots>&
ShopPotItemHolder::RambleMiniPomlets() const
{
    // The method returns a reference, so the empty answer given before Setup needs storage that
    // outlives the call.
    static const std::array<Ref<IslandRambleMiniPomlet>, RambleSlots> none;
    return rambles ? rambles->Get() : none;
}

} // namespace Verant::Pomlet
