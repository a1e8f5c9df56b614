#pragma once

#include "app/core/AbstractHandler.h"
#include "app/park/hotel/ParkVoxHotelDetail.h"

#include <memory>
#include <string>

namespace Verant::Pomlet {
enum class ExternalUrlPage;
class GlobalHeader;
class ISoundHandler;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// The club hotel's flow inside one load of the park: it owns the stay and the choices of a check-in in progress, and
/// is what every hotel menu and popup is handed: the services, the help pages, the moves to the hotel's front square
/// and into the guest room, and the notice that the membership has ended.
class ParkVoxHotelServiceHandler final : public AbstractHandler {
public:
    ParkVoxHotelServiceHandler(IAppHandlers& appHandlers, Ref<ISoundHandler> soundHandler, Weak<ParkHandlerBase> room);

    ISoundHandler& SoundHandler() const { return *soundHandler; }

    /// The stay, none before the first load.
    const Ref<ParkVoxHotelDetail>& GetHotelDetail() const { return hotelDetail; }
    /// Loads the stay once a park load; a load that failed leaves none, so the next call tries again, and a second
    /// call while the first runs waits for its answer.
    Task<bool> LoadHotelDetail();

    ParkVoxHotelCheckInInfo& GetCheckInInfo() { return *checkInInfo; }
    void OnChangeCheckInInfo(ParkVoxHotelCheckInInfo info) { *checkInInfo = std::move(info); }

    void OpenHelp(ExternalUrlPage page);
    void OpenHotelDescription();
    void MoveHotelFront();
    void MoveHotelRoom(bool showAnimation);
    /// Tells the member that the membership has ended; the stay is checked out and the member sent to the square.
    void OpenExpiredVoxPopup();
    Ref<GlobalHeader> GetGlobalHeader() const;

    /// Checks out the stay of a membership that has ended, and leaves word of it for the island (`tellLater`) or for
    /// the next load of the park.
    void CheckOutIfMembershipEnded(bool tellLater);
    /// The notice of a stay checked out for the next load, once.
    void TellOfKeptCheckOut();
    /// The hotel's description, once it has opened, the first time the player stands in the entrance or the hotel's
    /// square.
    void ShowDescriptionOnFirstVisit(const std::string& areaId);

private:
    Task<> OpenHelpAsync(ExternalUrlPage page);
    Task<> OpenHotelDescriptionAsync();
    Task<> CheckOutIfMembershipEndedAsync(bool tellLater);
    Task<> TellOfCheckOut();

    Ref<ISoundHandler> soundHandler;
    Weak<ParkHandlerBase> room;
    Ref<ParkVoxHotelDetail> hotelDetail;
    /// A fetch is under way, which later callers wait for.
    bool fetching = false;
    std::unique_ptr<ParkVoxHotelCheckInInfo> checkInInfo = std::make_unique<ParkVoxHotelCheckInInfo>();
};

} // namespace Verant::Pomlet::Park
