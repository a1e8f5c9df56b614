#pragma once

#include "app/friend/FriendHandler.h"
#include "app/friend/FriendListLayer.h"
#include "app/friend/ProfileFriendPointLayer.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace block {
class ListReply;
}
namespace common {
class ItemWithQty;
class ListParam;
} // namespace common
namespace google::protobuf {
template<typename T>
class RepeatedPtrField;
}
namespace present {
class ReceiveCoinPresentHistory;
class ReceiveCoinPresentList;
} // namespace present
namespace friend_ {
class AssociateTagToFriendsReply;
class ChangeTagPropertiesReply;
class ListReply;
class GetIncomingRequestListReply;
class GetSentRequestListReply;
class GetTagStateListReply;
} // namespace friend_
namespace profile {
class GetFriendPointReply;
}
namespace profile_enum {
enum ScreenSrcCode : int;
}

namespace Verant::Pomlet {

class FriendAcceptingPopupLayer;

/// What the player does to another through the friend screens: friend requests sent, answered and withdrawn,
/// friendships ended, blocks, GP presents sent, received and returned, favourite tags and friend points. Each flow
/// returns at once; `success` and `failed` may be empty.
class FriendActions final : public FriendConcern {
public:
    using ListType = FriendListLayoutData::ListType;
    using Row = Ref<FriendListLayoutData>;

    explicit FriendActions(FriendHandler& handler);

    // Requests and friendships.

    void RequestFriend(std::string mycode, const std::string& nickname, Callback<> success = {},
                       Callback<> failed = {});
    /// The same, telling `success` whether the server made the two friends at once, as it does when the other player
    /// had asked the player already; a screen that shows the relation follows what the server made of it.
    void RequestFriendship(std::string mycode, const std::string& nickname, Callback<void(bool)> success,
                           Callback<> failed = {});
    /// The same with the other player's pictures; `requestText` is the question as the caller worded it.
    void RequestFriend(std::string mycode, std::string requestText, std::string homImageUrl, std::string pomletImageUrl,
                       Callback<> success = {}, Callback<> failed = {});
    void AcceptFriend(std::string mycode, Callback<void(bool)> success = {}, Callback<> failed = {});
    void RejectFriend(std::string mycode, Callback<void(bool)> success = {}, Callback<> failed = {});
    void CancelFriendRequest(std::string mycode, Callback<> success = {}, Callback<> failed = {});
    void AcceptingFriend(std::string mycode, std::string nickname, Callback<void(bool)> success = {},
                         Callback<> failed = {});
    void DeleteFriend(std::string mycode, std::string nickname, Callback<> success = {}, Callback<> failed = {});
    /// The requests the player sent, or received; empty when the call failed.
    Task<Ref<const ::friend_::GetSentRequestListReply>> GetApplyingList(::common::ListParam listParam);
    Task<Ref<const ::friend_::GetIncomingRequestListReply>> GetAcceptingList(::common::ListParam listParam);
    void OnMoreLoadSentRequestList(Ref<const ::friend_::GetSentRequestListReply> reply);
    void OnMoreLoadIncomingRequestList(Ref<const ::friend_::GetIncomingRequestListReply> reply);

    // Blocks.

    void BlockUser(std::string mycode, std::string nickname, Callback<> success = {}, Callback<> failed = {});
    void UnblockUser(std::string mycode, std::string nickname, Callback<> success = {}, Callback<> failed = {});
    void OpenBlockList(FriendHandler::OnProfile onProfile);
    /// The switch of automatic blocking as the server keeps it: whether it could be read, and its state.
    Task<std::pair<bool, bool>> GetAutoBlockSetting();
    /// True once the server took the new state.
    Task<bool> SaveAutoBlockSetting(bool autoBlock);
    Task<> OnOpenAutoBlockPopupLayer();

    // GP presents.

