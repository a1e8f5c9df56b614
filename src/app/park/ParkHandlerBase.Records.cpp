// The records of the creatures met in the room: the own creature's with its care, the others' and the dolls'.

#include "app/park/ParkHandlerBase.h"
#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/CareHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/records/ParkBioRecordHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "engine/reactive/Streams.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "item/item.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

void ParkHandlerBase::CreateParkBioRecordHandler(const PomletSkinSetting* skin)
{
    // Only a creature whose record may open now is chosen by a tap over an open record, as by a tap on the room.
    const auto hit = [this](Vec2 screen) -> Ref<IslandPomlet> {
        const Ref<ParkPomlet> pomlet = GetHitPomlet(screen);
        return pomlet && CanOpenBioRecord(*pomlet) ? Ref<IslandPomlet>(pomlet) : nullptr;
    };
    const auto owner = [this](const IslandPomlet& pomlet) -> Ref<const BioRecordPomletOwnerData> {
        return GetPomletOwnerData(pomlet);
    };
    parkBioRecordHandler = Make<ParkBioRecordHandler>(
        AppHandlers(), GetSoundHandler(), BioRecordHandler::GetHitPomlet(this, hit),
        BioRecordHandler::CameraHooks{
            .onScrollStarted = {this, [this](Vec2 screen) { OnScrollStarted(screen); }},
            .onScroll = {this, [this](Vec3 move) { OnScroll(move); }},
            .onScrollCompleted = {this, [this](Vec2 screen) { OnScrollCompleted(screen); }},
            .onZoom = {this, [this](float factor) { OnZoom(factor); }},
        },
        BioRecordHandler::GetOwnerDataFunction(this, owner),
        BioRecordHandler::Setting{
            .getGlobalHeader = {this, [this] { return header; }},
            // The own creature eats where it stands, for everyone in the room.
            .playFeedAction = {this,
                               [this](Ref<IslandPomlet> pomlet, Ref<const ::item::FeedEffectData> effect,
                                      Callback<Task<>(bool)> onFinish, bool isCareHom) {
                                   BringAboveCareScreens(pomlet.Get());
                                   PlayFeedAction(std::move(pomlet), std::move(effect),
                                                  {this, [onFinish] { onFinish(false).Forget(); }}, isCareHom);
                               }},
            .onCareFeed = {this,
                           [this](Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                                  const std::string& mysteryFeedId, bool colorChanged) {
                               CompleteFeed(std::move(pomlet), isLevelUp, level, lifetimeTotal, mysteryFeedId,
                                            colorChanged);
                           }},
            .onCareShower = {this,
                             [this](Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal) {
                                 BringAboveCareScreens(pomlet.Get());
                                 PlayShower(isLevelUp, level, lifetimeTotal);
                             }},
            .onCarePotty = {this,
                            [this](Ref<IslandPomlet> pomlet, const ::pomlet::ToiletInfo& toilet, bool isLevelUp,
                                   int level, int lifetimeTotal) {
                                BringAboveCareScreens(pomlet.Get());
                                ExcreteVerera(toilet, isLevelUp, level, lifetimeTotal);
                            }},
            .updatePomletThumbnail =
                {this, [this](Ref<PomletProperty> pomlet) { return UploadPomletThumbnail(std::move(pomlet)); }},
            .careHandler = careHandler,
            .skin = skin,
        },
        ParkBioRecordHandler::ParkSetting{
            .getPomletStatus = {this,
                                [this](const IslandPomlet& pomlet)
                                    -> Ref<const ::chatuser::PomletStatus> { return GetPomletStatus(pomlet); }},
            .getDressupData = {this, [this] { return std::optional<ParkDressupData>(GetDressupData()); }},
            .removeThumbnailCacheFunc =
                {this, [this](const std::string& key) { GetAssetHandler().RawImage().RemoveCache(key); }},
        });
    // A record covers the lower half of the screen: the creature it tells of is brought into view above it.
    disposables.Add(Streams::Watch([this] {
                        return static_cast<const void*>(
                            parkBioRecordHandler ? parkBioRecordHandler->SelectedPomlet().Get() : nullptr);
                    }).Subscribe(this, [this](const void*) {
        if (parkBioRecordHandler)
            BringAboveCareScreens(parkBioRecordHandler->SelectedPomlet().Get());
    }));
}

void ParkHandlerBase::BringAboveCareScreens(const IslandPomlet* pomlet)
{
    if (pomlet && MainCamera())
        careView.BringAbove(this, cameraHandler, *MainCamera(), *pomlet,
                            [this] { return LayerHandler().Exists(LayerType::Middle, SubLayerType::Gesture); });
}

bool ParkHandlerBase::CanOpenBioRecord(const ParkPomlet& pomlet) const
{
    // A creature in someone's arms, or on the back of one, keeps its record closed, and so does one of nobody here.
    const Ref<ParkPlayer> owner = GetOwner(pomlet);
    if (!owner || pomlet.AttachType() != ExternalPomletAttachType::None)
        return false;
    return !zodOvodiActionHandler || zodOvodiActionHandler->CanOpenBioRecord(owner->MyCode());
}

void ParkHandlerBase::OpenBioRecord(Ref<ParkPomlet> pomlet)
{
    if (pomlet && CanOpenBioRecord(*pomlet))
        OpenBioRecordAsync(std::move(pomlet)).Forget();
}

Task<> ParkHandlerBase::OpenBioRecordAsync(Ref<ParkPomlet> pomlet)
{
    // The own record shows the picture the others see, so a colour that changed here is uploaded first.
    if (pomlet->Self())
        co_await UploadThumbnailIfNeeded();
    if (parkBioRecordHandler && !isMoving)
        co_await parkBioRecordHandler->OpenBioRecord(std::move(pomlet));
}

void ParkHandlerBase::OpenDollBioRecord(std::string mycode)
{
    if (parkBioRecordHandler)
        parkBioRecordHandler->OpenDollBioRecord(std::move(mycode));
}

} // namespace Verant::Pomlet::Park
