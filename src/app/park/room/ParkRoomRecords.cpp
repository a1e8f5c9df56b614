/*
 * Ties the record screens to one park room. Create builds the record handler, and the callbacks
 * from CareSetting carry the results of care back to the room's messages, looks and feed handling.
 * A tapped creature goes through CanOpen and then OpenAsync, while a doll's record goes straight
 * to the handler. Until Create has run there is no handler, so nothing counts as shown and
 * requests to open a record do nothing. The room is held weakly and locked again wherever it may
 * have gone in the meantime.
 */
#include "app/park/room/ParkRoomRecords.h"
#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/CareHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/field/PotCameraHandler.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/records/ParkBioRecordHandler.h"
#include "app/park/room/ParkRoomGestures.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "engine/reactive/Streams.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "item/item.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

ParkRoomRecords::ParkRoomRecords(ParkHandlerBase& room, Links links) : room(&room), links(std::move(links))
{
    // Here room is the constructor's parameter, a live reference, and not the weak member of the
    // same name. Create later hands the bound AppHandlers() to the record handler.
    BindServices(room.AppHandlers());
}

ParkRoomRecords::~ParkRoomRecords() = default;

// With the room gone it returns an empty subscription and leaves the handler unset.
Subscription ParkRoomRecords::Create(Ref<CareHandler> care, const PomletSkinSetting* skin)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        return {};
    // A tap over an open record picks no creature in the park: it closes the record.
    const auto hit = [](Vec2) -> Ref<IslandPomlet> { return nullptr; };
    // Locks the room at each call, so a question that comes after the room has gone gets null.
    const auto ownerData = [this](const IslandPomlet& pomlet) -> Ref<const BioRecordPomletOwnerData> {
        const Ref<ParkHandlerBase> here = room.Lock();
        return here ? here->Players().OwnerData(pomlet) : nullptr;
    };
    // The room owns this object, which keeps the handler. The callbacks below therefore capture
    // the room as a plain pointer: a Ref held in them would close a ring of owners, and neither
    // room nor handler would ever be released.
    handler = Make<ParkBioRecordHandler>(
        AppHandlers(), owner->GetSoundHandler(), BioRecordHandler::GetHitPomlet(this, hit), owner->Gestures().Hooks(),
        BioRecordHandler::GetOwnerDataFunction(this, ownerData), CareSetting(care, skin),
        ParkBioRecordHandler::ParkSetting{
            .getPomletStatus = {owner.Get(),
                                [room =
                                     owner.Get()](const IslandPomlet& pomlet) -> Ref<const ::chatuser::PomletStatus> {
                                    return room->Players().StatusOf(pomlet);
                                }},
            .getDressupData = {owner.Get(),
                               [room = owner.Get()] { return std::optional<ParkDressupData>(room->GetDressupData()); }},
            .removeThumbnailCacheFunc = {owner.Get(),
                                         [room = owner.Get()](const std::string& key) {
                                             room->GetAssetHandler().RawImage().RemoveCache(key);
                                         }},
        });
    // A record covers the lower half of the screen: the creature it tells of is brought into view above it.
    return Streams::Watch(
               [this] { return static_cast<const void*>(handler ? handler->SelectedPomlet().Get() : nullptr); })
        .Subscribe(this, [this](const void*) {
            // The watched value is only the address of the selected creature, so the creature
            // itself is fetched again here. With none selected this passes null, which
            // BringAboveCareScreens ignores.
            if (handler)
                BringAboveCareScreens(handler->SelectedPomlet().Get());
        });
}

