// Taps on the room: on its objects (boards, stalls, doors, pictures), on the players' figures, and on the ground,
// where the own creature walks. The first thing under the finger that takes the tap ends it.

#include "app/park/ParkHandlerBase.h"

#include "app/airlottery/AirLotteryHandler.h"
#include "app/core/AbstractHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/PotCellObject.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/items/ItemAppendixMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/IClickableParkObject.h"
#include "app/park/ParkBbs.h"
#include "app/park/ParkBillboards.h"
#include "app/park/ParkLayouter.h"
#include "app/park/ParkUtils.h"
#include "app/park/drops/ParkStreetDrops.h"
#include "app/park/events/ParkStreetEvents.h"
#include "app/park/hotel/room/ParkObjectVoxHotelMenus.h"
#include "app/park/player/ParkDollObject.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomEquipment.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/room/ParkRoomRecords.h"
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/park/treasure/TreasureHuntData.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/photo/park/ParkCaptureLayer.h"
#include "app/rigs/RectHolder.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"
#include "street/streetairlottery.pb.h"
#include "treasurehunt/treasurehunt.pb.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

namespace Verant::Pomlet::Park {

namespace {

/// Taps and buttons share one lock of this long.
constexpr float TapLockSeconds = 0.3f;
/// The room's space that an avatar takes from its feet up, hat and all.
constexpr float AvatarHalfWidth = 0.7f;
constexpr float AvatarHeight = 3;
/// How far apart two avatars stand for their names not to overlap.
constexpr float NameApartX = 3;
constexpr float NameApartY = 1;

/// The sky, the ground and the island's rims lie under everything: their touch areas are for redecorating an island,
/// and a tap in the park goes through them to what stands on them.
bool IsScenery(::item_type_enum::ItemType type)
{
    using enum ::item_type_enum::ItemType;
    return type == RUG || type == GROUND || type == FENCE || type == SKY || type == BASE || type == ISLAND_BACK_L ||
           type == ISLAND_BACK_R || type == ISLAND_FRONT_L || type == ISLAND_FRONT_R || type == BACKGROUND_COLOR;
}

/// The players' figures of one kind, the one drawn in front first; the order among equals stays.
template<typename Figure>
std::vector<std::pair<Ref<ParkPlayer>, Ref<Figure>>> FrontFirst(const std::vector<Ref<ParkPlayer>>& players,
                                                                Ref<Figure> (ParkPlayer::*figure)() const)
{
    std::vector<std::pair<Ref<ParkPlayer>, Ref<Figure>>> figures;
    for (const Ref<ParkPlayer>& player : players)
        if (const Ref<Figure> shown = ((*player).*figure)())
            figures.emplace_back(player, shown);
    std::ranges::stable_sort(figures, std::greater{}, [](const auto& entry) { return entry.second->SortOrder(); });
    return figures;
}

} // namespace

using ParkUtils::HasChild;

void ParkHandlerBase::OnScreenTapped(Vec2 screenPoint)
{
    // No tap reaches the room while the park's camera is open.
    if (ParkCaptureLayer::IsPhotoMode() || Q7Button::AnyProcess())
        return;
    Q7Button::AnyButtonAsync(TapLockSeconds);
    // A point that is not on the screen at all cannot become a cell.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y) || !MainCamera())
        return;
    // What tricks left lying in the room takes a tap first.
    if (areaStateObjectHandler && areaStateObjectHandler->CheckObjectTap(screenPoint))
        return;

    const Ref<PotObject> hit = GetHitIslandObject(screenPoint);
    const Ref<IClickableParkObject> clicked = potLayouter ? potLayouter->GetClickedObject(hit.Get()) : nullptr;

    // A board or a billboard takes the tap before the players standing in front of it; a character of the map yields
    // it to them.
    if (hit && OnIslandObjectTapped(*hit))
        return;
    if (clicked && !clicked->IsCharacter()) {
        clicked->OnClick();
        return;
    }
    // A character of the park's own, as a shop's keeper, answers before the figures that it hides: the player taps
    // what shows at the point.
    if (hit && IsInFrontOfFigures(*hit, screenPoint) && streetEvents && streetEvents->TakeKeeperTap(*hit))
        return;
    // A figure hidden behind an object, as an avatar behind a stall's counter, leaves the tap to what shows there.
    if (const Ref<PotObject> cover = hit ? nullptr : GetObjectOverFigures(screenPoint)) {
        if (OnIslandObjectTapped(*cover))
            return;
        if (const Ref<IClickableParkObject> shown =
                potLayouter ? potLayouter->GetClickedObject(cover.Get()) : nullptr) {
            shown->OnClick();
            return;
        }
        if (streetEvents && streetEvents->TakeKeeperTap(*cover))
            return;
    } else if (CheckCreatureTap(screenPoint)) {
        return;
    }
    if (hit && streetEvents && streetEvents->TakeKeeperTap(*hit))
        return;
    if (clicked) {
        clicked->OnClick();
        return;
    }
    const Vec3 world = MainCamera()->ScreenToWorld({screenPoint.x, screenPoint.y, 0});
    if (std::isfinite(world.x) && std::isfinite(world.y))
        MovePomletByTap(world);
}

bool ParkHandlerBase::OnIslandObjectTapped(PotObject& object)
{
    // A picture or a note of the object shows before anything else it might do.
    if (const auto appendix = Master().ItemAppendix().GetOrDefault(object.ItemId());
        appendix && !appendix->appendix_list().empty()) {
        popups->OpenImageViewingLayer(appendix->appendix_list(0).image_url(), appendix->appendix_list(0).text());
        return true;
    }
    if (const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId))
        for (const ::roadmap::ObjectTextInfo& text : island->object_text_list())
            if (text.item_id() == object.ItemId()) {
                popups->OpenPictureViewingLayer(text.title(), text.text(), text.image_url());
                return true;
            }
    if (HasChild(object, {"8503-1-001-P_0", "8568-1-001-P"})) {
        OpenTreasureHuntLayer();
        return true;
    }
    if (const Ref<Node> treasure = treasureHunt ? treasureHunt->FindTreasure(object) : nullptr) {
        treasureHunt->OpenResult(*treasure);
        return true;
    }
    if (streetDrops && streetDrops->TakeTap(object))
        return true;
    // The street's air lottery answers only while it runs in this room.
    if (const auto lottery = UserModel().Operator().GetAirLotteryInfoInArea(roomData.AreaId, roomData.GateId);
        lottery && HasChild(object, {lottery->object_item_id()})) {
        airLotteryHandler->CheckAirLotteryState(lottery);
        return true;
    }
    if (treasureHunt && !treasureHunt->Data()->HintBbsThreadId().value_or("").empty()) {
        for (const auto& [itemId, title] : treasureHunt->Data()->BbsInfoTable())
            if (HasChild(object, {itemId})) {
                treasureHunt->OpenHintBoard(itemId);
                return true;
            }
        if (HasChild(object, {"8559-1-001-P"})) {
            treasureHunt->OpenHintThread();
            return true;
        }
    }
    if (streetEvents && streetEvents->TakeStallTap(object))
        return true;
    if (HasChild(object, {"3000-1-001-P"})) {
        ClubShop().OpenVoxShop();
        return true;
    }
    if (!roomData.BbsThreadId.empty() && HasChild(object, {"BbsRectHolder"})) {
        OpenThread(roomData.BbsThreadId);
        return true;
    }
    return OnAreaChangeObjectTapped(object);
}

