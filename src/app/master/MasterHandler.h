#pragma once

#include "app/Prelude.h"
#include "app/network/GrpcClientException.h"

#include <optional>
#include <vector>

namespace master {
class AllMasterData;
class MasterParam;
} // namespace master

namespace Verant::Pomlet {

class BeginnerQuestMasterRepository;
class GachaAnnouncePopupMasterRepository;
class GpPointBonusMasterRepository;
class INetworkHandler;
class ItemAppendixMasterRepository;
class ItemMasterRepository;
class LoginBonusMasterRepository;
class MasterRepository;
class MysteryFeedMasterRepository;
class PackageShopMasterRepository;
class PomletLevelMasterRepository;
class PomletMasterRepository;
class QuestMasterRepository;
class RecipeMasterRepository;
class SeasonalMasterRepository;
class SettingMasterRepository;
class TapSoundMasterRepository;
class TelopMasterRepository;
class TreeMasterRepository;
class VoxHotelBgmMasterRepository;
class VoxHotelRoomTypeMasterRepository;
class VoxHotelServiceFoodMasterRepository;
class ZodOvodiExplanMasterRepository;
class ZodOvodiItemMasterRepository;
class ZodOvodiLevelMasterRepository;
class ZodOvodiMasterRepository;
class ZodOvodiSpellMasterRepository;

template<typename Reply>
class IMasterRepository;

/// The game's static data: it owns a repository for each master table and keeps them current.
/// Include the header of each repository that you read.
class MasterHandler final : public Object {
public:
    explicit MasterHandler(Weak<INetworkHandler> networkHandler);

    /// Loads what is stale, or everything when forced, in up to three calls side by side. It fails at the first
    /// failure; the other calls still apply their replies.
    Task<> ReloadAllAsync(bool force);
    /// Loads one table by its own call, and gives the error that the player has seen, if any.
    /// It exists for the login bonuses and the package shops, which the bulk call does not carry.
    template<typename Reply>
    Task<std::optional<GrpcClientException>> LoadMasterAsync(IMasterRepository<Reply>& repository);
    /// Hands each part that is present to its table.
    void UpdateMaster(const Ref<const ::master::AllMasterData>& reply);
    /// Empties every table. A load under way when the tables are emptied, such as one that the player's return to the
    /// title cut short, leaves them empty: its reply may be another sign-in's.
    void Clear();

    SettingMasterRepository& Setting() const { return *setting; }
    ItemMasterRepository& Item() const { return *item; }
    TreeMasterRepository& Tree() const { return *tree; }
    LoginBonusMasterRepository& LoginBonus() const { return *loginBonus; }
    QuestMasterRepository& Quest() const { return *quest; }
    PackageShopMasterRepository& PackageShop() const { return *packageShop; }
    PomletMasterRepository& Pomlet() const { return *pomlet; }
    RecipeMasterRepository& Recipe() const { return *recipe; }
    TelopMasterRepository& Telop() const { return *telop; }
    ItemAppendixMasterRepository& ItemAppendix() const { return *itemAppendix; }
    ZodOvodiSpellMasterRepository& ZodOvodiSpellList() const { return *zodOvodiSpellList; }
    ZodOvodiExplanMasterRepository& ZodOvodiExplan() const { return *zodOvodiExplan; }
    ZodOvodiMasterRepository& ZodOvodi() const { return *zodOvodi; }
    ZodOvodiLevelMasterRepository& ZodOvodiLevel() const { return *zodOvodiLevel; }
    ZodOvodiItemMasterRepository& ZodOvodiItem() const { return *zodOvodiItem; }
    PomletLevelMasterRepository& PomletLevel() const { return *pomletLevel; }
    GpPointBonusMasterRepository& GpPointBonus() const { return *gpPointBonus; }
    BeginnerQuestMasterRepository& BeginnerQuest() const { return *beginnerQuest; }
    SeasonalMasterRepository& Seasonal() const { return *seasonal; }
    MysteryFeedMasterRepository& MysteryFeed() const { return *mysteryFeed; }
    TapSoundMasterRepository& TapSoundMaster() const { return *tapSoundMaster; }
    VoxHotelRoomTypeMasterRepository& VoxHotelRoomType() const { return *voxHotelRoomType; }
    VoxHotelServiceFoodMasterRepository& VoxHotelServiceFood() const { return *voxHotelServiceFood; }
    VoxHotelBgmMasterRepository& VoxHotelBgm() const { return *voxHotelBgm; }
    GachaAnnouncePopupMasterRepository& GachaAnnouncePopup() const { return *gachaAnnouncePopup; }

private:
    template<typename Repository>
    Ref<Repository> Add();
    template<typename Reply>
    Task<std::optional<GrpcClientException>> Load(Ref<IMasterRepository<Reply>> repository);
    template<typename Reply>
    Task<> UpdateIfDirtyAsync(Ref<IMasterRepository<Reply>> repository, bool force);
    Task<> UpdateAllMasterAsync(bool force);
    bool IsAnyDirty() const;
    ::master::MasterParam HeldVersions() const;

    Weak<INetworkHandler> network;
    std::vector<Ref<MasterRepository>> repositories;
    /// How often the tables were emptied, so that a load can tell whether they were emptied while it ran.
    std::uint64_t clears = 0;

    Ref<SettingMasterRepository> setting;
    Ref<ItemMasterRepository> item;
    Ref<TreeMasterRepository> tree;
    Ref<LoginBonusMasterRepository> loginBonus;
    Ref<QuestMasterRepository> quest;
    Ref<PackageShopMasterRepository> packageShop;
    Ref<PomletMasterRepository> pomlet;
    Ref<RecipeMasterRepository> recipe;
    Ref<TelopMasterRepository> telop;
    Ref<ItemAppendixMasterRepository> itemAppendix;
    Ref<ZodOvodiSpellMasterRepository> zodOvodiSpellList;
    Ref<ZodOvodiExplanMasterRepository> zodOvodiExplan;
    Ref<ZodOvodiMasterRepository> zodOvodi;
    Ref<ZodOvodiLevelMasterRepository> zodOvodiLevel;
    Ref<ZodOvodiItemMasterRepository> zodOvodiItem;
    Ref<PomletLevelMasterRepository> pomletLevel;
    Ref<GpPointBonusMasterRepository> gpPointBonus;
    Ref<BeginnerQuestMasterRepository> beginnerQuest;
    Ref<SeasonalMasterRepository> seasonal;
    Ref<MysteryFeedMasterRepository> mysteryFeed;
    Ref<TapSoundMasterRepository> tapSoundMaster;
    Ref<VoxHotelRoomTypeMasterRepository> voxHotelRoomType;
    Ref<VoxHotelServiceFoodMasterRepository> voxHotelServiceFood;
    Ref<VoxHotelBgmMasterRepository> voxHotelBgm;
    Ref<GachaAnnouncePopupMasterRepository> gachaAnnouncePopup;
};

/// Whatever can hand out the master data.
class IGetMasterHandler {
public:
    virtual ~IGetMasterHandler() = default;

    virtual MasterHandler& GetMasterHandler() const = 0;
};

} // namespace Verant::Pomlet
