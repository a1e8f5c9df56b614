#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
class LevelUpBonusHandler;
class ProfileData;
class ProfileHandler;
struct ProfileEquipmentItemData;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// What a park room opens over itself: the profiles of its players, the own one with the creature's picture as it is
/// now; what a player in the room wears; pictures; the list of streets, which moves the player; the park's
/// information and the level-up bonus; and the notice that a membership has ended, which leads out of the club. The
/// room owns one.
class ParkRoomPopups final : public Object, public ServiceAccess {
public:
    /// What the popups ask of the room that only the room does.
    struct Links {
        /// Sends the own creature's picture up where it changed, before the own profile shows it.
        Callback<Task<>()> uploadOwnThumbnail;
        /// Checks out the club hotel's stay of a membership that has ended.
        Callback<> checkOutOfHotel;
    };

    ParkRoomPopups(ParkHandlerBase& room, Links links);
    ~ParkRoomPopups() override;

    /// The profiles open with the room's profile handler, which the room hands over once it has made it.
    void SetProfileHandler(Ref<ProfileHandler> handler) { profiles = std::move(handler); }

    void OpenMiniProfile(std::string mycode);
    void OpenProfile(std::string mycode);
    /// What a player in the room wears, for the worn-item list of a profile; nothing of the own player or of one who
    /// has left.
    std::vector<ProfileEquipmentItemData> GetEquipmentItemDataList(const ProfileData& profile) const;
    void OpenImageViewingLayer(std::string imageUrl, std::string description);
    void OpenPictureViewingLayer(std::string title, std::string description, std::string imageUrl);
    void OpenSelectStreetList();
    void OpenInformationPopup();
    void OpenLevelUpBonusInfoPopup();
    /// The membership has ended: the hotel's stay is checked out, and the notice leads to that area.
    void OpenExpiredVoxPopup(std::string nextAreaId);

private:
    Task<> OpenMiniProfileFlow(std::string mycode);
    Task<> OpenProfileFlow(std::string mycode);
    /// Whether the profile is the own one, whose creature's picture is brought up to date first.
    bool IsOwn(const std::string& mycode) const;
    Task<> OpenSelectStreetListAsync();
    Task<> OpenInformationPopupAsync();
    Task<> OpenExpiredVoxPopupAsync(std::string nextAreaId);

    Weak<ParkHandlerBase> room;
    Links links;
    Ref<ProfileHandler> profiles;
    /// Made at its first use.
    Ref<LevelUpBonusHandler> levelUpBonus;
};

} // namespace Verant::Pomlet::Park
