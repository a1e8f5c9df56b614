#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "app/model/SaveMode.h"
#include "app/model/items/UserItemData.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/progress/RewardRecord.h"
#include "app/network/GrpcClientException.h"
#include "app/network/ServerCaller.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/Observable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

class INetworkHandler;
class MasterHandler;
class PomletProperty;
class UserModel;
class UserPrefs;
enum class PushType;

/// Whether an item that is new to the player may raise the island's badge for new items.
enum class IslandNotice { No, Yes };

/// The one writer of the user model: it loads it from the server and changes it there.
///
/// The player has seen the error of a failed call by the time that it is reported here, and that call has changed
/// nothing. It is reported in one of these ways:
///  - a `Task<>` that is called Load... fails with the `GrpcClientException`, unless its comment says "quiet";
///  - a `Task<LoadError>` gives the error as its result;
///  - any other task ends quietly, with an empty or false result;
///  - an `Observable<>` makes its call when subscribed to, or awaited with `FirstAsync`, and ends with the error.
class ModelOperator final : public Object {
public:
    using LoadError = std::optional<GrpcClientException>;
    using ErrorCallback = Callback<void(const GrpcClientException&)>;
    using ItemCategory = ::item_enum::ItemCategory;
    using ItemType = ::item_type_enum::ItemType;

    ModelOperator(Weak<UserModel> userModel, Weak<INetworkHandler> network, Ref<MasterHandler> masters,
                  Ref<UserPrefs> preferences);

    /// Fills the model after sign-in. It survives without the items, the tickets and the tricks.
    Task<> InitializeLoadAsync();
    /// Fetches, one after the other, what has gone stale. The first failure ends it.
    Task<> ReloadAsync();
    /// Cancels the flows whose calls are under way, so that one account's replies never reach the next one's model.
    void AbandonCalls();

    // Profile, level, Diz Power and membership

    /// Two calls; what the first brought stays if the second fails.
    Task<> LoadProfileAsync();
    Task<Ref<const ::profile::ProfileInfo>> UpdateProfileInfoAsync(::profile::ProfileEditRequest request);
    /// Names the avatar, the first creature and the island.
    Observable<> UpdateProfileInfoAsyncForTutorial(std::string hom, std::string pomlet, std::string island);
    Task<Ref<const ::profile::ProfileEditPomletReply>>
    UpdatePomletProfileInfoAsync(::profile::ProfileEditPomletRequest request);
    void UpdateLevel(const ::common::LevelInfo& levelInfo);
    /// `isRecovery` marks a change that follows an act of restoring.
    void UpdateHp(const ::common::HpInfo& hpInfo, bool isRecovery);
    /// Counts the points regained while the timers stood still.
    void RefreshCurrentHp();
    void UpdateTreeId(std::string treeId);
    /// The address of the avatar's profile picture, once a new one is uploaded.
    void UpdateHomThumbUrl(std::string url);
    /// The address of the island's profile picture, once a new one is uploaded.
    void UpdateIslandThumbUrl(std::string url);
    /// Null for a player who is no member.
    void UpdateVoxMemberInfo(const ::common::VoxMemberInfo* voxMemberInfo);

    // Creatures

