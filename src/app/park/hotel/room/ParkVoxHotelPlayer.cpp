#include "app/park/hotel/room/ParkVoxHotelPlayer.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/async/Wait.h"

#include <memory>

namespace Verant::Pomlet::Park {

Task<> ParkVoxHotelPlayer::SetupHotelCreature(std::vector<IslandPomlet::CreateParameter> parameters, float parkScale,
                                              IslandPomlet::IsAccessoryBack isAccessoryBack, ICellMap& potMap,
                                              ParkDefines::ScreenType screenType)
{
    hotelMap = &potMap;
    return RunSetupHotelCreature(std::move(parameters), parkScale, std::move(isAccessoryBack), screenType);
}

Task<> ParkVoxHotelPlayer::RunSetupHotelCreature(std::vector<IslandPomlet::CreateParameter> parameters, float parkScale,
                                                 IslandPomlet::IsAccessoryBack isAccessoryBack,
                                                 ParkDefines::ScreenType screenType)
{
    hotelPomlets.clear();
    for (IslandPomlet::CreateParameter& parameter : parameters) {
        co_await CreateHotelPomlet(std::move(parameter), parkScale, isAccessoryBack, screenType);
        // One a frame, so that a full room does not stall one.
        co_await DelayFrames(0);
    }
    const auto list = std::make_shared<std::vector<Ref<IslandPomlet>>>(hotelPomlets.begin(), hotelPomlets.end());
    if (GetCreatureOperator())
        GetCreatureOperator()->AddHotelPomlet(list);
}

Task<> ParkVoxHotelPlayer::CreateHotelPomlet(IslandPomlet::CreateParameter parameter, float parkScale,
                                             IslandPomlet::IsAccessoryBack isAccessoryBack,
                                             ParkDefines::ScreenType screenType)
{
    co_await IslandPomlet::PreloadItemAsync();
    co_await IslandCreatureController::LoadOverheadTemplateAsync();
    const Ref<ParkPomlet> guest = co_await ParkPomlet::CreateSelfAsync(parameter, parkScale, services.sceneTransform);
    if (!guest)
        co_return;
    guest->SetSoundHandler(services.soundHandler);
    IslandPomlet::CreateParameter plate = parameter;
    if (services.enablePomletLevel)
        plate.name = Localize("Lv.{0} {1}", parameter.level, parameter.name);
    if (const Ref<VizirivOverhead> overhead = co_await IslandCreatureController::HangNamePlate(guest, plate))
        overhead->GetNode().SetActive(false);
    if (!guest)
        co_return;
    guest->SetupCell("Pot", 0, parameter.position, isAccessoryBack,
                     {this, [this](const Ref<ICellObject>& object) { UpdatePositionSubject.OnNext(object); }});
    if (hotelMap)
        guest->SetupAgent(*hotelMap, {}, nullptr, screenType);
    if (guest->Agent()) {
        guest->Agent()->UpdateSatiation(parameter.satiation);
        guest->Agent()->Start();
    }
    // A player already shown shows a guest at once; one still to be shown shows it with the rest. The rig is what
    // shows: the creature's node alone would stand there unseen.
    guest->GetNode().SetActive(IsAppeared());
    guest->SetActive(IsAppeared());
    hotelPomlets.push_back(guest);
}

void ParkVoxHotelPlayer::Show(Callback<> onJumpIn, int levelUpValue)
{
    if (!Ready() || IsAppeared())
        return;
    for (const Ref<ParkPomlet>& guest : hotelPomlets)
        if (guest) {
            guest->GetNode().SetActive(true);
            guest->SetActive(true);
        }
    ParkPlayer::Show(std::move(onJumpIn), levelUpValue);
}

void ParkVoxHotelPlayer::DestroyCreatures()
{
    for (const Ref<ParkPomlet>& guest : hotelPomlets) {
        if (!guest)
            continue;
        if (guest->Agent())
            guest->Agent()->Stop();
        guest->GetNode().Destroy();
    }
    hotelPomlets.clear();
    ParkPlayer::DestroyCreatures();
}

} // namespace Verant::Pomlet::Park