ZevozuzShopHandler& ParkHandlerBase::ClubShop()
{
    if (!zevozuzShopHandler)
        zevozuzShopHandler = Make<ZevozuzShopHandler>(AppHandlers(), GetSoundHandler());
    return *zevozuzShopHandler;
}

bool ParkHandlerBase::OnAreaChangeObjectTapped(PotObject& object)
{
    const std::optional<std::string> door = roomEquipment->AreaBehind(object.ItemId());
    if (!door)
        return false;
    const std::string& areaId = *door;
    const bool member = UserModel().Account().IsVoxMember().Value();
    if (!member && IsVoxArea(areaId)) {
        if (IsVoxArea(roomData.AreaId)) {
            popups->OpenExpiredVoxPopup(std::string(ParkDefines::ParkEntranceGateAreaId));
        } else {
            ClubShop().OpenVoxShopConfirmPopup();
        }
        return true;
    }
    if (!member && IsVoxArea(roomData.AreaId))
        HotelCheckOutIfNeeded(true);
    // A trick that holds the player here uses the tap up without a word.
    if (!IsReadySelfPlayer() || !CanAreaChange() || isMoving)
        return true;
    isMoving = true;
    selfPlayer->AddLeaveTask({this, [this, areaId] {
                                  isMoving = false;
                                  MoveStreet(roomData.GateId, areaId, false);
                              }});
    return true;
}

