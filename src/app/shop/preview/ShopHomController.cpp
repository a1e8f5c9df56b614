/*
 * Stands one avatar on the stage, moves it between places worked out from the scene's cells, and
 * fits it to the zoom of the picture. CreateAsync builds the avatar and fills `hom`; until then
 * calls for taps, turns and outfits do nothing. Every later change of place ends in the
 * UpdatePosition that takes a Position, which stores `currentPosition`; OnZoom and
 * GetScreenPosition work from that stored place. Clear raises `generation`, which a build still
 * awaiting its rig compares with its own number before it touches the stage.
 */
#include "app/shop/preview/ShopHomController.h"

#include "app/creatures/IslandCellCreature.h"
#include "app/creatures/IslandHom.h"
#include "app/dressup/DressupHom.h"
#include "app/field/Cell.h"
#include "app/field/PotLayouter.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

#include "enum/gacha_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>
#include <stdexcept>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopHomController);

namespace {

using Direction = AvatarDef::Direction;
using Animation = Diz::AnimationTypeExtend;

// A glide to a place built in this code takes this long, near or far; places read from the scene
// carry their own time.
constexpr float MoveSeconds = 0.6f;
constexpr float TravelBlend = 0.1f;
constexpr float ArriveBlend = 0.2f;
constexpr float ZoomSettleSeconds = 0.2f;
// Compared with a squared distance, so it stands for a gap of 0.00001 units.
constexpr float StandingStill = 1e-10f;
constexpr float RectWidth = 180;
constexpr float RectHeight = 240;

// Any direction other than LEFT_DOWN becomes LEFT_DOWN, so a turned avatar always ends on one of
// these two.
Direction Flipped(Direction direction)
{
    return direction == Direction::LEFT_DOWN ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN;
}

// `from` may be the larger end, as it is for the camera: from 5 to 2 at zoom 0.5 gives 3.5. A zoom
// outside 0 to 1 stops at the nearer end.
float Lerp(float from, float to, float zoom)
{
    return from + (to - from) * std::clamp(zoom, 0.0f, 1.0f);
}

} // namespace

void ShopHomController::Describe(Fields& fields)
{
    FIELDS(potSelectCell, potSingleCell, potDoubleCell, potTripleCell, potQuadrupleCell);
    OPTIONAL_FIELDS(leftSelectPosition, pairPosition, minZoomY, maxZoomY, minZoomSize, maxZoomSize);
}

// Worked out on the first call and kept, so the cells must be read from the scene before anyone
// asks for a place; cells changed later have no effect.
const ShopHomController::Places& ShopHomController::DerivedPlaces() const
{
    if (!places) {
        Places& derived = places.emplace();
        derived.select = FromCells({potSelectCell}, {Direction::RIGHT_DOWN}).front();
        derived.single = FromCells({potSingleCell}, {Direction::RIGHT_DOWN});
        derived.doubles = FromCells(potDoubleCell, {Direction::RIGHT_DOWN, Direction::LEFT_DOWN});
        derived.triple = FromCells(potTripleCell, {Direction::RIGHT_DOWN, Direction::RIGHT_DOWN, Direction::LEFT_DOWN});
        derived.quadruple = FromCells(potQuadrupleCell, {Direction::RIGHT_DOWN, Direction::LEFT_DOWN,
                                                         Direction::RIGHT_DOWN, Direction::LEFT_DOWN});
    }
    return *places;
}

// Clear leaves the subscriptions in `disposables` alone, so they are ended separately here.
void ShopHomController::OnDestroy()
{
    Clear();
    disposables.Clear();
}

// Pairs each cell with the direction at the same index and stops at the shorter list: two cells
// with three directions give two places. A cell's fraction is cut off, so 32.7 counts as 32.
std::vector<ShopHomController::Position> ShopHomController::FromCells(const std::vector<Vec2>& cells,
                                                                      const std::vector<Direction>& directions) const
{
    std::vector<Position> positions;
    for (std::size_t index = 0; index < cells.size() && index < directions.size(); ++index) {
        Position& position = positions.emplace_back();
        position.position = Cell::ToScreenSpace(static_cast<int>(cells[index].x), static_cast<int>(cells[index].y), 0);
        // On an island the avatar stands as small as the island's own avatar does among its items and creatures.
        position.scale = PotLayouter::CreatureDefaultScale * IslandHom::RigFitScale;
        position.time = MoveSeconds;
        position.direction = directions[index];
    }
    return positions;
}

