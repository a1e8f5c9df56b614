// The street's events, the salesclerks' name plates, and the club's hotel as far as the park's rooms meet it.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"

namespace Verant::Pomlet::Park {

Task<> ParkHandlerBase::LuckyBagAreaChangeStateTimer()
{
    // TODO(street-events): the lucky bag's stall and the timer of its next state.
    co_return;
}

Task<> ParkHandlerBase::LuckyJumboAreaChangeStateTimer()
{
    // TODO(street-events): the lottery's stand and the timer of its next state.
    co_return;
}

Task<> ParkHandlerBase::DeroverShopAreaChangeStateTimer()
{
    // TODO(street-events): the street stores and the timer of their next state.
    co_return;
}

Task<bool> ParkHandlerBase::LuckyBagAreaEnterMasterLoad()
{
    // TODO(street-events): the park's data reloaded on entering the lucky bag's area after a change of state.
    co_return false;
}

Task<bool> ParkHandlerBase::LuckyJumboAreaEnterMasterLoad()
{
    // TODO(street-events): the same for the lottery's area.
    co_return false;
}

void ParkHandlerBase::NpcItemShow()
{
    // TODO(street-events): the name plates over the salesclerks of the street's events.
}

void ParkHandlerBase::HotelCheckOutIfNeeded(bool)
{
    // TODO(members-club): a player who is no longer a member leaves the club's hotel.
}

void ParkHandlerBase::ShowHotelCheckOutIfNeeded()
{
    // TODO(members-club): the notice that the player was checked out of the hotel.
}

void ParkHandlerBase::ShowHotelDetailIfNeeded()
{
    // TODO(members-club): the hotel's description, once.
}

} // namespace Verant::Pomlet::Park
