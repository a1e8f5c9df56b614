/*
 * Runs two independent sets of creatures. The prize picture belongs to `pomletRenderer`:
 * `CreatePrizeRawImage` replaces the renderer, and the creatures load into it afterwards, each
 * then replaying its animation. The live samples hang under `creatureHolder`:
 * `PrepareSampleCreatures` makes what is absent or restarts the wanderers, the scroll methods move
 * the one in `draggingCreature`, and `ResetRamblePomletPosition` stops them until the next
 * opening. `Init` has to come first, since the samples need its handlers and the hit test its
 * camera. Loading is asynchronous, so code after a wait works from what it kept before it.
 */
#include "app/luckyjumbo/LuckyJumboSampleCreatureController.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletSlots.h"
#include "app/field/CellMap.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/luckyjumbo/IGetLuckyJumboHandlers.h"
#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/view/RambleMiniPomletRawRenderer.h"
#include "app/sound/ISoundHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "fashion/fashion.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboSampleCreatureController);

namespace {

/// The wanderers' field is an empty island's.
constexpr std::string_view FieldLayerName = "Pot";
/// A horizontal drag step at least this long turns the held creature.
constexpr float TurnStep = 0.2f;

} // namespace

// Constructor and destructor are defined here because the header only declares `CellMap`, and
// `unique_ptr` needs the whole type to delete it.
LuckyJumboSampleCreatureController::LuckyJumboSampleCreatureController() : potMap(std::make_unique<CellMap>()) {}

LuckyJumboSampleCreatureController::~LuckyJumboSampleCreatureController() = default;

void LuckyJumboSampleCreatureController::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(prizeDisplaySetting, creatureHolder, rambleMiniPomletHolder);
    OPTIONAL_FIELDS(HomPosition, PomletPosition);
}

void LuckyJumboSampleCreatureController::Init(IGetLuckyJumboHandlers& owner, const Ref<Camera>& camera)
{
    // Held weakly, so the controller does not keep its owner alive; users of `handlers` take a
    // `Ref` first and cope with null.
    handlers = Weak<IGetLuckyJumboHandlers>(&owner);
    creatureCamera = camera;
    InitCameraByScreen();
}

void LuckyJumboSampleCreatureController::InitCameraByScreen()
{
    // One world unit keeps the pixels it has on a screen 1335 pixels tall.
    if (creatureCamera)
        creatureCamera->SetSize(creatureCamera->Size() * (static_cast<float>(Screen::Height) / BaseHeight));
}

// Turns item ids into display entries. With entries A and B, the ids A and X give A by id and then
// B, because X is unknown and stands at index 1. An id with neither match is dropped, so the
// result can be shorter than `ids`.
std::vector<LuckyJumboPrizeDisplaySettings::Prize>
LuckyJumboSampleCreatureController::GetPrizeDisplayInfo(const std::vector<std::string>& ids) const
{
    std::vector<LuckyJumboPrizeDisplaySettings::Prize> prizes;
    if (!prizeDisplaySetting)
        return prizes;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // An item that the settings do not place shows the entry at its place, with that entry's own creature.
        auto prize = prizeDisplaySetting->Get(ids[index]);
        if (!prize)
            prize = prizeDisplaySetting->Get(static_cast<int>(index));
        if (prize)
            prizes.push_back(std::move(*prize));
    }
    return prizes;
}

void LuckyJumboSampleCreatureController::CreatePrizeRawImage(const std::vector<std::string>& itemIdList,
                                                             const Ref<RawImage>& image)
{
    if (!image)
        return;
    const auto prizes = GetPrizeDisplayInfo(itemIdList);
    // Hidden while its texture is replaced, as the old renderer is disposed before the new one
    // exists.
    image->GetNode().SetActive(false);
    const auto rect = image->GetNode().Get<RectTransform>();
    const Vec2 size = rect->Size();
    DisposeTopRambleItems();
    pomletRenderer = Make<RambleMiniPomletRawRenderer>(TopPomletCameraOrthoSize,
                                                       Vec2Int(static_cast<int>(size.x), static_cast<int>(size.y)));
    // The renderer must be in place before this loop, because each task picks it up from the
    // member. The tasks are not awaited: the image is shown again without waiting for them, and
    // creatures appear as they load.
    for (std::size_t index = 0; index < prizes.size(); ++index)
        CreateStableMiniPomlet(prizes[index], static_cast<int>(index)).Forget();
    image->SetTexture(pomletRenderer->Texture());
    image->GetNode().SetActive(true);
}