// Shifts a place along x only: x 4 with offset -3 becomes 1. The time is set to MoveSeconds
// whatever the base held.
ShopHomController::Position ShopHomController::CreatePos(const Position& base, float offset)
{
    Position moved;
    moved.position = base.position + Vec3(offset, 0, 0);
    moved.scale = base.scale;
    moved.direction = base.direction;
    moved.time = MoveSeconds;
    return moved;
}

// The order of the result matters, because the callers here stand the avatar at the first place.
// For FASHION that is the select place at every count; for FASHION_B with two or more avatars the
// select place comes second, and a side place comes first.
std::vector<ShopHomController::Position> ShopHomController::GetPositions(GachaType type, int count) const
{
    // Turns a scene that lists too few cells into an error that says so, instead of a read past
    // the end of the list.
    const auto at = [](const std::vector<Position>& positions, std::size_t index) -> const Position& {
        if (index >= positions.size())
            throw std::domain_error("the stage has too few places for that many avatars");
        return positions[index];
    };
    const Places& stage = DerivedPlaces();
    const Position& select = stage.select;
    switch (type) {
    case ::gacha_enum::FASHION:
    case ::gacha_enum::FASHION_A:
    case ::gacha_enum::FASHION_AND_POMLET_FASHION:
        switch (count) {
        case 1:
            return {select};
        case 2:
            return {select, CreatePos(at(stage.doubles, 1), 3)};
        case 3:
            return {select, CreatePos(at(stage.triple, 1), -3), CreatePos(at(stage.triple, 2), 3)};
        case 4:
            return {select, CreatePos(at(stage.quadruple, 1), 3), CreatePos(at(stage.quadruple, 2), -3),
                    CreatePos(at(stage.quadruple, 3), 3)};
        default:
            break;
        }
        break;
    case ::gacha_enum::FASHION_B:
        switch (count) {
        case 1:
            return {select};
        case 2:
            return {CreatePos(at(stage.doubles, 0), -3), select};
        case 3:
            return {CreatePos(at(stage.triple, 1), -3), select, CreatePos(at(stage.triple, 2), 3)};
        case 4:
            return {CreatePos(at(stage.quadruple, 0), -3), select, CreatePos(at(stage.quadruple, 2), -3),
                    CreatePos(at(stage.quadruple, 3), 3)};
        default:
            break;
        }
        break;
    case ::gacha_enum::FASHION_PAIR:
        switch (count) {
        case 1:
            return {select};
        case 2:
            return pairPosition;
        case 3:
            // The pair keeps its places and the extra avatars stand outside it. With the pair at x
            // -2 and 2, the third stands at -8 and, for four, the last at 8.
            return {at(pairPosition, 0), at(pairPosition, 1), CreatePos(at(pairPosition, 0), -6)};
        case 4:
            return {at(pairPosition, 0), at(pairPosition, 1), CreatePos(at(pairPosition, 0), -6),
                    CreatePos(at(pairPosition, 1), 6)};
        default:
            break;
        }
        break;
    // Either half of a pair of creature gachas stands as a creature gacha does.
    case ::gacha_enum::POMLET_FASHION:
    case ::gacha_enum::POMLET_FASHION_A:
    case ::gacha_enum::POMLET_FASHION_B:
        // The count is not looked at here: asking for four still gives the single place.
        return stage.single;
    // A gacha of a kind the stage does not know shows its items on the island.
    case ::gacha_enum::GACHA_TYPE_UNKNOWN:
    case ::gacha_enum::ISLAND:
    case ::gacha_enum::MIX:
    case ::gacha_enum::ISLAND_A:
    case ::gacha_enum::ISLAND_B:
    case ::gacha_enum::ISLAND_AND_FASHION:
    case ::gacha_enum::ISLAND_AND_POMLET_FASHION:
    case ::gacha_enum::ALL:
        switch (count) {
        case 1:
            return stage.single;
        case 2:
            return stage.doubles;
        case 3:
            return stage.triple;
        case 4:
            return stage.quadruple;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // Also reached by a known type with a count outside 1 to 4, such as 0 or 5.
    throw std::domain_error("the stage has no places for that kind of gacha or that many avatars");
}

Task<> ShopHomController::CreateAsync(GachaType type, ::fashion::Coordinate coordinate, std::vector<Color> pomletColors)
{
    // Looked up before the first await, so a type without places throws while the stage is still
    // as it was.
    const Position first = GetPositions(type).at(0);
    // The latest request wins. If two calls take numbers 1 and 2 and the first finishes last, 1 no
    // longer equals `generation` and its avatar is dropped.
    const std::uint64_t building = ++generation;
    const Ref<Diz> rig = co_await ZizIviriza::CreateSelfAsync(coordinate, {}, Ref<Node>(GetNode()));
    const Ref<DressupHom> dressed = Make<DressupHom>(rig, coordinate, std::string(OrderInLayerName), HomOrderInLayer);
    // The preview was cleared, or another avatar was asked for, while this one was built: the stage outlives the
    // theme that asked.
    if (building != generation || IsDestroyed()) {
        // `hom` never pointed to this avatar, so nothing else here would dispose of it.
        dressed->Dispose();
        co_return;
    }
    hom = dressed;
    hom->SetPosition(first.position);
    hom->SetScale(first.scale);
    hom->SetDirection(first.direction);
    hom->UpdatePomletColor(pomletColors);
    // The callback is looked up at each notice, not now, so SetDelegate may come before or after
    // the build and may be called again.
    disposables.Add(hom->UndoCountNotice().Subscribe(this, [this](int count) {
        if (enableUndo)
            enableUndo(count > 0);
    }));
    disposables.Add(hom->EmptyFashionNotice().Subscribe(this, [this](bool empty) {
        if (enableReset)
            enableReset(!empty);
    }));
    PlayIdle(0, true);
    // Opens the way for UpdatePosition by type and for SetOrderInLayer, which both ignore calls
    // before this.
    isCreated = true;
    currentPosition = first;
}

// May be called with nothing on the stage, and more than once, since each part is checked first.
void ShopHomController::Clear()
{
    ++generation;
    isCreated = false;
    // The sequence moves the avatar's own node, so it is stopped before the avatar is disposed of.
    if (animationSequence)
        animationSequence->Kill();
    animationSequence.reset();
    zoomTimer.Dispose();
    if (hom)
        hom->Dispose();
    hom = nullptr;
}

DressupHom* ShopHomController::GetHom() const
{
    return hom.Get();
}

// Without an avatar nothing plays and `onFinish` is not called, so no step that must happen may
// hang on it.
void ShopHomController::PlayIdle(float blend, bool loop, Callback<> onFinish)
{
    if (hom)
        hom->PlayAnimation(Animation::Idle1, blend, loop, std::move(onFinish));
}

// Only the pair type reports back through `updateRect`, after the new place is stored, so a
// listener that asks for GetScreenPosition gets the new rectangle.
void ShopHomController::UpdatePosition(GachaType type, bool force)
{
    if (!isCreated)
        return;
    UpdatePosition(GetPositions(type).at(0), force);
    if (type == ::gacha_enum::FASHION_PAIR && updateRect)
        updateRect();
}

void ShopHomController::UpdateMixPosition(bool fashion, bool force)
{
    UpdatePosition(GetPositions(fashion ? ::gacha_enum::FASHION : ::gacha_enum::ISLAND).at(0), force);
}

// The offsets are added to a copy of the scene's place, so they do not pile up: raising by 1 twice
// still leaves the avatar 1 above it. Without a place in the scene nothing happens.
void ShopHomController::UpdatePositionForShop(float offsetY, float offsetScale, float time)
{
    if (leftSelectPosition.empty())
        return;
    Position position = leftSelectPosition.front();
    position.position.y += offsetY;
    position.scale += offsetScale;
    position.time = time;
    UpdatePosition(position, time == 0);
}

void ShopHomController::UpdatePosition(const Position& position, bool force)
{
    // Stored before any check or movement, so during a glide `currentPosition` is already the
    // goal, not the point the avatar has reached.
    currentPosition = position;
    // Two sequences at once would pull the same node to different places.
    if (animationSequence)
        animationSequence->Kill();
    Sequence sequence = Tweens::NewSequence();
    animationSequence = sequence;
    if (!hom)
        return;
    const Vec3 target = position.GetPosition(currentZoom);
    const Direction endDirection = position.direction;
    if (force) {
        // The spring bones stay paused until place, direction and scale are all set, so the jump
        // does not reach them as movement in between.
        hom->PauseSpringBones();
        hom->SetPosition(target);
        hom->SetDirection(endDirection);
        hom->SetScale(position.scale);
        hom->ResumeSpringBones();
        PlayIdle(0, true);
    } else {
        Node* root = hom->RootObject();
        // An avatar outside the active scene does not glide. Its new place is stored all the same,
        // and the next OnZoom stands it there.
        if (!root || !root->IsActiveInHierarchy())
            return;
        const float seconds = position.time;
        // The callbacks hold this avatar themselves, so they finish on the one that set out even
        // if `hom` has changed since.
        const Ref<DressupHom> walker = hom;
        const Vec3 offset = hom->GetPosition() - target;
        if (glm::dot(offset, offset) < StandingStill) {
            hom->SetDirection(endDirection);
            // Already there: idle plays once without a blend, then goes over into the looping
            // idle.
            PlayIdle(0, false, {walker, [walker] { walker->PlayAnimation(Animation::Idle1, ArriveBlend, true); }});
        } else {
            // Faces the way it travels, and an equal x counts as left: from x 5 to x 2 it looks
            // LEFT_DOWN. The place's own direction is set on arrival.
            hom->SetDirection(target.x <= hom->GetPosition().x ? Direction::LEFT_DOWN : Direction::RIGHT_DOWN);
            PlayIdle(TravelBlend, true);
            sequence =
                sequence.Append(Tweens::MoveLocal(*root, target, seconds).OnComplete(walker, [walker, endDirection] {
                    walker->PlayAnimation(Animation::Idle1, ArriveBlend, true);
                    walker->SetDirection(endDirection);
                }));
        }
        // Through the avatar's own scale, which keeps the stacking of a rig facing left.
        sequence = sequence.Join(Tweens::Property(
            walker, [walker] { return walker->GetScale(); }, [walker](float scale) { walker->SetScale(scale); },
            position.scale, seconds));
    }
    // Lets AnimationPlaying answer false again, so Turn is accepted once more.
    sequence.OnComplete(this, [this] { animationSequence.reset(); });
    animationSequence = sequence;
}

bool ShopHomController::AnimationPlaying() const
{
    return animationSequence && animationSequence->IsPlaying();
}

// Ignored during a glide, whose end sets the direction and would undo the turn.
void ShopHomController::Turn()
{
    if (!hom || AnimationPlaying())
        return;
    hom->PlayAnimationOneShot(Animation::Idle1);
    hom->SetDirection(Flipped(hom->GetDirection()));
}

// The argument says whether to show: true shows the avatar, false hides it.
void ShopHomController::Hide(bool isShow)
{
    if (hom && hom->GetHom())
        hom->GetHom()->SetSafeActive(isShow);
}

// An order given before the avatar is built is not remembered; a new avatar starts at
// HomOrderInLayer.
void ShopHomController::SetOrderInLayer(int order)
{
    if (isCreated && hom)
        hom->SetOrderInLayer(order);
}

void ShopHomController::ResetOrderInLayer()
{
    SetOrderInLayer(HomOrderInLayer);
}

DressupHom* ShopHomController::TryGetHitDurizoda(const Camera& camera, Vec2 screenPoint) const
{
    if (!hom || !hom->GetHom() || !hom->GetHom()->SafeActiveSelf())
        return nullptr;
    Node* root = hom->RootObject();
    if (!root)
        return nullptr;
    // The touch rectangle comes with the avatar's art; without one the drawn body is touched.
    if (const Ref<RectHolder> rect = root->Get<RectHolder>())
        return rect->IsHit(camera, screenPoint) ? hom.Get() : nullptr;
    const RigBounds bounds = hom->GetHom()->BoundingBox();
    // A minimum beyond the maximum means an empty box, with no drawn body to touch.
    if (bounds.min.x > bounds.max.x)
        return nullptr;
    return IslandCellCreature::HitsBox(camera, bounds.min, bounds.max, screenPoint) ? hom.Get() : nullptr;
}

void ShopHomController::SetupRenderTextureMode(Ref<Camera> camera, Ref<RenderTexture> texture,
                                               const Observable<float>& zoom, Callback<> onUpdateRect)
{
    targetCamera = std::move(camera);
    updateRect = std::move(onUpdateRect);
    targetCamera->GetNode().SetLocalPosition({0, minZoomY, -5});
    targetCamera->SetClear(CameraClear::SolidColor);
    targetCamera->SetBackgroundColor({0, 0, 0, 1});
    targetCamera->SetPlanes(targetCamera->NearPlane(), 11);
    targetCamera->SetTarget(std::move(texture));
    // Subscribed last, so the first zoom value finds the camera already set up.
    disposables.Add(zoom.Subscribe(this, [this](float value) { OnZoom(value); }));
}

// With the default fields, zoom 0.5 puts the camera at height 3.5 with size 6. Without a camera
// the avatar still follows the zoom.
void ShopHomController::OnZoom(float zoom)
{
    currentZoom = zoom;
    currentCameraY = Lerp(minZoomY, maxZoomY, zoom);
    currentCameraSize = Lerp(minZoomSize, maxZoomSize, zoom);
    if (targetCamera) {
        Node& node = targetCamera->GetNode();
        node.SetLocalPosition({node.LocalPosition().x, currentCameraY, node.LocalPosition().z});
        // Must be asked before SetSize below; afterwards the two sizes would be equal and
        // StartZoom would not run.
        if (targetCamera->Size() != currentCameraSize)
            StartZoom();
        targetCamera->SetSize(currentCameraSize);
    }
    if (hom)
        hom->SetPosition(currentPosition.GetPosition(zoom));
}

// Restarts idle at the first change of a zoom and again once it has rested for 0.2 seconds.
// Changes at 0, 0.1 and 0.2 seconds start idle at 0 and at 0.4.
void ShopHomController::StartZoom()
{
    // Read before Dispose, which ends the timer and with it the sign that a zoom is under way.
    const bool running = zoomTimer.IsActive();
    zoomTimer.Dispose();
    if (!running)
        PlayIdle(ArriveBlend, true);
    zoomTimer = Streams::Timer(ZoomSettleSeconds).Subscribe(this, [this] {
        zoomTimer.Dispose();
        PlayIdle(ArriveBlend, true);
    });
}

void ShopHomController::DisposeRenderTextureMode()
{
    updateRect = nullptr;
    currentZoom = 0;
    // The group also holds the avatar's undo and reset notices, so those end here together with
    // the zoom.
    disposables.Clear();
    if (targetCamera)
        targetCamera->SetTarget(nullptr);
    targetCamera = nullptr;
}

// Needs the camera given to SetupRenderTextureMode. At scale 1 and zoom 0.5 the rectangle is 270
// by 360; with the feet at x 500 it starts at x 365.
std::vector<Rect> ShopHomController::GetScreenPosition(float zoom) const
{
    const Vec3 feet = targetCamera->WorldToScreen(currentPosition.position);
    const float scale = currentPosition.scale;
    const float width = RectWidth * (1 + zoom) * scale;
    const float height = RectHeight * (1 + zoom) * scale;
    return {Rect{feet.x - width / 2, feet.y, width, height}};
}

Task<> ShopHomController::UpdateCoordinate(::fashion::Coordinate coordinate)
{
    if (!hom)
        co_return;
    // Holds the avatar across the await, during which Clear may empty `hom`.
    const Ref<DressupHom> dressed = hom;
    co_await dressed->UpdateFullCoordinate(std::move(coordinate), [master = masterHandler](const std::string& id) {
        return master ? master->Item().GetOrDefault(id).Get() : nullptr;
    });
}

// PopHistory takes the step off the history, so repeated calls walk further back until none is
// left.
Task<> ShopHomController::UndoCoorinate()
{
    if (!hom)
        co_return;
    const Ref<DressupHom> dressed = hom;
    if (std::optional<::fashion::Coordinate> before = dressed->PopHistory())
        co_await UpdateCoordinate(std::move(*before));
}

void ShopHomController::SetDelegate(Callback<void(bool)> onEnableUndo, Callback<void(bool)> onEnableReset)
{
    enableUndo = std::move(onEnableUndo);
    enableReset = std::move(onEnableReset);
    // The screen that takes the buttons over learns at once how the avatar stands.
    if (hom)
        hom->NotifyStatus();
}

} // namespace Verant::Pomlet
