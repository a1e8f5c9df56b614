#pragma once

#include "app/park/ParkHandlerBase.h"

#include <string>
#include <vector>

namespace roadmap {
class IslandEquipItem;
}

namespace Verant::Pomlet::Park {

class ParkVoxHotelDetail;
class ParkVoxHotelPlayer;

/// The member's private guest room at the club's hotel: furnished as the stay's room type, with its food on the
/// table and its music playing, and the player's avatar, main creature and the creatures checked in. It is no room of
/// the park's map and no chat room: what the player says and does there is shown to the player alone.
class ParkVoxHotelRoomHandler final : public ParkHandlerBase {
public:
    ParkVoxHotelRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup setup, std::string dressupPomletUid,
                            bool showHotelAnimation);
    ~ParkVoxHotelRoomHandler() override;

    Task<> Load(RoomData roomData, RoomData prevRoomData, std::optional<std::string> joinUpFriendMycode) override;

    /// The stay's creatures as they stand in the room.
    std::vector<Ref<ParkPomlet>> HotelPomlets() const;
    bool EntryAnimationFinished() const { return entryFinished; }
    const Ref<Node>& HotelFood() const { return hotelFood; }
    /// The tricks that the guest room refuses.
    static std::vector<ZodOvodiActionType> ForbiddenTricks();

    void OpenMapPopup();
    void OpenMoveConfirmPopup(std::string areaId);
    /// The main creature first, then the staying ones from the one drawn in front.
    Ref<ParkPomlet> GetHitPomlet(Vec2 screenPoint) const override;
    Ref<ParkPlayer> GetOwner(const ParkPomlet& pomlet) const override;

protected:
    Task<> PrepareRoom(RoomData roomData) override;
    void PlayIslandItemBgm(const std::vector<Ref<const ::roadmap::IslandEquipItem>>& items) override;
    Ref<ParkPlayer> CreateParkPlayer(bool self, std::string mycode, bool jumpIn) override;
    Task<> CreateCreature(std::string mycode, IslandHom::CreateParameter homParameter,
                          IslandPomlet::CreateParameter pomletParameter) override;
    void SetupChatRoomHandler(bool isOffline) override;
    void InitZodOvodiActionHandler() override;
    Task<Ref<ParkFooterLayerBase>> CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                                    std::vector<Ref<const ::system_::MessageTemplate>> templates,
                                                    bool backPrevRoomButtonEnabled) override;
    Task<Ref<ParkHeaderLayerBase>> CreateParkHeader(bool enableTreasureHunt) override;
    void OpenHelpPopup() override;
    ParkDressupData GetDressupData() const override;
    /// A staying creature is lifted here alone: no one else is in the room to be told.
    bool OnCreatureScrollStarted(Vec2 screenPoint) override;

private:
    Ref<ParkVoxHotelDetail> Detail() const;
    /// The stay was fetched, names its room and still has guests.
    bool HasRoom() const;
    std::vector<IslandPomlet::CreateParameter> CreateSelfHotelPomletParameters();
    void ShowHotelFood();
    Task<> PlayEntryAnimation();
    Task<> OpenExpiredPopup();
    Task<> OpenUnavailablePopup();
    Task<> OpenHelpPopupAsync();
    bool PomletScrollStart(IslandPomlet& pomlet);
    bool HomScrollStart(IslandHom& hom);

    std::vector<Ref<const ::roadmap::IslandEquipItem>> islandEquipItems;
    std::string dressupPomletUid;
    bool showHotelAnimation = false;
    bool isExpired = false;
    bool entryFinished = false;
    /// The stay's food on its table, once it has come.
    Ref<Node> hotelFood;
};

} // namespace Verant::Pomlet::Park