bool ParkHandlerBase::IsInFrontOfFigures(const PotObject& object, Vec2 screenPoint) const
{
    if (!MainCamera())
        return false;
    const Camera& camera = *MainCamera();
    // As the picture shows them: a figure's order is its cell's, while an object's parts keep orders of their own.
    std::vector<Node*> nodes{&object.GetNode()};
    for (const Ref<ParkPlayer>& player : players) {
        if (const Ref<ParkHom> hom = player->Diz(); hom && hom->IsHit(camera, screenPoint))
            nodes.push_back(&hom->GetNode());
        if (const Ref<ParkPomlet> pomlet = player->Pomlet(); pomlet && pomlet->IsHit(camera, screenPoint))
            nodes.push_back(&pomlet->GetNode());
    }
    if (nodes.size() == 1)
        return true;
    const Node* const front = RenderSystem::Get().DrawnInFront(camera, screenPoint, nodes);
    return !front || front == &object.GetNode();
}

Ref<PotObject> ParkHandlerBase::GetObjectOverFigures(Vec2 screenPoint) const
{
    if (!MainCamera() || !potLayouter)
        return nullptr;
    const Camera& camera = *MainCamera();
    std::vector<Node*> nodes;
    for (const Ref<ParkPlayer>& player : players) {
        if (const Ref<ParkHom> hom = player->Diz(); hom && hom->IsHit(camera, screenPoint))
            nodes.push_back(&hom->GetNode());
        if (const Ref<ParkPomlet> pomlet = player->Pomlet(); pomlet && pomlet->IsHit(camera, screenPoint))
            nodes.push_back(&pomlet->GetNode());
    }
    if (nodes.empty())
        return nullptr;
    const std::size_t figures = nodes.size();
    std::vector<Ref<PotObject>> objects;
    for (const Ref<PotObject>& object : std::vector(potLayouter->FixedObjects()))
        if (object && !IsScenery(object->ItemType())) {
            objects.push_back(object);
            nodes.push_back(&object->GetNode());
        }
    if (nodes.size() == figures)
        return nullptr;
    const Node* const front = RenderSystem::Get().DrawnInFront(camera, screenPoint, nodes);
    const auto shown =
        std::ranges::find(objects, front, [](const Ref<PotObject>& object) { return &object->GetNode(); });
    return shown == objects.end() ? nullptr : *shown;
}

