#include "app/park/room/ParkRoomTaps.h"
#include "app/airlottery/AirLotteryHandler.h"
#include "app/field/CellMap.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/items/ItemAppendixMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/park/IClickableParkObject.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkLayouter.h"
#include "app/park/ParkUtils.h"
#include "app/park/drops/ParkStreetDrops.h"
#include "app/park/events/ParkStreetEvents.h"
#include "app/park/player/ParkDollObject.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/room/ParkRoomRecords.h"
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/park/treasure/TreasureHuntData.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/photo/park/ParkCaptureLayer.h"
#include "app/rigs/RectHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"
#include "street/streetairlottery.pb.h"

#include <algorithm>
#include <cmath>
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

ParkRoomTaps::ParkRoomTaps(ParkHandlerBase& room) : room(&room)
{
    BindServices(room.AppHandlers());
}

ParkRoomTaps::~ParkRoomTaps() = default;

void ParkRoomTaps::OnScreenTapped(Vec2 screenPoint)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    // No tap reaches the room while the park's camera is open.
    if (!here || ParkCaptureLayer::IsPhotoMode() || Q7Button::AnyProcess())
        return;
    Q7Button::AnyButtonAsync(TapLockSeconds);
    // A point that is not on the screen at all cannot become a cell.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y) || !here->MainCamera())
        return;
    // What tricks left lying in the room takes a tap first.
    if (here->GetAreaStateObjectHandler() && here->GetAreaStateObjectHandler()->CheckObjectTap(screenPoint))
        return;

    const Ref<PotObject> hit = GetHitIslandObject(screenPoint);
    const Ref<ParkLayouter>& layouter = here->Layouter();
    const Ref<IClickableParkObject> clicked = layouter ? layouter->GetClickedObject(hit.Get()) : nullptr;
    const Ref<ParkStreetEvents>& events = here->StreetEvents();

    // A board or a billboard takes the tap before the players standing in front of it; a character of the map yields
    // it to them.
    if (hit && here->OnIslandObjectTapped(*hit))
        return;
    if (clicked && !clicked->IsCharacter()) {
        clicked->OnClick();
        return;
    }
    // A character of the park's own, as a shop's keeper, answers before the figures that it hides: the player taps
    // what shows at the point.
    if (hit && IsInFrontOfFigures(*hit, screenPoint) && events && events->TakeKeeperTap(*hit))
        return;
    if (const Ref<PotObject> cover = hit ? nullptr : GetObjectOverFigures(screenPoint)) {
        if (TapCover(*cover))
            return;
    } else if (here->CheckCreatureTap(screenPoint)) {
        return;
    }
    if (hit && events && events->TakeKeeperTap(*hit))
        return;
    if (clicked) {
        clicked->OnClick();
        return;
    }
    const Vec3 world = here->MainCamera()->ScreenToWorld({screenPoint.x, screenPoint.y, 0});
    if (std::isfinite(world.x) && std::isfinite(world.y))
        here->MovePomletByTap(world);
}

bool ParkRoomTaps::TapCover(PotObject& cover)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        return false;
    if (here->OnIslandObjectTapped(cover))
        return true;
    if (const Ref<IClickableParkObject> shown =
            here->Layouter() ? here->Layouter()->GetClickedObject(&cover) : nullptr) {
        shown->OnClick();
        return true;
    }
    return here->StreetEvents() && here->StreetEvents()->TakeKeeperTap(cover);
}

