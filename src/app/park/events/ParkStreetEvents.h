#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"

namespace Verant::Pomlet {
enum class LuckyJumboSeason;
class PotObject;
struct PomletSkinSetting;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// The street's events in a room of the park: the lucky-bag stall, the number lottery's stand and the street stores.
/// It keeps their schedules between rooms, reloads the park's data when the player walks into an event's area after
/// it changed, times the area's next change while the player stays, answers the taps on the stalls and on their
/// keepers, and labels the keepers. The room makes one as it loads.
class ParkStreetEvents final : public Object, public ServiceAccess {
public:
    explicit ParkStreetEvents(ParkHandlerBase& room);
    ~ParkStreetEvents() override;

    /// The park's data anew when the room is the area of an event whose schedule has changed since it was loaded.
    Task<> ReloadOnEntry();
    /// Fetches the schedules the run has not kept yet, and times the room's next change of each event.
    Task<> TimeAreaChanges();
    /// Fires when an event of the room changes its state, as a stall that opens or closes.
    const Observable<Unit>& AreaChanges() const { return areaChanges; }
    /// The name plates over the keepers of the room's stalls.
    void ShowKeeperNames();
    /// A tap on a stall opens its scene or a notice; false for an object that is no stall.
    bool TakeStallTap(PotObject& object);
    /// A tap on a stall's keeper opens its card; false for an object that is no keeper.
    bool TakeKeeperTap(PotObject& object);

private:
    Task<> TimeLuckyBag();
    Task<> TimeLuckyJumbo();
    Task<> TimeDeroverShops();
    void NotifyAt(std::int64_t milliseconds);
    Task<bool> ReloadForLuckyBag();
    Task<bool> ReloadForLuckyJumbo();

    void OpenLuckyBag(bool isPopup);
    void OpenLuckyBagReady();
    void OpenLuckyBagClosed();
    void TryOpenLuckyJumbo();
    void OpenDeroverShop();
    void OpenDeroverShopReady();

    /// The card of the lottery's host, in its season's picture.
    Task<> OpenLotoMiniProfile(LuckyJumboSeason season);
    /// The record page of the lottery's creature.
    Task<> OpenLotoBioRecord();
    Task<> OpenDeroverShopMiniProfile();
    /// The skin in force for the lottery's pages, or null.
    const PomletSkinSetting* LotterySkin() const;

    Weak<ParkHandlerBase> room;
    Subject<Unit> areaChanges;
    SubscriptionGroup timers;
};

} // namespace Verant::Pomlet::Park
