#pragma once

#include "app/park/hotel/ParkVoxHotelPopups.h"
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <utility>

namespace Verant::Pomlet {
class GlobalHeader;
class Q7RawImage;
class VereraConvertHandler;
class ZevozuzShopHandler;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkVoxHotelPomletListController;

/// The stay's details: before a check-in its last step, which takes the price ("お預かり確認"); during a stay what
/// stays and since when ("ご利用状況"), with the way into the guest room and the check-out.
class ParkVoxHotelConfirmContractDetailsPopupLayer final : public ParkVoxHotelPopupLayer {
public:
    static Task<Ref<ParkVoxHotelConfirmContractDetailsPopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);
    /// Checks out, closes `asking` and tells that the creatures are home; a check-out that failed has told its error
    /// and changes nothing.
    static Task<> CheckOutAndTell(Ref<ParkVoxHotelServiceHandler> handlers, Weak<AbstractSubLayer> asking);
    void Describe(Fields& fields) override;

    /// "{0}日{1}時間" of a stay: whole days, and the hours beyond them.
    static std::pair<std::int64_t, std::int64_t> ElapsedDaysAndHours(TimeSpan span);
    /// Shows the check-in, or its disabled twin while the dd does not reach the price.
    void UpdateCheckInButton();

protected:
    Task<> OnClose(CloseMode mode) override;

private:
    void Init();
    /// Over a check-in: the GP and dd, with the ways to more of each, while the park's own header stands still.
    Task<> ShowContentsHeader();
    Task<> OnClickCheckIn();
    Task<> OnClickCheckOut();
    bool UsageMode() const { return usageMode; }

    Ref<Q7Button> roomInButton;
    Ref<Q7Button> checkOutButton;
    Ref<Q7Button> checkInButton;
    Ref<Text> checkInButtonPriceText;
    Ref<Q7Button> disableCheckInButton;
    Ref<Text> disableCheckInButtonPriceText;
    Ref<Node> balloonMessageObject;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> closeButton;
    Ref<Text> titleText;
    Ref<Q7RawImage> thumbnailImage;
    Ref<Text> roomNoText;
    Ref<Text> roomNameText;
    Ref<Text> roomDescriptionText;
    Ref<Node> dotLineObject;
    Ref<Node> infoTextParentObject;
    Ref<Text> elapsedDateText;
    Ref<Text> foodNameText;
    Ref<Text> foodBgmText;
    Ref<Text> messageText;
    Ref<ParkVoxHotelPomletListController> pomletListController;
    bool usageMode = false;
    Weak<GlobalHeader> globalHeader;
    Weak<GlobalHeader> pausedHeader;
    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    Ref<VereraConvertHandler> vereraConvertHandler;
    bool busy = false;
};

/// After a check-in: the hotel promises to take good care, and offers a look into the guest room.
class ParkVoxHotelCheckInPopupLayer final : public ParkVoxHotelPopupLayer {
public:
    static Task<Ref<ParkVoxHotelCheckInPopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);
    void Describe(Fields& fields) override;

private:
    Task<> OnApply();

    Ref<Q7Button> applyButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> closeButton;
    Ref<Text> messageText;
    Ref<ParkVoxHotelPomletListController> pomletListController;
};

} // namespace Verant::Pomlet::Park
