#pragma once

#include "app/park/hotel/ParkVoxHotelPopups.h"

namespace Verant::Pomlet {
class Q7RawImage;
}

namespace Verant::Pomlet::Park {

/// The guest room's service menu: what the stay is (room, time since check-in, creatures against the room's
/// capacity, food and music), with the ways to change each and to check out.
class ParkVoxHotelRoomServicePopupLayer final : public ParkVoxHotelPopupLayer {
public:
    static Task<Ref<ParkVoxHotelRoomServicePopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);
    void Describe(Fields& fields) override;
    /// Draws the summary again, as after a change of music.
    void UpdateUI();

protected:
    void OnBack(BackReason reason) override;

private:
    void Init();
    Task<> OnClickCheckOut();

    Ref<Q7Button> helpButton;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> roomChangeButton;
    Ref<Q7Button> pomletChangeButton;
    Ref<Q7Button> foodChangeButton;
    Ref<Q7Button> bgmChangeButton;
    Ref<Q7Button> checkOutButton;
    Ref<Q7RawImage> thumbnailImage;
    Ref<Text> roomNoText;
    Ref<Text> roomNameText;
    Ref<Text> elapsedDateText;
    Ref<Text> pomletCountText;
    Ref<Text> foodNameText;
    Ref<Text> bgmNameText;
};

} // namespace Verant::Pomlet::Park