    /// Replaces the whole list of creatures.
    Task<> LoadAllPomletAsync();
    Task<> LoadIslandPomletAsync();
    /// Takes the island's creatures, the runaways and the changes of experience.
    void UpdateMyIslandPomlet(const ::pomlet::MyIslandPomletData& data);
    /// Makes these the creatures on the island, and moves the others to storage.
    void UpdateIslandPomletProperties(const std::vector<::pomlet::PomletInfo>& pomletInfoList);
    void UpdatePomletProperties(std::vector<Ref<PomletProperty>> properties);
    void UpsertPomletProperty(const ::pomlet::PomletInfo& pomletInfo);
    void UpdateRunawayMyPomlet(Ref<const ::pomlet::RunawayMyPomletInfo> pomletInfo);
    void UpdateRunawayOtherPomlet(Ref<const ::pomlet::RunawayOtherPomletInfo> pomletInfo);
    /// Each of the player's creatures in the list, or the runaway staying on the island, takes its new experience; the
    /// list is kept as the latest changes.
    void UpdatePomletExpChanges(const std::vector<::pomlet::PomletExpChangeDesc>& changes);
    /// Whose creature a meal fed: the player's own eat what the player holds, another player's creature the lab's
    /// free food where the meal was one.
    enum class FedCreature { Own, Others };
    /// Takes the count of a food that the server reports as left after feeding: the stock of a held one, or what is
    /// left today of a free one fed to another player's creature. A food that is not held is ignored.
    void UpdateFeedStock(const std::string& itemId, int qty, FedCreature fed);
    void UpdateWanderingPomlet(Ref<const ::pomlet::WanderingPomletInfo> pomletInfo);
    void UpdateAutoFeedPomletSatiation(const std::string& uid, int afterSatiation);
    Observable<> UpdatePomlitCoordinateRequestAsync(::pomlet::PomletCoordinateParameter request,
                                                    SaveMode mode = SaveMode::Server);
    /// Takes one item off several creatures.
    Observable<> UpdatePomlitRemoveItemRequestAsync(::pomlet::PomletRemoveItemParameter request,
                                                    SaveMode mode = SaveMode::Server);

    // The avatar's outfit and the island's layout

    Task<> LoadCoordinateAsync();
    /// Sends and keeps the validated outfit.
    Observable<> UpdateCoordinateRequestAsync(::fashion::CoordinateParameter request, SaveMode mode = SaveMode::Server);
    void UpdateCoordinateForTutorial(const ::fashion::CoordinateBundle& coordinateBundle);
    /// Moves each misplaced accessory to the list of its type and drops other misplaced items. An item that the master
    /// does not know stays where it is.
    void ValidateCoordinate(::fashion::Coordinate& coordinate) const;
    /// Copies of the current coordinates without the common accessories of these types.
    std::vector<::fashion::Coordinate> GetCoordinatesExcludeType(const std::vector<ItemType>& types) const;

    Task<> LoadPotLayoutAsync();
    Observable<> UpdatePotLayoutRequestAsync(::island::IslandEquipItemInfo layouts, SaveMode mode = SaveMode::Server);
    void UpdatePotLayoutForTutorial(const ::island::IslandEquipItemInfo& layouts);
    /// The book of saved layouts. The server also clears its marks of new island items.
    Task<Ref<const ::island::CoordinateListReply>> GetPotCoordinateAsync();

    // Items

    /// Loads the categories that are dirty, and the marks of the new items.
    Task<LoadError> LoadUserItemAsync();
    Task<LoadError> LoadUserItemAsync(std::vector<ItemCategory> categories);
    /// Loads every category that is kept, dirty or not.
    Task<LoadError> ForceLoadUserItemAsync();
    Task<LoadError> ForceLoadUserItemAsync(std::vector<ItemCategory> categories);
    /// Forgets the items first.
    Task<LoadError> TutorialReLoadUserItemAsync();
    Task<LoadError> LoadFreeFeedItemAsync();
    Task<Ref<const ::useritem::UserExpirationItemInfoReply>>
    LoadExpirationItemAsync(::item_enum::ExpirationItemType itemType);

    /// Applies a gain or a loss that the server has made: to the wallet or to the owned items, by the item's category.
    UserItemData UpsertItem(const std::string& id, int amount, IslandNotice islandNotice);
    std::vector<UserItemData> UpsertItems(const std::vector<std::pair<std::string, int>>& changes,
                                          IslandNotice islandNotice);
    /// The record that a gain would give, for display. Nothing changes.
    UserItemData CreateUserItemData(const std::string& id, int amount) const;
    /// The record of an item that the server holds for the player until a draw is confirmed: new when the player has
    /// never had it. Nothing changes.
    UserItemData PoolItem(const std::string& id, int amount) const { return CreateUserItemData(id, amount); }
    /// The ids, then the parts of the hair sets among them; each once.
    std::vector<std::string> AddHairPartsIds(const std::vector<std::string>& ids) const;
    /// The master rows of the ids that have one.
    std::vector<Ref<const ::master::ClientItemMst>> CreateClientMasterData(const std::vector<std::string>& ids) const;

