#pragma once

#include "app/park/vox/ParkVoxRoomHandler.h"
#include "app/voxshop/VoxShopData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voxitemshop {
class GetDisplayInfoReply;
}

namespace Verant::Pomlet {
class SignageImage;
class VoxShopHandler;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The members' club's shop room: on top of the club's rooms, a signage board that shows the shop's pictures, this
/// month's free item on its display, and the counters that lead into the club's two shops.
class ParkVoxItemShopRoomHandler final : public ParkVoxRoomHandler {
public:
    /// The objects of the room, by the name of a child of the object tapped.
    static constexpr std::string_view VoxItemShopObject = "3003-1-004-P";
    static constexpr std::string_view SupportersShopObject = "3003-1-003-P";
    static constexpr std::string_view DescriptionObject = "3003-1-010-P";
    static constexpr std::string_view FreeItemObject = "3003-1-002-P";
    static constexpr std::string_view SignageObject = "3003-1-009-P";
    /// The board's own picture, over which the signage shows.
    static constexpr std::string_view SignageBoard = "3003-1-009-P_2";

    ParkVoxItemShopRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup setup, bool fromVoxMap,
                               Ref<const VoxDescriptionHolder> voxDescriptionHolder);
    ~ParkVoxItemShopRoomHandler() override;

    Task<> Load(RoomData roomData, RoomData prevRoomData, std::optional<std::string> joinUpFriendMycode) override;

    /// Leaves the park for one of the club's two shops.
    void OpenVoxShop(VoxShopDefines::VoxItemCategory category);
    /// The month's free item, from the moment of the tap `openAt` on the server's clock.
    void GetFreeItem(std::string productId, std::int64_t openAt);

    const std::shared_ptr<::voxitemshop::GetDisplayInfoReply>& DisplayInfo() const { return displayInfo; }
    SignageImage* Signage() const { return signage.Get(); }
    /// The signage's pictures: the display's, less the free item's own.
    std::vector<std::string> SignageUrls() const;

protected:
    void OnPlayerJumpIn() override;
    bool OnIslandObjectTapped(PotObject& object) override;
    void OpenHelpPopup() override;

private:
    void SetupHandlers();
    Task<> CreatSignage();
    void OpenFreeItemGetPopup();
    Task<> GetFreeItemAsync(std::string productId, std::int64_t openAt);
    Task<> OpenVoxShopImageViewingLayer(std::vector<std::string> imageUrl, int imageNumber);
    void PlayEnteringSe();

    std::shared_ptr<::voxitemshop::GetDisplayInfoReply> displayInfo;
    Ref<VoxShopHandler> voxShopHandler;
    Weak<SignageImage> signage;
};

} // namespace Verant::Pomlet::Park
