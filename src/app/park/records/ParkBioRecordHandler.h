#pragma once

#include "app/care/BioRecordHandler.h"
#include "app/core/scene/ParkEntry.h"

#include <optional>
#include <string>

namespace chatuser {
class PomletStatus;
}
namespace profile {
class ProfileInfo;
}

namespace Verant::Pomlet::Park {

/// The bio record of a creature met in a park room. The player's own creature opens its full record with its care,
/// fed, washed and cleaned where it stands in the room; another player's opens without care or buttons, from what its
/// owner carries in the room; a doll left by a player who stepped out opens the first creature of its owner's profile.
/// Dressing the own creature up from here comes back to the same room and place.
///
///     records->OpenBioRecord(tappedPomlet).Forget();
///     records->OpenDollBioRecord(dollOwnerMycode);
class ParkBioRecordHandler final : public BioRecordHandler {
public:
    using GetPomletStatus = Callback<Ref<const ::chatuser::PomletStatus>(const IslandPomlet&)>;

    /// What only the park gives the handler; each may be empty.
    struct ParkSetting {
        /// What the owner of another player's creature carries of it in the room.
        GetPomletStatus getPomletStatus;
        /// Where the dress-up scene sends the player back to.
        Callback<std::optional<ParkDressupData>()> getDressupData;
        /// Drops a downloaded picture by its cache key, so that a record shows the creature's picture of now.
        Callback<void(const std::string&)> removeThumbnailCacheFunc;
    };

    /// `setting` as for the island, without what only an island has (the researcher, the jump-outs, visits, the
    /// storage and the island's feeding by drag).
    ParkBioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, GetHitPomlet getHitPomlet,
                         CameraHooks cameraHooks, GetOwnerDataFunction getOwnerData, Setting setting,
                         ParkSetting parkSetting);
    ~ParkBioRecordHandler() override;

    void OpenLayer(Ref<IslandPomlet> pomlet, FoodTabType lastTab) override;
    /// Takes the own creature to its dress-up, which brings the player back to this room.
    void OnClickFashionButton() override;
    /// The record of the first creature on the profile of the doll's owner; nothing when it lists none or the call
    /// failed.
    void OpenDollBioRecord(std::string mycode);

protected:
    void OpenMyPomletBioRecord() override;
    void OpenOthersPomletBioRecord() override;
    void UpdatePomletData(IslandPomlet& pomlet) override;

private:
    /// The own creature shown in the room's own colours: its record cannot feed it.
    void OpenMyPomletBioRecordDiffColor();
    /// The own creature staying in the club's hotel: its record shows the care it cannot have now.
    void OpenHotelPomletBioRecord();
    Task<> OpenOwnPomletBioRecordAsync(bool feedDisable);
    Task<> OpenHotelPomletBioRecordAsync();
    Task<> OpenOthersPomletBioRecordAsync();
    Task<> OpenDollBioRecordAsync(std::string mycode);
    /// The record without care, from `selectedPomletData`; none when one is open already.
    Task<Ref<BioRecordLayer>> OpenPlainRecord();
    Ref<BioRecordPomletData> RecordOfProfile(const ::profile::ProfileInfo& profile) const;

    ParkSetting parkSetting;
};

} // namespace Verant::Pomlet::Park