    bool IsNewItem(const std::string& id) const;
    bool ExistsNewItem(ItemCategory category) const;
    bool ExistsNewItem(const std::vector<ItemCategory>& categories) const;
    bool ExistsNewItem(ItemType type) const;
    bool ExistsNewItem(const std::vector<ItemType>& types) const;
    /// Clears the category's marks, and with the last of them the island's badge.
    void ResetNewItems(ItemCategory category);

    // Wallet

    /// Quiet, apart from the callback.
    Task<> LoadBalanceTask(ErrorCallback onError = {});
    /// Every balance, after the server has counted what the player bought on the web meanwhile.
    Task<> LoadBalanceTaskForWebPayment();
    Task<> LoadBalanceTaskInternal(::billing::CoinSelectType type, bool isWebPayment, ErrorCallback onError);
    /// Takes the balances that came with some other reply.
    void UpdateWalletInternal(const ::billing::UserAllCoinInfo& coinInfo);
    Task<LoadError> LoadLootboxTicketAsync();
    /// Moves the totals at once; the next reload fetches the true amounts.
    void AddCurrencyInLocal(std::int64_t gp, std::int64_t verera, int tickets);

    // Wish list and private list

    Task<> LoadWishListAsync();
    /// Adds or removes a wish. After a failure the item's flag is announced again.
    Task<> CheckWishListAsync(std::string itemId, bool isWished, ErrorCallback onError = {});
    /// Fails like a load.
    Task<> GetWishlistMaxCountAsync();
    void SetWishlistMaxCountDirty();
    Task<> LoadPrivateListAsync();
    /// The same, but quiet.
    Task<> UpdatePrivateList();
    /// Shows the item to other players, or hides it. After a failure the item's flag is announced again.
    Task<> CheckPrivateListAsync(std::string itemId, bool isPublic, ErrorCallback onError = {});
    /// Hides a whole category. Only the category is sent; the ids are those of the player's items in it, whose flags
    /// and private marks follow.
    Task<> BulkRegistAsync(::wishlist::WishItemCategory category, std::vector<std::string> itemIds);
    Task<> BulkUnregistAsync(::wishlist::WishItemCategory category, std::vector<std::string> itemIds);

    // Notices and notification switches

    /// Both are quiet. A reload that a reply's headers ask for passes `UseConnecting::No`: it raises no connecting
    /// indicator, under which the toast of the act that the reply answers would be dropped. Tells whether they came.
    Task<bool> LoadNoticeAsync(UseConnecting useConnecting = UseConnecting::Yes);
    Task<> LoadNoticeAsyncIfDirty();
    void UpdateNoticeList(const std::vector<::notice::NoticeInfo>& notices);
    /// Raises a notice on this device only.
    void AddNoticeKey(NoticeType key, DateTime expireTime = DateTime::Latest());
    Task<> RemoveNoticeKey(NoticeType key);
    /// Lowers those that are raised, once the server has agreed. Keys that come during a call go with the next one.
    Task<> RemoveNoticeKeys(std::vector<NoticeType> keys);

    /// These two read and write the preferences, and cannot fail.
    Task<> LoadNotificationSettingAsync();
    Task<> SaveNotificationSettingAsync();
    void UpdateNotificationSetting(PushType type, bool enabled);

    // Tutorial, login bonuses, tricks and street lotteries

    /// Makes no call once the tutorial is complete.
    Observable<> LoadTutorialInfoAsync();
    Task<bool> UpdateTutorialStepAsync(::tutorial_enum::TutorialStep step);
    Task<> LoadTutorialFlagAsync();
    Task<> UpdateTutorialFlagAsync(::tutorial_enum::TutorialFlag flag);

    /// Reads the login bonuses; the gifts of today that were shown before, in this run or an earlier one, count as
    /// seen.
    Task<> LoadLoginBonusAsync();
    /// Takes that bonus's gifts of today as seen, and remembers so on the device until the day turns.
    void ClearUserLoginBonusRewards(const std::string& mstLoginBonusId);
    /// The recent rewards by the device's month, the newest first. After a failure it waits for the popup to close.
    Task<std::vector<RewardRecordMonthList>> LoadLoginBonusHistoryAsync();