BioRecordHandler::Setting ParkRoomRecords::CareSetting(const Ref<CareHandler>& care, const PomletSkinSetting* skin)
{
    // Create calls this while it holds the room locked, so the pointer is not null here. Callbacks
    // that need only the room take this pointer; those that also move the view are tied to this
    // object and lock the room themselves.
    ParkHandlerBase* const owner = room.Get();
    return BioRecordHandler::Setting{
        .getGlobalHeader = {owner, [owner] { return owner->GetGlobalHeader(); }},
        // The own creature eats where it stands, for everyone in the room.
        .playFeedAction = {this,
                           [this](Ref<IslandPomlet> pomlet, Ref<const ::item::FeedEffectData> effect,
                                  Callback<Task<>(bool)> onFinish, bool /*isCareHom*/) {
                               const Ref<ParkHandlerBase> here = room.Lock();
                               if (!here)
                                   return;
                               BringAboveCareScreens(pomlet.Get());
                               // The handler's onFinish returns a task, while the callback given
                               // here returns nothing, so the task is started and let go. It is
                               // told false whatever the outcome.
                               here->Messages().PlayFeedAction(std::move(effect),
                                                               {this, [onFinish] { onFinish(false).Forget(); }});
                           }},
        .onCareFeed = {owner,
                       [owner](Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                               const std::string& mysteryFeedId, bool colorChanged) {
                           // The view is not moved here, as playFeedAction does that when the
                           // feeding starts.
                           owner->CompleteFeed(std::move(pomlet), isLevelUp, level, lifetimeTotal, mysteryFeedId,
                                               colorChanged);
                       }},
        .onCareShower = {this,
                         [this](Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal) {
                             // The creature serves only to move the view; the message carries just
                             // the level and lifetime figures.
                             BringAboveCareScreens(pomlet.Get());
                             if (const Ref<ParkHandlerBase> here = room.Lock())
                                 here->Messages().PlayShower(isLevelUp, level, lifetimeTotal);
                         }},
        .onCarePotty = {this,
                        [this](Ref<IslandPomlet> pomlet, const ::pomlet::ToiletInfo& toilet, bool isLevelUp, int level,
                               int lifetimeTotal) {
                            BringAboveCareScreens(pomlet.Get());
                            if (const Ref<ParkHandlerBase> here = room.Lock())
                                here->Messages().ExcreteVerera(toilet, isLevelUp, level, lifetimeTotal);
                        }},
        .updatePomletThumbnail = {owner,
                                  [owner](Ref<PomletProperty> pomlet) {
                                      return owner->Looks().UploadPomletThumbnail(std::move(pomlet));
                                  }},
        .careHandler = care,
        .skin = skin,
    };
}

bool ParkRoomRecords::IsShown(const IslandPomlet& pomlet) const
{
    return handler && handler->IsShown(pomlet);
}

void ParkRoomRecords::BringAboveCareScreens(const IslandPomlet* pomlet)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    // The question about the gesture layer is passed as a function, not as an answer taken now,
    // because layers may open or close after this call.
    if (pomlet && owner && owner->MainCamera())
        careView.BringAbove(this, owner->CameraHandler(), *owner->MainCamera(), *pomlet,
                            [this] { return LayerHandler().Exists(LayerType::Middle, SubLayerType::Gesture); });
}

bool ParkRoomRecords::CanOpen(const ParkPomlet& pomlet) const
{
    // A creature in someone's arms, or on the back of one, keeps its record closed, and so does one of nobody here.
    const Ref<ParkHandlerBase> here = room.Lock();
    const Ref<ParkPlayer> owner = here ? here->GetOwner(pomlet) : nullptr;
    // A room that has gone also leaves owner null, so this return guards the use of here below.
    if (!owner || pomlet.AttachType() != ExternalPomletAttachType::None)
        return false;
    const Ref<ZodOvodiActionHandler>& tricks = here->GetZodOvodiActionHandler();
    // Without a trick handler nothing holds the record closed. With one, the answer depends on the
    // creature's owner, not on the creature.
    return !tricks || tricks->CanOpenBioRecord(owner->MyCode());
}

void ParkRoomRecords::Open(Ref<ParkPomlet> pomlet)
{
    if (pomlet && CanOpen(*pomlet))
        OpenAsync(std::move(pomlet)).Forget();
}

// The creature is taken by value so that the coroutine keeps its own reference while it waits.
Task<> ParkRoomRecords::OpenAsync(Ref<ParkPomlet> pomlet)
{
    // The own record shows the picture the others see, so a colour that changed here is uploaded first.
    if (pomlet->Self() && links.uploadOwnThumbnail)
        co_await links.uploadOwnThumbnail();
    // Locked only after the upload, during which the room may have gone or the player may have
    // started to move; in either case no record opens. The lock is then held until OpenBioRecord
    // finishes.
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (handler && owner && !owner->IsMoving())
        co_await handler->OpenBioRecord(std::move(pomlet));
}

void ParkRoomRecords::OpenDoll(std::string mycode)
{
    // CanOpen is not asked, since it judges a creature in the room and a doll gives only its
    // owner's code.
    if (handler)
        handler->OpenDollBioRecord(std::move(mycode));
}

} // namespace Verant::Pomlet::Park
