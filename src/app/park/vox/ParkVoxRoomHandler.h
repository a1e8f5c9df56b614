#pragma once

#include "app/core/layer/SubLayerType.h"
#include "app/park/ParkHandlerBase.h"

#include <string>
#include <vector>

namespace roadmap {
class VoxAreaInfo;
class VoxMapInfo;
} // namespace roadmap

namespace Verant::Pomlet {
enum class ExternalUrlPage;
}

namespace Verant::Pomlet::Park {

class VoxDescriptionHolder;

/// The room handler of the members' club's areas: on top of every park room, it plays the club's entry as a room
/// loads (entering the club, a place's first-visit movie, the area's name), keeps on the device which club areas the
/// player has entered and tells about an area the first time, and gives the room the club's header with its map and
/// the club's footer in the room's colour.
class ParkVoxRoomHandler : public ParkHandlerBase {
public:
    /// Which of the entry's shows a load plays.
    struct EntryPlan {
        bool showEntry = false;
        bool showMovie = false;
        bool showAreaName = false;
        bool showDescription = false;
    };
    /// What the plan reads: where the player comes from and how.
    struct EntryFacts {
        Ref<const ::roadmap::VoxMapInfo> mapData;
        Ref<const ::roadmap::VoxAreaInfo> areaData;
        Ref<const ::roadmap::VoxAreaInfo> prevAreaData;
        std::string areaId;
        bool fromVoxMap = false;
        bool sameAsBeforeRoom = false;
        bool visited = false;
    };

    /// The longest wait for the movie's pictures, after which the room goes on without the movie.
    static constexpr double MovieImageWaitSeconds = 10;

    ParkVoxRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup setup, bool fromVoxMap,
                       Ref<const VoxDescriptionHolder> voxDescriptionHolder);
    ~ParkVoxRoomHandler() override;

    Task<> Load(RoomData roomData, RoomData prevRoomData, std::optional<std::string> joinUpFriendMycode) override;

    static EntryPlan PlanEntry(const EntryFacts& facts);
    /// The movie's three pictures for the hour of the device's clock: the first three by day (6 to 17), the next three
    /// by night, when there are six or more.
    static std::vector<std::string> GetTimeFilteredUrls(const std::vector<std::string>& urls, int hour);
    /// Whether the place's movie scrolls, stands still, or there is none to show.
    static bool IsScrollMovie(const ::roadmap::VoxMapInfo* mapData);
    static bool IsNonScrollMovie(const ::roadmap::VoxMapInfo* mapData);

    const Ref<const ::roadmap::VoxMapInfo>& MapData() const { return mapData; }
    const Ref<const ::roadmap::VoxAreaInfo>& AreaData() const { return areaData; }
    /// The entry's show of the last load, once it has been decided.
    const EntryPlan& LastEntryPlan() const { return lastPlan; }
    bool EntryAnimationFinished() const { return entryFinished; }

    void OpenMapPopup();
    void OpenMoveConfirmPopup(std::string areaId);
    void OpenDescriptionLayer();

protected:
    void OnPlayerJumpIn() override;
    bool OnIslandObjectTapped(PotObject& object) override;
    Task<Ref<ParkFooterLayerBase>> CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                                    std::vector<Ref<const ::system_::MessageTemplate>> templates,
                                                    bool backPrevRoomButtonEnabled) override;
    Task<Ref<ParkHeaderLayerBase>> CreateParkHeader(bool enableTreasureHunt) override;
    /// The club map's help page.
    void OpenHelpPopup() override;
    void DressWisdomPot(ParkWisdomPotEffect& pot) const override;

    /// Opens a help page of the club over the room.
    void OpenHelpPopup(ExternalUrlPage urlPage);
    /// The room's own area id, or its gate's where it has none.
    std::string OwnAreaId() const;

    const Ref<const VoxDescriptionHolder>& DescriptionHolder() const { return voxDescriptionHolder; }

private:
    /// Waits, for a bounded time, until the movie's pictures have come; false when they did not.
    Task<bool> LoadAnimationLayer();
    Task<> PlayEntryAnimation(EntryPlan plan, bool movieReady);
    Task<> OpenDescriptionLayerAsync();
    Task<> ShowVoxGardenPopup();
    Task<> OpenHelpPopupAsync(ExternalUrlPage urlPage);
    Task<> OpenDescriptionPopup(SubLayerType type, ExternalUrlPage help);

    Ref<const ::roadmap::VoxMapInfo> mapData;
    Ref<const ::roadmap::VoxAreaInfo> areaData;
    bool fromVoxMap = false;
    Ref<const VoxDescriptionHolder> voxDescriptionHolder;
    EntryPlan lastPlan;
    bool entryFinished = false;
};

} // namespace Verant::Pomlet::Park
