#pragma once

#include "app/core/AbstractHandler.h"

#include <optional>
#include <string>
#include <vector>

namespace badge {
class GetBadgedListReply;
}
namespace badge_enum {
enum BadgeCategory : int;
}
namespace common {
class SimpleUserInfo;
}
namespace eventmenu {
class GetEventMenuListReply;
}
namespace pairwork {
class GetCurrentPairProgressReply;
class GetPairworkDetailReply;
class PairProgressDetail;
class PairUpRequest;
} // namespace pairwork
namespace pairwork_enum {
enum PostureType : int;
enum ClientActivityId : int;
} // namespace pairwork_enum

namespace Verant::Pomlet {

class DynamicLinksInfo;
class ISoundHandler;
class PairWorkAccountLayoutData;
class PairWorkInProgressListPopupLayer;
class PairWorkInfo;
class PairWorkInfoModel;
class PairWorkInviteRequestPopupLayer;
class PairWorkLayer;
class PairWorkMissionLayer;
class PairWorkPairStatusModel;
class PairWorkReceivedInviteListPopupLayer;
class PairWorkRookieJoinLayer;
class PairWorkScreen;
class ServerCaller;
class VisitHandler;

/// The pair-work event: a new owner and a senior one pair up, clear a numbered list of works together while each sees
/// the other's progress, and end with a souvenir photo on the partner's island. The home island keeps one while it is
/// open. It owns the term's model and every pair-work screen, which act only through the callbacks it gives them;
/// the device remembers which progress the player has seen, so that what is new comes as toasts and popups.
class PairWorkHandler final : public AbstractHandler {
public:
    using OnProfile = Callback<void(std::string)>;
    using CloseCallback = Callback<void(bool)>;

    /// The parameters of an invitation link: the inviter's code and the term.
    static constexpr const char* InviterMycodeParameterName = "id";
    static constexpr const char* InviterTermParameterName = "tn";

    PairWorkHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, Weak<VisitHandler> visitHandler,
                    OnProfile onProfile);
    ~PairWorkHandler() override;

    // The event and its main screen.

    /// Opens the event's main screen in the state that the server reports. `onClose` hears, once, whether the event
    /// list wants fetching again. Nothing opens when the term cannot be fetched.
    void Open(std::string pairworkId, CloseCallback onClose);
    /// Closes every pair-work screen and drops the queue of clear popups. It may run again while a first run closes.
    void OnClose(bool isEventListUpdate);
    Task<> Unload();
    /// Builds the term again and shows the state it is in now; a failure leaves the screens as they were.
    void ReLoad();
    void OpenHelp();
    void OpenMissionLockPopup();
    /// A senior owner's pairs in progress.
    void OpenInProgressWorkListLayer();
    /// The mission screen of one pair, named by the other owner's code.
    void OpenWorkLayer(std::string mycode);

    // Finding a partner and answering requests.

    void OpenInviteLayer();
    void OpenShareLayer();
    void OpenRookieJoinLayer();
    void OpenInvitationIdPopup();
    void OpenReceivedInviteListPopup();
    void OpenInviteCancel();
    void OpenPairCancel();
    void CheckNeedWarning();
    void OnTapInvitationShare();
    void OnTapInvitationMyIdCopy();
    void OnSearchInviteId(std::string mycode, bool isReturnIdInputClose);
    void OnRequestInvite(const ::common::SimpleUserInfo& info);
    void OnInviteCancel(std::string mycode);
    void OnAcceptPairRequest(Ref<PairWorkAccountLayoutData> data);
    void OnDeclineIncomingRequest(Ref<PairWorkAccountLayoutData> data);
    void OnDisposePairRequest(Ref<PairWorkAccountLayoutData> data);
    /// Pairs the player with the senior owner of the invitation link that opened the game, if any.
    void PairUpViaDynamicLinks(::pairwork_enum::PostureType postureType);
    /// The pair-up request of a link: none without the inviter's code or a term that is a number.
    static std::optional<::pairwork::PairUpRequest> GetPairUpRequest(const DynamicLinksInfo& info);

    // Progress, toasts and badges.

    /// After the home island has loaded: the running pair-work event of the menu, with the pair's progress of the
    /// load when there was one, shows what moved since the player's last look.
    void CheckProgressToast(Ref<const ::eventmenu::GetEventMenuListReply> menuList,
                            Ref<const ::pairwork::GetCurrentPairProgressReply> pairworkProgress,
                            Ref<const ::pairwork::GetPairworkDetailReply> pairworkDetail);
    void CheckProgress(const ::pairwork::GetPairworkDetailReply* detail, const ::pairwork::PairProgressDetail* progress,
                       bool isPairWorkPage);
    /// The tabs of a mission view were built for the pair of this new owner, with the player on that step.
    void SetProgressInfo(const std::string& id, int missionNumber);
    /// Queues the clear popups of the steps done since the tabs were last built for that pair.
    void CheckNeedOpenMissionClearLayer(const std::string& id, int currentMissionNumber);
    /// Removes the player's badges of those kinds on the server; nobody waits for it.
    void AlreadyReadBadgeRequest(const std::vector<::badge_enum::BadgeCategory>& categories);
    void RemoveAllBadge();

    // The souvenir photo and the notices of other features.