// Takes the prize by value, since the caller's list is gone long before the waits here are over.
Task<> LuckyJumboSampleCreatureController::CreateStableMiniPomlet(LuckyJumboPrizeDisplaySettings::Prize prize,
                                                                  int index)
{
    // Kept to notice a change during the load: if the picture was rebuilt or released meanwhile,
    // `pomletRenderer` no longer matches and the late creature is destroyed instead of joining the
    // wrong picture.
    const Ref<RambleMiniPomletRawRenderer> renderer = pomletRenderer;
    if (!renderer || !renderer->Wrapper())
        co_return;
    const Ref<RambleMiniPomlet> creature = co_await RambleMiniPomletCreator::CreateAsync(prize.id, renderer->Wrapper());
    if (!creature)
        co_return;
    if (!renderer->Wrapper() || renderer != pomletRenderer) {
        creature->GetNode().Destroy();
        co_return;
    }
    creature->SetScale(1, 1);
    creature->GetNode().SetLocalPosition({prize.position.x, prize.position.y, 0});
    creature->GetNode().SetLocalScale(Vec3(prize.scale));
    creature->SetDirection(prize.direction);
    creature->SetMaterialForRenderTexture();
    // The prizes start one after another, by their place in the list.
    co_await Delay((prize.waitTimeBeforeAnimPlayMS + prize.waitTimeDiffMS * index) / 1000.0, creature->Lifetime());
    PlayAnimation(creature, prize.animType, prize.intervalMS);
}

void LuckyJumboSampleCreatureController::PlayAnimation(Ref<RambleMiniPomlet> creature,
                                                       RambleMiniPomlet::AnimationType type, int intervalMS)
{
    if (!creature || !creature->Animation())
        return;
    // The callback leads through `ReplayAfter` back to this method, so the animation repeats for
    // the life of the rig, with a pause of `intervalMS` between two plays.
    creature->Animation()->Play(type, 0, false, {this, [this, creature, type, intervalMS] {
                                                     ReplayAfter(creature, type, intervalMS).Forget();
                                                 }});
}

Task<> LuckyJumboSampleCreatureController::ReplayAfter(Ref<RambleMiniPomlet> creature,
                                                       RambleMiniPomlet::AnimationType type, int intervalMS)
{
    // The wait ends with the rig: a destroyed prize plays no more.
    co_await Delay(intervalMS / 1000.0, creature->Lifetime());
    PlayAnimation(creature, type, intervalMS);
}

void LuckyJumboSampleCreatureController::DisposeTopRambleItems()
{
    if (pomletRenderer)
        pomletRenderer->Dispose();
    pomletRenderer = nullptr;
}

void LuckyJumboSampleCreatureController::Unload()
{
    DisposeSampleLayerCreatures();
    DisposeTopRambleItems();
}

// Repeats the work of `Unload` for a controller destroyed without it; after an `Unload` the lists
// are empty and the references null.
void LuckyJumboSampleCreatureController::OnDestroy()
{
    DisposeSampleLayerCreatures();
    DisposeTopRambleItems();
    Component::OnDestroy();
}

void LuckyJumboSampleCreatureController::DisposeSampleLayerCreatures()
{
    draggingCreature = nullptr;
    // The wanderers leave the cell map while they still exist; only then are their nodes destroyed
    // and the references dropped. Emptying the members also makes `IsCreatureCreated` false, so
    // the next opening makes new samples.
    for (const auto& ramble : rambleMiniPomlets)
        potMap->RemoveCellObject(*ramble);
    if (creatureHolder)
        creatureHolder->DestroyChildren();
    hom = nullptr;
    pomlet = nullptr;
    rambleMiniPomlets.clear();
}

// For the prizes a, a and b the kinds are a and b, so one wanderer of each gives a count of 2 and,
// with the other two samples present, true.
bool LuckyJumboSampleCreatureController::IsCreatureCreated(const CreatureInfo& info) const
{
    // Each kind of prize wanders once, however often the list names it.
    std::vector<std::string> kinds = info.PrizeRambleIds;
    std::ranges::sort(kinds);
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    std::size_t made = 0;
    for (const auto& kind : kinds)
        if (std::ranges::any_of(rambleMiniPomlets,
                                [&kind](const auto& ramble) { return ramble->RambleItemId() == kind; }))
            ++made;
    return pomlet && hom && made == kinds.size();
}