    void SendCoinRequest(Row row);
    /// Ticks or unticks a row of the return list.
    void AddSendList(Row row);
    /// The rows picked for returning presents; the rows read it as it is.
    const std::vector<Row>& GetSendList() const;
    /// The presents received, in place of the friends.
    void OnOpenReceive();
    void ReciveCoinRequest(Row row, Callback<> success = {});
    void OnReceiveCoinPresentBulk();
    /// Sends GP to every friend ticked on the return list, in one call.
    void SendAllCoinRequest();

    // Friend points, tags and the sort popup.

    void OpenFriendPoint(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode, const Row& profileData);
    void OpenFriendPoint(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode, std::string homName,
                         std::string homThumbUrl, std::string pomletThumbUrl,
                         ::friend_enum::FriendPointRank friendPointRank);
    /// The friend points with that player, as the server counts them; empty when the call failed.
    Task<Ref<const ::profile::GetFriendPointReply>> LoadFriendPointData(std::string mycode,
                                                                        ::profile_enum::ScreenSrcCode screenSrcCode);
    void OnOpenFriendFavorite();
    void UpdateUserFavoriteCategory(const std::string& mycode);
    /// The favourite tags' names and counts; empty when the call failed.
    Task<Ref<const ::friend_::GetTagStateListReply>> GetTagStateListRequest();
    /// Opens the sort popup for the friend list (`None`) or the open-shop list (`MyShopSort`).
    void OnTapSortType(ListType listType);
    void OnTapSortTypeInSelectMode();
    /// The tag editor's own order and filters.
    void OnTapFriendFavoriteSort();
    /// Says that no more trees can be chosen.
    void AddToastFriendListTree();
    /// Renames a tag; empty when the call failed.
    Task<Ref<const ::friend_::ChangeTagPropertiesReply>> RequestTagNameChange(::friend_enum::FriendTagId tagId,
                                                                              std::string tagName);
    /// Puts friends under a tag and takes others out of it; empty when the call failed.
    Task<Ref<const ::friend_::AssociateTagToFriendsReply>>
    RequestTagMemberChange(::friend_enum::FriendTagId tagId, std::vector<std::string> addMycodeList,
                           std::vector<std::string> deleteMycodeList);

private:
    // Favourite tags.

    Task<> OpenFriendFavoriteFlow();
    void CloseFriendFavorite();
    Task<> OnOpenFriendFavoriteCategoryLayer(::friend_enum::FriendTagId tagId);
    Task<> OnMoreLoadFriendFavoriteList(Ref<const ::friend_::ListReply> listReply);
    bool IsFavoriteNeedSave(::friend_enum::FriendTagId tagId, const std::string& categoryName) const;
    bool MembersChanged() const;
    std::string CurrentTagName(::friend_enum::FriendTagId tagId) const;
    void OnSaveFavorite(::friend_enum::FriendTagId tagId, const std::string& tagName);
    Task<> OnFavoriteSaveAfter(::friend_enum::FriendTagId tagId, std::string newTagName);
    Task<> OnCloseFavorite(::friend_enum::FriendTagId tagId, std::string categoryName);
    Task<> RefreshTags();
    Task<> OpenSortPopup(bool selectMode, ListType listType);
    void OnChangeFriendFavoriteSort(Ref<FriendSortSetting> chosen, std::vector<std::string> ids);
    Task<> ReloadFavoriteEditor();

    // GP presents.