    Task<LoadError> LoadZodOvodiAsync();
    Task<LoadError> RemoveNewZodovodiFlags();
    void AddZodOvodi(const std::string& zodOvodiSpellId);

    Task<> LoadAirLotteryModelAsync();
    /// The lottery that is running at that place; empty when none is.
    Ref<const ::street::StreetAirLotteryInfo> GetAirLotteryInfoInArea(const std::string& areaId,
                                                                      const std::string& gateId) const;
    void UpdateAfterDraw(const std::string& eventId, bool isRemainDrawCountToday,
                         const ::common::ItemIdAndQuantity& requiredItemOwn);

private:
    INetworkHandler& Network() const;
    /// The game's day, in Japan, under which the login bonuses shown are remembered.
    static std::string LoginBonusDay();
    /// The login bonuses whose gifts of today have been shown on this device.
    std::vector<std::string> SeenLoginBonusIdsToday() const;
    /// Whether a flow that began in `epoch` belongs to an account that has been left since.
    bool IsStale(std::uint64_t epoch) const { return epoch != generation; }
    /// What one of the operator's calls brought back.
    template<typename Message>
    struct Fetched;
    /// Makes one of the operator's calls for the account that the flow began for. Every call of the operator goes
    /// through here, so that no reply reaches the model of an account that has been left while it was on its way.
    template<UnaryBuilder Builder>
    Task<Fetched<ReplyOf<Builder>>> Fetch(Builder serverRpc,
                                          NetworkErrorNotifyRule notifyRule = NetworkErrorNotifyRule::OpenTiming,
                                          UseConnecting useConnecting = UseConnecting::Yes,
                                          std::source_location site = std::source_location::current());
    /// Makes a call that the flow cannot go on without, and throws its failure. The reply is null when the account
    /// has been left while the call was on its way.
    template<UnaryBuilder Builder>
    Task<Ref<ReplyOf<Builder>>> RequireFresh(Builder serverRpc,
                                             std::source_location site = std::source_location::current());
    static void ThrowIfFailed(const LoadError& error);

    enum class ItemList { Wish, Private };
    /// Puts an item on one of the player's lists or takes it off it. After a failure the item's flag is announced
    /// again and `onError` is told. The reply is null then, and when the account has been left meanwhile.
    Task<Ref<const ::wishlist::WishListReply>>
    ChangeListAsync(ItemList list, std::string itemId, bool adds, ErrorCallback onError,
                    std::source_location site = std::source_location::current());

    /// Hides or shows a whole category; the items' flags and private marks follow once the server has it.
    Task<> SetCategoryPrivateAsync(::wishlist::WishItemCategory category, std::vector<std::string> itemIds, bool hides,
                                   std::source_location site = std::source_location::current());

    /// Takes a save or a load into the model once the server has answered it, unless the account has been left while
    /// it was on its way.
    template<typename Reply>
    Observable<> ApplyWhenSaved(const Observable<Ref<Reply>>& saved, std::function<void()> apply);
    template<typename Reply>
    Observable<> ApplyWhenAnswered(const Observable<Ref<Reply>>& answered, std::function<void(const Reply&)> apply);

    Task<LoadError> LoadBalance(::billing::CoinSelectType type, bool isWebPayment);
    void TakeProfile(const ::profile::ProfileInfo& profile);
    Task<int> LoadPomletPageSize();
    void StoreCoordinate(Ref<const ::fashion::Coordinate> first, Ref<const ::fashion::Coordinate> second,
                         SaveMode mode);
    UserItemData UpsertItemInternal(const std::string& id, int amount, IslandNotice islandNotice);
    void UpsertNewItemInternal(const std::string& id, IslandNotice islandNotice);
    bool ShowsNewItemBadge() const;
    Task<> SendNoticeRemovals();

    Weak<UserModel> model;
    Weak<INetworkHandler> network;
    Ref<MasterHandler> masterHandler;
    Ref<UserPrefs> localData;
    /// Counts the accounts that the model has been reset for.
    std::uint64_t generation = 0;

    /// The notices whose removal waits for the call that is under way.
    std::vector<NoticeType> noticesToRemove;
    Task<> noticeRemoval;
};

} // namespace Verant::Pomlet