bool ParkHandlerBase::StandsInTheClear(CellPosition cell) const
{
    const Vec3 feet = Cell::ToScreenSpace(cell);
    const Rect avatar{feet.x - AvatarHalfWidth, feet.y, 2 * AvatarHalfWidth, AvatarHeight};
    // An avatar standing there is sorted among the objects by its row, as they are by theirs.
    const DrawOrder::Place standing{SortingLayer(PotLayouter::LayerName), Cell::CalculateOrderInLayer(feet), feet.z};
    if (potLayouter)
        for (const Ref<PotObject>& object : std::vector(potLayouter->FixedObjects())) {
            if (!object || IsScenery(object->ItemType()))
                continue;
            // An avatar whose feet stand behind the base of the object's touch area would have its taps taken.
            const auto [centre, size] = object->GetRectBounds();
            const Rect area{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
            if (size.x > 0 && size.y > 0 && feet.y >= area.y && avatar.Overlaps(area))
                return false;
            // Nor may any part of the object that the renderer paints after the avatar be drawn over it: a table's
            // top reaches out in front of the row it is sorted by.
            for (const Ref<Renderer>& part : object->GetNode().GetAllInChildren<Renderer>())
                if (const std::optional<Rect> drawn = part->WorldBounds();
                    drawn && drawn->Overlaps(avatar) &&
                    !DrawOrder::PaintsBefore(DrawOrder::OuterPlaceOf(*part), standing))
                    return false;
        }
    return std::ranges::none_of(players, [&](const Ref<ParkPlayer>& player) {
        const Ref<ParkHom> hom = player->Self() ? nullptr : player->Diz();
        if (!hom)
            return false;
        const Vec3 other = hom->GetNode().WorldPosition();
        return std::abs(other.x - feet.x) < NameApartX && std::abs(other.y - feet.y) < NameApartY;
    });
}

bool ParkHandlerBase::CheckCreatureTap(Vec2 screenPoint)
{
    if (isMoving || !MainCamera())
        return false;
    const Camera& camera = *MainCamera();
    for (const auto& [player, hom] : FrontFirst<ParkHom>(players, &ParkPlayer::Diz))
        if (hom->IsHit(camera, screenPoint)) {
            popups->OpenMiniProfile(player->MyCode());
            return true;
        }
    if (const Ref<ParkPomlet> pomlet = GetHitPomlet(screenPoint)) {
        pomlet->OnTap();
        records->Open(pomlet);
        return true;
    }
    // The dolls of those who stepped out stand for them: the avatar's opens its owner's profile.
    const auto doll = dolls->HitAt(camera, screenPoint);
    if (!doll)
        return false;
    if (doll->type == ParkDefines::ParkDollType::Diz)
        popups->OpenMiniProfile(doll->mycode);
    else
        records->OpenDoll(doll->mycode);
    return true;
}

Ref<ParkPomlet> ParkHandlerBase::GetHitPomlet(Vec2 screenPoint) const
{
    if (!MainCamera())
        return nullptr;
    for (const auto& [player, pomlet] : FrontFirst<ParkPomlet>(players, &ParkPlayer::Pomlet))
        if (pomlet->IsHit(*MainCamera(), screenPoint))
            return pomlet;
    return nullptr;
}

Ref<PotObject> ParkHandlerBase::GetHitIslandObject(Vec2 screenPoint) const
{
    if (!potLayouter || !MainCamera())
        return nullptr;
    std::vector<Ref<PotObject>> hit;
    for (const Ref<PotObject>& object : std::vector(potLayouter->FixedObjects()))
        if (object && !IsScenery(object->ItemType()) && object->IsHit(*MainCamera(), screenPoint))
            hit.push_back(object);
    if (hit.size() < 2)
        return hit.empty() ? nullptr : hit.front();
    // Where touch areas overlap, the player taps what shows there: the object drawn in front at the point. An object's
    // order is not its drawing order, as the pond's lies under what stands on it whatever its cell says. Where none
    // draws at the point, within a touch area wider than its picture, the first listed takes it.
    std::vector<Node*> nodes;
    nodes.reserve(hit.size());
    for (const Ref<PotObject>& object : hit)
        nodes.push_back(&object->GetNode());
    const Node* const front = RenderSystem::Get().DrawnInFront(*MainCamera(), screenPoint, nodes);
    const auto shown = std::ranges::find(hit, front, [](const Ref<PotObject>& object) { return &object->GetNode(); });
    return shown == hit.end() ? hit.front() : *shown;
}

Ref<ParkPlayer> ParkHandlerBase::GetOwner(const ParkPomlet& pomlet) const
{
    const auto owner = std::ranges::find_if(
        players, [&pomlet](const Ref<ParkPlayer>& player) { return player->Pomlet().Get() == &pomlet; });
    return owner == players.end() ? nullptr : *owner;
}

void ParkHandlerBase::MovePomletByTap(Vec3 worldPoint)
{
    if (!IsReadySelfPlayer() || !selfPlayer->Pomlet() || !selfPlayer->Pomlet()->CanMove() ||
        (zodOvodiActionHandler && !zodOvodiActionHandler->CanMovePomlet(*selfPlayer)))
        return;
    const Cell cell = Cell::ToIsometricSpace(worldPoint);
    if (!potMap->IsOnGround(cell.x, cell.y))
        return;
    // It turns towards where it goes: left when it stood at or right of the tap.
    const float from = selfPlayer->Pomlet()->GetNode().WorldPosition().x;
    const auto direction = from >= worldPoint.x ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
    messages->MoveCreature(ParkDefines::ParkOperationCreatureType::Pomlet, {cell.x, cell.y, 0}, direction, false);
}

std::vector<Ref<PotObject>> ParkHandlerBase::GetIslandObjects() const
{
    return potLayouter ? potLayouter->FixedObjects() : std::vector<Ref<PotObject>>{};
}

void ParkHandlerBase::InitClickableObjects()
{
    if (!potLayouter)
        return;
    for (const Ref<IClickableParkObject>& clickable : std::vector(potLayouter->ClickableParkObjects())) {
        if (!clickable)
            continue;
        clickable->SetHandlers(*this);
        if (auto* creator = dynamic_cast<ParkObjectCreatorShopBillboard*>(clickable.Get()))
            creator->Init(roomData.GateId, roomData.AreaId, Ref<Camera>(MainCamera()),
                          {this, [this](float zoom) { OnZoom(zoom); }});
        else if (auto* billboard = dynamic_cast<ParkObjectDeroverShopBillboard*>(clickable.Get()))
            billboard->Init(roomData.GateId, roomData.AreaId);
        else if (auto* board = dynamic_cast<ParkBbs*>(clickable.Get()))
            board->Init(*this);
        else if (auto* desk = dynamic_cast<ParkObjectVoxHotelFrontMenu*>(clickable.Get()))
            desk->Init(parkVoxHotelServiceHandler);
        else if (auto* bell = dynamic_cast<ParkObjectVoxHotelRoomMenu*>(clickable.Get()))
            bell->Init(parkVoxHotelServiceHandler);
    }
}

void ParkHandlerBase::OnCellObjectPositionChanged(ICellObject& object)
{
    potMap->RemoveCellObject(object);
    const CellPosition cell = object.GetCellPosition();
    const glm::ivec2 footprint = object.Size() == glm::ivec2(0, 0) ? glm::ivec2(1, 1) : object.Size();
    for (int x = 0; x < footprint.x; ++x)
        for (int y = 0; y < footprint.y; ++y)
            potMap->SetCellObject(cell.x + x, cell.y + y, object);
    // The moved object is now last: every object's place in the list is its offset in the drawing order.
    int order = 0;
    for (const Ref<ICellObject>& registered : potMap->GetCellObjects()) {
        if (registered->OrderInLayerOffset() != order) {
            registered->SetOrderInLayerOffset(order);
            if (auto* cellObject = dynamic_cast<PotCellObject*>(registered.Get()))
                cellObject->RefreshOrderInLayer();
        }
        ++order;
    }
}

} // namespace Verant::Pomlet::Park