Task<> LuckyJumboSampleCreatureController::PrepareSampleCreatures(CreatureInfo info)
{
    // Everything is there already: the agents that `ResetRamblePomletPosition` stopped start
    // again, and no loading indicator is shown.
    if (IsCreatureCreated(info)) {
        for (const auto& ramble : rambleMiniPomlets)
            if (ramble->Agent())
                ramble->Agent()->Start();
        co_return;
    }
    const Ref<IGetLuckyJumboHandlers> owner = handlers;
    if (!owner)
        co_return;
    // The indicator closes however the making ends.
    const auto loading = co_await owner->GetLayerHandler().HoldLoading(LoadingType::Normal);
    co_await CreateSampleCreatures(std::move(info));
}

// Makes only what is absent, so a call after a failed one continues where that stopped. The
// creature comes before the avatar, which takes over its colours. Wanderers are made one at a
// time: for a repeated item the first is already in the list when the second is checked.
Task<> LuckyJumboSampleCreatureController::CreateSampleCreatures(CreatureInfo info)
{
    if (!pomlet)
        co_await CreatePomlet(info.PomletId);
    if (!hom)
        co_await CreateHom(info.HomCoordinate);
    for (const std::string& itemId : info.PrizeRambleIds)
        if (std::ranges::none_of(rambleMiniPomlets,
                                 [&itemId](const auto& ramble) { return ramble->RambleItemId() == itemId; }))
            co_await CreateMovingMiniPomlet(itemId);
}

Task<> LuckyJumboSampleCreatureController::CreatePomlet(std::string pomletId)
{
    IslandPomlet::CreateParameter param;
    param.pomletId = std::move(pomletId);
    param.direction = AvatarDef::Direction::LEFT_DOWN;
    param.satiation = 100;
    const Ref<IslandPomlet> made = co_await IslandPomlet::CreateAsync(param, CreatureScale, creatureHolder);
    // Without this creature there is no sample to show, so the failure is thrown and reaches the
    // catch in the scene's `OpenPrizeSampleFlow`.
    if (!made)
        throw Error("the sample creature {0} cannot be drawn", param.pomletId);
    const Ref<IGetLuckyJumboHandlers> owner = handlers;
    if (owner)
        made->SetSoundHandler(&owner->GetSoundHandler());
    // It wears nothing, so nothing of it goes behind.
    made->SetupCell(std::string(FieldLayerName), 0, {0, 0}, {}, {});
    made->SetPosition(PomletPosition);
    made->PlayAnimation(IslandPomlet::AnimationType::Idle, true, {});
    // Stored last, so the member is never set to a creature that is only half set up.
    pomlet = made;
}

Task<> LuckyJumboSampleCreatureController::CreateHom(std::shared_ptr<const ::fashion::Coordinate> coordinate)
{
    IslandHom::CreateParameter param;
    param.coordinate = std::move(coordinate);
    param.direction = AvatarDef::Direction::RIGHT_DOWN;
    // The avatar gets the colours of the sample creature; if that has no entity, `pomletColors` is
    // left as it was.
    if (pomlet && pomlet->Entity()) {
        const auto& colors = pomlet->Entity()->GetColor();
        param.pomletColors = {colors.begin(), colors.end()};
    }
    const Ref<IslandHom> made = co_await IslandHom::CreateAsync(param, CreatureScale, creatureHolder);
    if (!made)
        throw Error("the sample avatar cannot be drawn");
    made->SetupCell(std::string(FieldLayerName), 0, {0, 0}, {}, {});
    made->SetPosition(HomPosition);
    made->PlayAnimation(IslandHom::AnimationType::Idle1, true, {});
    hom = made;
}

Task<> LuckyJumboSampleCreatureController::CreateMovingMiniPomlet(std::string itemId)
{
    IslandRambleMiniPomlet::CreateParameter param;
    param.itemId = itemId;
    param.self = true;
    param.position = GetRandomPosition();
    param.direction = GetRandomDirection();
    const Ref<IslandRambleMiniPomlet> made =
        co_await IslandRambleMiniPomlet::CreateAsync(param, CreatureScale, creatureHolder);
    if (!made)
        co_return; // An item without a wandering creature stays out of the sample.
    made->SetupCell(std::string(FieldLayerName), 0, param.position, {});
    // The cell given above and the place on screen are drawn separately: the cell comes from
    // `potMap`, the visible position from the sample screen's own random positions.
    made->SetPosition(LuckyJumboDefine::GetRandomSamplePosition());
    const Ref<RambleMiniPomletHolder> table = rambleMiniPomletHolder;
    // Captures the table itself rather than the controller, and hands out a copy of the entry, or
    // none for an unknown id or an absent table.
    made->SetupAgent(*potMap, [table](const std::string& id) -> std::optional<RambleMiniPomletHolder::Item> {
        const RambleMiniPomletHolder::Item* found = table ? table->Get(id) : nullptr;
        return found ? std::optional(*found) : std::nullopt;
    });
    made->Agent()->Start();
    // From here on the wanderer takes part in hit tests, duplicate checks and release, all of
    // which go through this list.
    rambleMiniPomlets.push_back(made);
}