    Task<> SendCoinFlow(Row row);
    Task<> SendAllCoinFlow();
    /// Shows what a send left of the day's sending wherever it is shown.
    void ShowSendable(int remaining);
    Task<> OnOpenAllReturnList();
    void LoadReturnCoinList();
    Task<> ShowOverLimitPopup();
    void ShowReturnCount();
    Task<> OpenReceiveView();
    Task<> OnOpenReceiveFlow();
    Task<> OnReturnReceiveList();
    Task<> OnOpenReceiveHistory();
    Task<> OnReturnFriendList();
    Task<> ShowOnlyGpInHeader();
    void SetInsets(float headerHeight, std::optional<float> footerHeight);
    Task<> LoadRecieveCoinList();
    Task<> OnMoreLoadRecieveCoinList(Ref<const ::present::ReceiveCoinPresentList> last);
    Task<> LoadRecieveCoinHistoryList();
    Task<> OnMoreLoadRecieveCoinHistoryList(Ref<const ::present::ReceiveCoinPresentHistory> last);
    /// A page of the presents waiting, or of those received, from `offset`; none when the call failed.
    Task<Ref<const ::present::ReceiveCoinPresentList>> GetReceivePage(int offset);
    Task<Ref<const ::present::ReceiveCoinPresentHistory>> GetHistoryPage(int offset);
    /// The receive-all button can be pressed while something waits that today's limit lets in.
    void UpdateReceiveFooter();
    /// Shows a first page of the presents and takes the day's counts from it.
    void ShowReceiveList(Ref<const ::present::ReceiveCoinPresentList> reply);
    Task<> ReceiveCoinFlow(Row row, Callback<> success);
    Task<> ReceiveBulkFlow();
    /// Whether a present can be received now: a toast says so when today's limit is reached, and nothing is said when
    /// none waits.
    bool MayReceive();
    void GainRewards(const google::protobuf::RepeatedPtrField<::common::ItemWithQty>& rewards);
    FriendListLayer::Actions PresentRowActions(::profile_enum::ScreenSrcCode screen);

    Task<> BlockUserFlow(std::string mycode, std::string nickname, Callback<> success, Callback<> failed);
    Task<> UnblockUserFlow(std::string mycode, std::string nickname, Callback<> success, Callback<> failed);
    /// Reads the belongings and the wallet again after a block, which gave back what the trades it ended held.
    Task<> ReloadHoldings();
    Task<> OpenBlockListFlow(FriendHandler::OnProfile onProfile);
    Task<> LoadBlockList();
    Task<> OnMoreLoadBlockList(Ref<const ::block::ListReply> last);
    Task<Ref<const ::block::ListReply>> GetBlockList(::common::ListParam page);

    Task<> OpenFriendPointFlow(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode,
                               ProfileFriendPointLayer::Info info);

    struct RequestPictures {
        std::string homImageUrl;
        std::string pomletImageUrl;
    };

    /// `success` is told whether the two became friends at once.
    using OnRequested = Callback<void(bool)>;

    Task<> RequestFriendFlow(std::string mycode, std::string question, std::optional<RequestPictures> pictures,
                             OnRequested success, Callback<> failed);
    void SendRequest(const std::string& mycode, const std::string& messageId, const std::string& message,
                     OnRequested success, Callback<> failed);
    /// Any success alike, for the callers that only wait for it.
    OnRequested AnySuccess(Callback<> success);
    /// Asks for the request's own words, whatever the popup says of its error.
    void RequestError(const std::string& message);
    Task<> AcceptingFriendFlow(std::string mycode, std::string nickname, Callback<void(bool)> success,
                               Callback<> failed);
    Task<> TranslateRequest(Weak<FriendAcceptingPopupLayer> popup, std::string text, std::string mycode);
    Task<> DeleteFriendFlow(std::string mycode, std::string nickname, Callback<> success, Callback<> failed);
    enum class Ending { Unfriend, Block };
    Task<> EndFriendshipFlow(Ending ending, std::string mycode, std::string question, std::string confirm,
                             Callback<> success, Callback<> failed);
    Task<> MoreSentRequestsFlow(Ref<const ::friend_::GetSentRequestListReply> last);
    Task<> MoreIncomingRequestsFlow(Ref<const ::friend_::GetIncomingRequestListReply> last);
    /// Sends a call that changes what the server holds, in the handler's set of subscriptions, and runs `done` once the
    /// server took it, `failed` when it did not; the pipeline has shown why. A refusal tells that the list of kind
    /// `outdated` no longer holds what the server does, and it comes again.
    template<typename Builder>
    void Send(Builder builder, Callback<> done, Callback<> failed, std::optional<ListType> outdated = std::nullopt);
    /// Loads the open list again when it shows that kind and the server `refused` a call made from it, as when the
    /// other player withdrew a request or ended a friendship meanwhile. A call lost on the way asks nothing more.
    void ReloadWhenRefused(bool refused, ListType kind);
};

} // namespace Verant::Pomlet