    void OpenFinishPopup(int completeNum);
    void OpenPicMovePopup();
    void OnPicSceneMove();
    static void SentNotifyClientActivity(ServerCaller& network, ::pairwork_enum::ClientActivityId id,
                                         const std::vector<std::pair<std::string, std::string>>& paramMap);
    /// The colouring view of a creature's record opened.
    static void SentActivityColoringOpened(ServerCaller& network);
    /// A photo was taken on another owner's island.
    static void SentActivityIslandPhotoTaken(ServerCaller& network, const std::string& islandOwnerMycode);
    /// The souvenir photo of a term was taken on the partner's island.
    static void SentActivitySouvenirPhotoTaken(ServerCaller& network, int termNum,
                                               const std::string& islandOwnerMycode);

    /// The term as last built, for tests and the screens' owners.
    Ref<PairWorkInfo> Info() const;

private:
    Task<> OpenAsync(std::string pairworkId);
    Task<> ReLoadAsync();
    Task<> OnCloseAsync(bool isEventListUpdate);
    Task<> OpenHelpAsync();
    Task<> OpenMissionLockPopupAsync();
    Task<> OpenInProgressWorkListLayerAsync();
    Task<> OpenWorkLayerAsync(std::string mycode);
    void PairStatusLayoutUpdate();
    void OpenInviteBefore();
    void OpenInviteAfter();
    void OpenMission();
    void OpenMissionClear();
    void OpenEnd();
    /// Shows the missions on the main screen or on the mission screen of a pair under way, whose close
    /// (`closeMissionOnly`) closes the mission screen alone.
    void SetupMissionView(PairWorkScreen& layer, bool closeMissionOnly);
    Task<> ShowNotice(std::string text);
    /// A pair was formed: tells so, and about the work kit.
    Task<> TellPairFormed(std::string nickname, bool imprestReceived);

    Task<> OpenInviteLayerAsync();
    Task<> OpenShareLayerAsync();
    Task<> OpenRookieJoinLayerAsync();
    Task<> OpenInvitationIdPopupAsync();
    Task<> OpenReceivedInviteListPopupAsync();
    Task<> CheckNeedWarningAsync();
    Task<> OnTapInvitationShareAsync();
    Task<> OnSearchInviteIdAsync(std::string mycode, bool isReturnIdInputClose);
    Task<> OnRequestInviteAsync(Ref<const ::common::SimpleUserInfo> info);
    Task<> OnInviteCancelAsync(std::string mycode);
    Task<> OnAcceptPairRequestAsync(Ref<PairWorkAccountLayoutData> data);
    Task<> OnDeclineIncomingRequestAsync(Ref<PairWorkAccountLayoutData> data);
    Task<> OnDisposePairRequestAsync(Ref<PairWorkAccountLayoutData> data);
    Task<> CreateReceivedInviteList();
    Task<> RefreshIncomingBadge();
    Task<> OpenTargetCommonPopup(Ref<PairWorkAccountLayoutData> data, bool isClose, bool isCautionText,
                                 std::string bodyText, std::string yesText, std::string noText,
                                 Callback<void(Ref<PairWorkAccountLayoutData>, bool)> onSelect);
    Task<> PairUpViaDynamicLinksAsync(::pairwork_enum::PostureType postureType);
    Task<> SetupInviteRequestPopup(Ref<const ::common::SimpleUserInfo> found, bool isReturnIdInputClose);

    Task<> CheckProgressToastAsync(Ref<const ::eventmenu::GetEventMenuListReply> menuList,
                                   Ref<const ::pairwork::GetCurrentPairProgressReply> pairworkProgress,
                                   Ref<const ::pairwork::GetPairworkDetailReply> pairworkDetail);
    void InitPairWorkLocalData();
    void UpdatePairWorkAlreadyReadProgress();
    void AddToastProgress(const ::pairwork::GetPairworkDetailReply& detail, int category, const std::string& stored,
                          const std::string& current, const std::string& text);
    void ShowClearPopup();
    Task<> ShowClearPopupAsync();
    Task<Ref<const ::badge::GetBadgedListReply>> GetBadgedListRequest(::badge_enum::BadgeCategory category);

    Task<> OpenFinishPopupAsync(int completeNum);
    Task<> OpenPicMovePopupAsync();
    Task<> RemoveLayers();
    Task<> OnPicSceneMoveAsync();

    ISoundHandler& soundHandler;
    Weak<VisitHandler> visitHandler;
    Weak<PairWorkLayer> pairWorkLayer;
    Weak<PairWorkInviteRequestPopupLayer> inviteRequestPopup;
    Weak<PairWorkReceivedInviteListPopupLayer> receivedInviteListPopup;
    Weak<PairWorkRookieJoinLayer> pairWorkRookieJoinLayer;
    Weak<PairWorkInProgressListPopupLayer> pairWorkInProgressListPopupLayer;
    Weak<PairWorkMissionLayer> pairWorkMissionLayer;
    std::vector<int> popupStepList;
    /// Whether a clear popup of the queue is open, so that a second chain does not start beside it.
    bool clearPopupShown = false;
    /// The steps whose popup this chain has shown: the tabs and the main screen's own check may both queue a step.
    std::vector<int> shownClearSteps;
    Ref<PairWorkInfoModel> pairWorkInfoModel;
    Ref<PairWorkPairStatusModel> pairStatusModel;
    OnProfile onProfile;
    CloseCallback onClose;
};

} // namespace Verant::Pomlet
