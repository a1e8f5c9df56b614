#pragma once

#include "app/Prelude.h"
#include "app/park/IClickableParkObject.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet::Park {

class ParkVoxHotelServiceHandler;

/// The hotel's front desk in its lobby: a tap rings the bell, then shows a running stay, tells a member with nobody
/// to check in, begins a check-in with the terms, or tells one who is no longer a member.
class ParkObjectVoxHotelFrontMenu final : public Component, public IClickableParkObject {
public:
    bool IsCharacter() const override { return false; }
    void OnClick() override;
    void SetHandlers(IGetParkHandlers&) override {}
    void Init(Weak<ParkVoxHotelServiceHandler> hotel) { hotelHandlers = std::move(hotel); }

private:
    Task<> OnClickAsync();
    /// The first food and music on offer, numbered one, as the check-in's first choice.
    static void SetDefaultCheckInInfo(ParkVoxHotelServiceHandler& hotel);

    Weak<ParkVoxHotelServiceHandler> hotelHandlers;
};

/// The guest room's service bell: a tap rings it and opens the room service menu.
class ParkObjectVoxHotelRoomMenu final : public Component, public IClickableParkObject {
public:
    bool IsCharacter() const override { return false; }
    void OnClick() override;
    void SetHandlers(IGetParkHandlers&) override {}
    void Init(Weak<ParkVoxHotelServiceHandler> hotel) { hotelHandlers = std::move(hotel); }

private:
    Task<> OnClickAsync();

    Weak<ParkVoxHotelServiceHandler> hotelHandlers;
};

} // namespace Verant::Pomlet::Park