bool ParkRoomTaps::OnIslandObjectTapped(PotObject& object)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        return false;
    const RoomData& roomData = here->CurrentRoomData();
    const Ref<ParkTreasureHunt>& treasureHunt = here->TreasureHunt();
    // A picture or a note of the object shows before anything else it might do.
    if (const auto appendix = Master().ItemAppendix().GetOrDefault(object.ItemId());
        appendix && !appendix->appendix_list().empty()) {
        here->Popups().OpenImageViewingLayer(appendix->appendix_list(0).image_url(), appendix->appendix_list(0).text());
        return true;
    }
    if (const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId))
        for (const ::roadmap::ObjectTextInfo& text : island->object_text_list())
            if (text.item_id() == object.ItemId()) {
                here->Popups().OpenPictureViewingLayer(text.title(), text.text(), text.image_url());
                return true;
            }
    if (HasChild(object, {"8503-1-001-P_0", "8568-1-001-P"})) {
        here->OpenTreasureHuntLayer();
        return true;
    }
    if (const Ref<Node> treasure = treasureHunt ? treasureHunt->FindTreasure(object) : nullptr) {
        treasureHunt->OpenResult(*treasure);
        return true;
    }
    if (here->StreetDrops() && here->StreetDrops()->TakeTap(object))
        return true;
    // The street's air lottery answers only while it runs in this room.
    if (const auto lottery = UserModel().Operator().GetAirLotteryInfoInArea(roomData.AreaId, roomData.GateId);
        lottery && HasChild(object, {lottery->object_item_id()})) {
        here->GetAirLotteryHandler()->CheckAirLotteryState(lottery);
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
    if (here->StreetEvents() && here->StreetEvents()->TakeStallTap(object))
        return true;
    if (HasChild(object, {"3000-1-001-P"})) {
        here->ClubShop().OpenVoxShop();
        return true;
    }
    if (!roomData.BbsThreadId.empty() && HasChild(object, {"BbsRectHolder"})) {
        here->OpenThread(roomData.BbsThreadId);
        return true;
    }
    return here->OnAreaChangeObjectTapped(object);
}

bool ParkRoomTaps::CheckCreatureTap(Vec2 screenPoint)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || here->IsMoving() || !here->MainCamera())
        return false;
    const Camera& camera = *here->MainCamera();
    for (const auto& [player, hom] : FrontFirst<ParkHom>(here->Players().All(), &ParkPlayer::Diz))
        if (hom->IsHit(camera, screenPoint)) {
            here->Popups().OpenMiniProfile(player->MyCode());
            return true;
        }
    if (const Ref<ParkPomlet> pomlet = here->GetHitPomlet(screenPoint)) {
        pomlet->OnTap();
        here->Records().Open(pomlet);
        return true;
    }
    // The dolls of those who stepped out stand for them: the avatar's opens its owner's profile.
    const auto doll = here->Dolls().HitAt(camera, screenPoint);
    if (!doll)
        return false;
    if (doll->type == ParkDefines::ParkDollType::Diz)
        here->Popups().OpenMiniProfile(doll->mycode);
    else
        here->Records().OpenDoll(doll->mycode);
    return true;
}

void ParkRoomTaps::MovePomletByTap(Vec3 worldPoint)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || !here->Players().IsSelfReady())
        return;
    const Ref<ParkPlayer>& self = here->Players().Self();
    const Ref<ZodOvodiActionHandler>& tricks = here->GetZodOvodiActionHandler();
    if (!self->Pomlet() || !self->Pomlet()->CanMove() || (tricks && !tricks->CanMovePomlet(*self)))
        return;
    Cell cell = Cell::ToIsometricSpace(worldPoint);
    if (!here->PotMap().IsOnGround(cell.x, cell.y)) {
        // The grass runs on behind where anyone stands, past what stands at the island's back: a tap there walks as
        // near as the ground goes. A tap out in the sky is no place to walk to.
        if (!IsOnTheGrass(worldPoint))
            return;
        cell = Cell::ToIsometricSpace(here->PotMap().NearestOnGround(worldPoint));
    }
    // It turns towards where it goes: left when it stood at or right of the tap.
    const float from = self->Pomlet()->GetNode().WorldPosition().x;
    const auto direction = from >= worldPoint.x ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
    here->Messages().MoveCreature(ParkDefines::ParkOperationCreatureType::Pomlet, {cell.x, cell.y, 0}, direction,
                                  false);
}

bool ParkRoomTaps::IsOnTheGrass(Vec3 worldPoint) const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || !here->Layouter())
        return false;
    // The ground's picture is the ellipse that its touch area holds.
    for (const Ref<PotObject>& object : here->Layouter()->FixedObjects()) {
        if (!object || object->ItemType() != ::item_type_enum::ItemType::GROUND || !object->GetRectHolders())
            continue;
        for (const Ref<RectHolder>& holder : *object->GetRectHolders()) {
            const Rect area = holder->GetRect();
            if (area.width <= 0 || area.height <= 0)
                continue;
            const Vec2 offset = (Vec2(worldPoint) - Vec2(area.x + area.width / 2, area.y + area.height / 2)) /
                                Vec2(area.width / 2, area.height / 2);
            if (glm::dot(offset, offset) <= 1.0f)
                return true;
        }
    }
    return false;
}