glm::ivec2 LuckyJumboSampleCreatureController::GetRandomPosition() const
{
    // The predicate accepts every cell, so the map alone decides which are valid.
    return glm::ivec2(potMap->GetRandomValidCell([](int, int) { return true; }).Position());
}

AvatarDef::Direction LuckyJumboSampleCreatureController::GetRandomDirection()
{
    return Random::Shared().Value() < 0.5f ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
}

void LuckyJumboSampleCreatureController::ResetRamblePomletPosition()
{
    // Let go first, so that scroll events still to come find nothing held and cannot move a
    // creature that has just been scattered.
    draggingCreature = nullptr;
    for (const auto& ramble : rambleMiniPomlets) {
        if (ramble->Agent())
            ramble->Agent()->Stop();
        ramble->SetPosition(LuckyJumboDefine::GetRandomSamplePosition());
    }
}

void LuckyJumboSampleCreatureController::SetLayerElement(float factor, Rect rect)
{
    scaleFactor = factor;
    imageRect = rect;
}

// Wanderers that are inactive or sit in a parent cell object cannot be picked. On equal sort
// orders the earlier in the list wins: of 3, 7 and 7 the second is returned.
Ref<IslandRambleMiniPomlet> LuckyJumboSampleCreatureController::TryGetHitRambleCreature(Vec2 screenPoint) const
{
    if (!creatureCamera)
        return nullptr;
    Ref<IslandRambleMiniPomlet> front;
    for (const auto& ramble : rambleMiniPomlets) {
        if (!ramble->GetNode().IsActiveInHierarchy() || ramble->ParentCellObject())
            continue;
        if (!ramble->IsHit(*creatureCamera, screenPoint))
            continue;
        // The one drawn in front is picked up.
        if (!front || ramble->SortOrder() > front->SortOrder())
            front = ramble;
    }
    return front;
}

// Depth is set to 0, whatever the camera yields. Without a camera the screen point itself serves
// as the world point.
Vec3 LuckyJumboSampleCreatureController::WorldPointOf(Vec2 screenPoint) const
{
    const Vec3 world = creatureCamera ? creatureCamera->ScreenToWorld(screenPoint) : Vec3(screenPoint, 0);
    return {world.x, world.y, 0};
}

void LuckyJumboSampleCreatureController::OnCreatureScrollStarted(Vec2 screenPoint)
{
    const Ref<IslandRambleMiniPomlet> hit = TryGetHitRambleCreature(screenPoint);
    // A creature that refuses to be picked up is not remembered, so the drag that follows does not
    // move it.
    if (!hit || !RambleMiniPomletSlots::PickUp(*hit))
        return;
    draggingCreature = hit;
}

void LuckyJumboSampleCreatureController::OnCreatureScroll(Vec2 screenPoint, Vec3 delta)
{
    const Ref<IslandRambleMiniPomlet> held = draggingCreature;
    // Drags are ignored until `SetLayerElement` has given the rectangle, and once the held
    // creature is gone.
    if (!held || !imageRect)
        return;
    // The creature stands under the finger; its cell is not followed while it is held.
    held->GetNode().SetWorldPosition(WorldPointOf(screenPoint));
    // A step of -0.3 turns it left and one of 0.2 right, while 0.1 keeps the direction, so a
    // trembling finger does not flip it. Vertical movement does not count.
    if (std::abs(delta.x) >= TurnStep)
        held->SetDirection(delta.x < 0 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN);
}

void LuckyJumboSampleCreatureController::OnCreatureScrollCompleted(Vec3 /*point*/)
{
    const Ref<IslandRambleMiniPomlet> held = draggingCreature;
    // Cleared before anything else, so the drag is over even when the creature has vanished
    // meanwhile.
    draggingCreature = nullptr;
    if (!held)
        return;
    const RambleMiniPomletHolder::Item* found =
        rambleMiniPomletHolder ? rambleMiniPomletHolder->Get(held->RambleItemId()) : nullptr;
    held->PlayScrollCompleted(found ? std::optional(*found) : std::nullopt);
}

} // namespace Verant::Pomlet
