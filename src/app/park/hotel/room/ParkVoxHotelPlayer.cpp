/*
 * Builds the creatures staying in the guest room and brings them in and out together with the
 * player. SetupHotelCreature fills hotelPomlets one guest at a time, and Show, the name plates and
 * DestroyCreatures all walk that list. Show has two paths: the ordinary entrance, which goes
 * through ParkPlayer::Show, and the return from dress-up, which does the steps itself so that one
 * chosen guest can jump in with the avatar.
 */
#include "app/park/hotel/room/ParkVoxHotelPlayer.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/async/Wait.h"

#include <algorithm>
#include <memory>

namespace Verant::Pomlet::Park {

Task<> ParkVoxHotelPlayer::SetupHotelCreature(std::vector<IslandPomlet::CreateParameter> parameters, float parkScale,
                                              IslandPomlet::IsAccessoryBack isAccessoryBack, ICellMap& potMap,
                                              ParkDefines::ScreenType screenType)
{
    // Stored here, outside the coroutine, so that the coroutine takes its parameters by value and
    // holds no reference across its awaits.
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
    // The operator gets a copy made after the loop, so it holds just the guests that were built,
    // and clearing hotelPomlets later does not empty it.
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
    // A copy, so that the level goes on the plate alone. Level 12 and the name Momo give "Lv.12
    // Momo" there, while parameter keeps "Momo".
    IslandPomlet::CreateParameter plate = parameter;
    if (services.enablePomletLevel)
        plate.name = Localize("Lv.{0} {1}", parameter.level, parameter.name);
    if (const Ref<VizirivOverhead> overhead = co_await IslandCreatureController::HangNamePlate(guest, plate))
        overhead->GetNode().SetActive(false);
    // Tested again because the await above lets other code run in between.
    if (!guest)
        co_return;
    guest->SetupCell("Pot", 0, parameter.position, isAccessoryBack,
                     {this, [this](const Ref<ICellObject>& object) { UpdatePositionSubject.OnNext(object); }});
    if (hotelMap)
        guest->SetupAgent(*hotelMap, {}, nullptr, screenType);
    // Its record tells of a creature in the hotel's care, which the player cannot feed or wash here.
    guest->isHotel = true;
    if (guest->Agent()) {
        guest->Agent()->UpdateSatiation(parameter.satiation);
        guest->Agent()->Start();
    }
    // A player already shown shows a guest at once; one still to be shown shows it with the rest. The rig is what
    // shows: the creature's node alone would stand there unseen.
    guest->GetNode().SetActive(IsAppeared());
    guest->SetActive(IsAppeared());
    // Listed last, so that the methods walking the list do not meet a half-built guest.
    hotelPomlets.push_back(guest);
}

void ParkVoxHotelPlayer::Show(Callback<> onJumpIn, int levelUpValue)
{
    // An empty uid means the ordinary entrance. On the other path levelUpValue is not handed on.
    if (!returnDressupUid.empty())
        ShowReturnDressup(returnDressupUid, std::move(onJumpIn));
    else
        ShowWithGuests(std::move(onJumpIn), levelUpValue);
}

void ParkVoxHotelPlayer::ShowWithGuests(Callback<> onJumpIn, int levelUpValue)
{
    // A call before the player is ready, or a second one after it has appeared, does nothing.
    if (!Ready() || IsAppeared())
        return;
    for (const Ref<ParkPomlet>& guest : hotelPomlets)
        ActivateGuest(guest);
    ParkPlayer::Show(std::move(onJumpIn), levelUpValue);
    DisplayGuestNames();
}

void ParkVoxHotelPlayer::ShowReturnDressup(const std::string& pomletUid, Callback<> onJumpIn)
{
    if (Pomlet() && Pomlet()->PomletUid() == pomletUid) {
        ShowWithGuests(std::move(onJumpIn), -1);
        return;
    }
    if (!Ready() || IsAppeared())
        return;
    // ParkPlayer::Show is not called on this path, so the player is marked as appeared and given
    // its properties here.
    MarkAppeared();
    ApplyInitialProperties();
    const auto found = std::ranges::find_if(
        hotelPomlets, [&](const Ref<ParkPomlet>& guest) { return guest && guest->PomletUid() == pomletUid; });
    // With guests A, B and C and the uid of B, A and C are activated below and B is left for the
    // jump. With a uid that matches none, dressed is null and all three are activated.
    const Ref<ParkPomlet> dressed = found == hotelPomlets.end() ? nullptr : *found;
    for (const Ref<ParkPomlet>& guest : hotelPomlets)
        if (guest != dressed)
            ActivateGuest(guest);
    if (Pomlet())
        Pomlet()->SetActive(true);
    // A creature that has left the room since leaves the avatar to come in on its own.
    if (!dressed) {
        if (Diz())
            Diz()->SetActive(true);
        DisplayName();
        DisplayGuestNames();
        return;
    }
    // Its node stands ready; the jump shows the creature itself.
    dressed->GetNode().SetActive(true);
    // The names wait for the jump's callback, and the caller's own callback, which may be empty,
    // runs after them.
    JumpIn({this,
            [this, onJumpIn = std::move(onJumpIn)] {
                DisplayName();
                DisplayGuestNames();
                if (onJumpIn)
                    onJumpIn();
            }},
           dressed);
}

void ParkVoxHotelPlayer::ActivateGuest(const Ref<ParkPomlet>& guest)
{
    if (!guest)
        return;
    guest->GetNode().SetActive(true);
    guest->SetActive(true);
}

void ParkVoxHotelPlayer::DisplayGuestNames()
{
    for (const Ref<ParkPomlet>& guest : hotelPomlets)
        if (guest)
            DisplayPomletName(guest);
}

void ParkVoxHotelPlayer::DestroyCreatures()
{
    for (const Ref<ParkPomlet>& guest : hotelPomlets) {
        if (!guest)
            continue;
        // Stopped before the node goes, so that the agent does not go on steering a destroyed
        // creature.
        if (guest->Agent())
            guest->Agent()->Stop();
        guest->GetNode().Destroy();
    }
    hotelPomlets.clear();
    ParkPlayer::DestroyCreatures();
}

} // namespace Verant::Pomlet::Park