Ref<ParkPomlet> ParkRoomTaps::GetHitPomlet(Vec2 screenPoint) const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || !here->MainCamera())
        return nullptr;
    for (const auto& [player, pomlet] : FrontFirst<ParkPomlet>(here->Players().All(), &ParkPlayer::Pomlet))
        if (pomlet->IsHit(*here->MainCamera(), screenPoint))
            return pomlet;
    return nullptr;
}

Ref<PotObject> ParkRoomTaps::GetHitIslandObject(Vec2 screenPoint) const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || !here->Layouter() || !here->MainCamera())
        return nullptr;
    std::vector<Ref<PotObject>> hit;
    for (const Ref<PotObject>& object : std::vector(here->Layouter()->FixedObjects()))
        if (object && !IsScenery(object->ItemType()) && object->IsHit(*here->MainCamera(), screenPoint))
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
    const Node* const front = RenderSystem::Get().DrawnInFront(*here->MainCamera(), screenPoint, nodes);
    const auto shown = std::ranges::find(hit, front, [](const Ref<PotObject>& object) { return &object->GetNode(); });
    return shown == hit.end() ? hit.front() : *shown;
}

bool ParkRoomTaps::IsInFrontOfFigures(const PotObject& object, Vec2 screenPoint) const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || !here->MainCamera())
        return false;
    const Camera& camera = *here->MainCamera();
    // As the picture shows them: a figure's order is its cell's, while an object's parts keep orders of their own.
    std::vector<Node*> nodes{&object.GetNode()};
    for (const Ref<ParkPlayer>& player : here->Players()) {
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

Ref<PotObject> ParkRoomTaps::GetObjectOverFigures(Vec2 screenPoint) const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || !here->MainCamera() || !here->Layouter())
        return nullptr;
    const Camera& camera = *here->MainCamera();
    std::vector<Node*> nodes;
    for (const Ref<ParkPlayer>& player : here->Players()) {
        if (const Ref<ParkHom> hom = player->Diz(); hom && hom->IsHit(camera, screenPoint))
            nodes.push_back(&hom->GetNode());
        if (const Ref<ParkPomlet> pomlet = player->Pomlet(); pomlet && pomlet->IsHit(camera, screenPoint))
            nodes.push_back(&pomlet->GetNode());
    }
    if (nodes.empty())
        return nullptr;
    const std::size_t figures = nodes.size();
    std::vector<Ref<PotObject>> objects;
    for (const Ref<PotObject>& object : std::vector(here->Layouter()->FixedObjects()))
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

bool ParkRoomTaps::StandsInTheClear(CellPosition cell) const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        return false;
    const Vec3 feet = Cell::ToScreenSpace(cell);
    const Rect avatar{feet.x - AvatarHalfWidth, feet.y, 2 * AvatarHalfWidth, AvatarHeight};
    // An avatar standing there is sorted among the objects by its row, as they are by theirs.
    const DrawOrder::Place standing{SortingLayer(PotLayouter::LayerName), Cell::CalculateOrderInLayer(feet), feet.z};
    if (here->Layouter())
        for (const Ref<PotObject>& object : std::vector(here->Layouter()->FixedObjects())) {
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
    return std::ranges::none_of(here->Players(), [&](const Ref<ParkPlayer>& player) {
        const Ref<ParkHom> hom = player->Self() ? nullptr : player->Diz();
        if (!hom)
            return false;
        const Vec3 other = hom->GetNode().WorldPosition();
        return std::abs(other.x - feet.x) < NameApartX && std::abs(other.y - feet.y) < NameApartY;
    });
}

bool ParkRoomTaps::StandApart(CellPosition one, CellPosition other)
{
    const Vec3 first = Cell::ToScreenSpace(one);
    const Vec3 second = Cell::ToScreenSpace(other);
    return std::abs(first.x - second.x) >= NameApartX || std::abs(first.y - second.y) >= NameApartY;
}

} // namespace Verant::Pomlet::Park
