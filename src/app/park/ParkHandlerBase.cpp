/*
 * Builds a room handler around an empty map and the setup it is given, and answers its parts'
 * requests for services. The constructor makes the parts that exist before any loading and hands
 * them the room; several also get links, small callbacks through which they reach protected or
 * private operations of it. Control therefore runs both ways: the room calls a part, and the part
 * calls back through a link. Subscriptions added to the shared `disposables` end when `Unload`
 * clears it.
 */
#include "app/park/ParkHandlerBase.h"

#include "app/assets/AssetHandler.h"
#include "app/core/IAppHandlers.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotObject.h"
#include "app/field/PotObjectSelectionHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/ParkLayouter.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomEquipment.h"
#include "app/park/room/ParkRoomGestures.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/room/ParkRoomReconnection.h"
#include "app/park/room/ParkRoomRecords.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/park/social/ParkJoinUpHandler.h"
#include "app/park/virtual/ParkSceneDecorations.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "app/sound/ISoundHandler.h"
#include "app/visitor/VisitHandler.h"

namespace Verant::Pomlet::Park {

// `roomSetup` is moved into `setup` before the body runs, so the body must read `setup`. The
// derived room is not built yet either: a part whose constructor called a virtual operation would
// get the base's version, not the override. Links called later do reach the override.
ParkHandlerBase::ParkHandlerBase(IAppHandlers& appHandlers, ParkRoomSetup roomSetup)
    : AbstractHandler(appHandlers), potMap(std::make_unique<CellMap>()), setup(std::move(roomSetup))
{
    // The pictures that the park's scenes pick come from the room's assets.
    RandomImageLoader::SetLoader(Weak<AssetHandler>(setup.assetHandler));
    // The parts made further down are still null here, so a part's constructor must not use an
    // accessor such as `Players()`, which dereferences one.
    dolls = Make<ParkRoomDolls>(*this);
    looks = Make<ParkRoomLooks>(*this);
    // The second callback puts the subscription it hands out into `disposables` as well, which
    // ties a layout to the room's end: `Unload` clears that group, and a layout still running
    // learns from it to stop.
    roomEquipment = Make<ParkRoomEquipment>(
        ParkRoomEquipment::LayOut{this,
                                  [this](bool reloadMaster, Subscription room) {
                                      return ReLoadParkIslandEquipItemsAsync(reloadMaster, std::move(room));
                                  }},
        Callback<Subscription()>{this, [this] {
                                     const Subscription room = Subscription::Create();
                                     disposables.Add(room);
                                     return room;
                                 }});
    carry = Make<ParkCreatureCarry>(*this);
    // Passing false for `tellLater` has an ended hotel stay told of now, not at the next load.
    popups = Make<ParkRoomPopups>(*this, ParkRoomPopups::Links{
                                             .uploadOwnThumbnail = {this, [this] { return UploadThumbnailIfNeeded(); }},
                                             .checkOutOfHotel = {this, [this] { HotelCheckOutIfNeeded(false); }},
                                         });
    // `leaving` compares for inequality: with `roomRequest` at 4, a request count of 5 makes it
    // true even while `isMoving` and `goingHome` are still false.
    reconnection = Make<ParkRoomReconnection>(
        *this,
        ParkRoomReconnection::Links{
            // Finding the room again seats the player in it: not while a visit may be taking them to an island,
            // nor once the player has said yes to going home or another scene has been asked for.
            .settled = {this,
                        [this] {
                            // All three conditions must hold. One join still held keeps
                            // `directJoins` at 1 and the answer false, even in a fully loaded
                            // room; a missing visit handler counts as not fetching.
                            return loadFinished && directJoins == 0 && !(board.visit && board.visit->IsFetching());
                        }},
            .leaving = {this, [this] { return isMoving || goingHome || SceneHandler().RequestCount() != roomRequest; }},
            .seatListed = {this,
                           [this](Ref<const ::roadmap::RefreshChatRoomRes> listing) {
                               return SeatListedPlayers(std::move(listing));
                           }},
            .stateReadAgain = {this, [this] { return ReadRoomStateAgain(); }},
        });
    // Making, placing, building and leaving go to virtual operations, so the kind of room decides
    // how its players are handled. After a removal, the check for the followed friend is given a
    // delay of 1000 milliseconds.
    players = Make<ParkRoomPlayers>(
        *this,
        ParkRoomPlayers::Links{
            .make = {this,
                     [this](bool self, std::string mycode, bool jumpIn) {
                         return CreateParkPlayer(self, std::move(mycode), jumpIn);
                     }},
            .selfStart = {this, [this] { return GetSelfPlayerInitialPosition(); }},
            .place = {this,
                      [this](ParkPlayer& player, CellPosition hom, AvatarDef::Direction homFacing, CellPosition pomlet,
                             AvatarDef::Direction pomletFacing) {
                          // Avatar first, then creature, each as cell and facing: both pairs have
                          // the same types, so a swap would still compile.
                          SetPlayerInitialProperties(player, hom, homFacing, pomlet, pomletFacing);
                      }},
            .build = {this,
                      [this](std::string mycode, IslandHom::CreateParameter hom, IslandPomlet::CreateParameter pomlet) {
                          return CreateCreature(std::move(mycode), std::move(hom), std::move(pomlet));
                      }},
            .leave = {this,
                      [this](Ref<ParkPlayer> player, Callback<> onFinish, bool removeDuplicate) {
                          Leave(std::move(player), std::move(onFinish), removeDuplicate);
                      }},
            .changed = {this,
                        [this] {
                            // The constructor does not make the join-up handler, so a change among
                            // the players may come while it is null.
                            if (parkJoinUpHandler)
                                parkJoinUpHandler->Refresh();
                        }},
            .removed = {this, [this] { CheckJoinUpFriendExists(1000); }},
        });
    messages = Make<ParkRoomMessages>(*this);
    taps = Make<ParkRoomTaps>(*this);
    // What the screens hand to `keepUntilRoomEnds` joins `disposables` and so ends when the room
    // is unloaded.
    screens = Make<ParkRoomInterface>(
        *this,
        ParkRoomInterface::Links{
            .createHeader = {this, [this](bool treasureHunt) { return CreateParkHeader(treasureHunt); }},
            .resetPosition = {this, [this] { ResetPosition(); }},
            .keepUntilRoomEnds = {this,
                                  [this](Subscription subscription) { disposables.Add(std::move(subscription)); }},
        });
    records =
        Make<ParkRoomRecords>(*this, ParkRoomRecords::Links{
                                         .uploadOwnThumbnail = {this, [this] { return UploadThumbnailIfNeeded(); }},
                                     });
    // `lift` takes a point on the screen, `carry` a movement in the world. A false from `carry`
    // means no figure is held, and the finger pans the view instead.
    gestures =
        Make<ParkRoomGestures>(*this, ParkRoomGestures::Links{
                                          .lift = {this, [this](Vec2 point) { return OnCreatureScrollStarted(point); }},
                                          .carry = {this, [this](Vec3 delta) { return OnCreatureScroll(delta); }},
                                      });
}

// Defined here because destroying the `unique_ptr` needs the complete `CellMap`, which the header
// only declares. Members go in reverse order of declaration, `setup` first, so a part's destructor
// must not ask the room for anything kept there.
ParkHandlerBase::~ParkHandlerBase() = default;

ILayerHandler& ParkHandlerBase::GetLayerHandler() const
{
    return LayerHandler();
}

MasterHandler& ParkHandlerBase::GetMasterHandler() const
{
    return Master();
}

// Comes from the room's setup and is dereferenced unchecked, so the setup must bring an asset
// handler.
AssetHandler& ParkHandlerBase::GetAssetHandler() const
{
    return *setup.assetHandler;
}

INetworkHandler& ParkHandlerBase::GetNetworkHandler() const
{
    return Network();
}

ISoundHandler& ParkHandlerBase::GetSoundHandler() const
{
    return *setup.soundHandler;
}

ISceneHandler& ParkHandlerBase::GetSceneHandler() const
{
    return SceneHandler();
}

Verant::Pomlet::TemporaryData& ParkHandlerBase::GetTemporaryData() const
{
    return TemporaryData();
}

IUserModel& ParkHandlerBase::GetUserModel() const
{
    return UserModel();
}

UserPrefs& ParkHandlerBase::GetLocalData() const
{
    return LocalData();
}

// Put the effect under its object before calling this, since the object is looked up through the
// effect's parents. The object keeps its own place: an order of 40 is set to 40 again, this time
// with the effect beneath it.
void ParkHandlerBase::DrawWithObject(Node& effect)
{
    // An effect with no map object above it is left as it is.
    if (const Ref<PotObject> object = effect.GetInParents<PotObject>())
        object->SetOrder(object->SortOrder(), true);
}

// The base leaves the pot as it came, so only a room with a look of its own needs to override
// this.
void ParkHandlerBase::DressWisdomPot(ParkWisdomPotEffect& /*pot*/) const {}

} // namespace Verant::Pomlet::Park
