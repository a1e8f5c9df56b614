#pragma once

#include "app/core/AbstractHandler.h"
#include "app/park/log/ILogLayerController.h"
#include "app/park/log/IParkChatLogHandlerActions.h"
#include "app/park/log/ParkChatLogModel.h"
#include "engine/core/Subscription.h"

#include <string>

namespace Verant::Pomlet {
class AccountReportPopupLayer;
}

namespace Verant::Pomlet::Park {

class IGetGlobalHeader;
class IGetParkHandlers;
class ParkChatLogLayer;

/// The chat log of a park room: the strip under the park header in which the room's comments are read back, older
/// ones loaded on demand, and each one copied, answered, reported, deleted or translated. The room tells it of each
/// comment that is said and each one that is deleted, and shows and hides it with the rest of its interface. The room
/// is kept by reference: it destroys the log as it goes, and a call of the log's that comes back after that ends there.
class ParkChatLogHandler final : public AbstractHandler, public IParkChatLogHandlerActions, public ILogLayerController {
public:
    /// What the log asks of its room.
    struct RoomActions {
        /// Opens the input bar to answer a player.
        Callback<void(ParkChatReplyData)> openParkChatInput;
        /// Slides the header's treasure-hunt icon in (`show`) or out.
        Callback<void(bool, float)> playTreasureHuntIconAnim;
        /// A comment was deleted: the room tells the others.
        Callback<void(std::string)> deleteTextMessage;
    };

    /// How long after a comment's message the log asks again when the log's server has not stored it yet.
    static constexpr double RetryNewCommentSeconds = 0.5;

    ParkChatLogHandler(IAppHandlers& handlers, IGetParkHandlers& parkHandlers, RoomActions actions, std::string roomId);
    ~ParkChatLogHandler() override;

    /// Makes room for the global header whenever it peeps.
    void StartGlobalHeaderObservation(IGetGlobalHeader& getGlobalHeader);
    bool GetIsLogOpen() const override;
    bool IsActivated() const { return isActivated; }
    ParkChatLogModel& Model() const { return *model; }
    const Ref<ParkChatLogLayer>& LogLayer() const { return logLayer; }

    /// Opens the layer, switched on (with its first page) or off.
    Task<Ref<ParkChatLogLayer>> AddLogLayer(bool activated, std::string roomId);
    /// Switches the log on or off; false when it has no layer, and otherwise whether it is now on.
    bool SwitchLogLayer();
    void ShowIfActivated();
    void HideIfActivated();
    /// A comment was said in the room: its new comments are fetched and shown. `first` asks once more a moment later
    /// when none has arrived yet.
    void AddNewComment(const std::string& roomId, bool first);
    /// The room heard that a comment was deleted: it is marked so when the one who says so wrote it.
    void DeleteCommentLocally(const std::string& commentId, const std::string& senderMycode);
    /// The player has blocked that player: what they said goes from the log at once.
    void LeaveOutCommentsOf(const std::string& mycode);
    void AddRenewThumbnailMycode(const std::string& mycode);

    void Copy(std::string copyText) override;
    void Reply(ParkChatReplyData replyData) override;
    void OpenReportLayer(Ref<const ::chatlog::CommentInfo> commentInfo) override;
    void Delete(std::string commentId, std::string roomId) override;
    Task<std::string> Translate(std::string text, std::string commentId) override;
    void PlayTreasureHuntIconAnimation(bool show, float duration) override;
    void OnMore() override;

private:
    Task<> LoadAndShowChatLog();
    Task<> AddNewCommentAsync(bool first);
    Task<> LoadMore();
    Task<> OpenReportLayerAsync(Ref<const ::chatlog::CommentInfo> commentInfo);
    Task<> ConfirmReport(Ref<AccountReportPopupLayer> form, Ref<const ::chatlog::CommentInfo> commentInfo,
                         ::report_enum::ReasonCode reason, std::string text);
    Task<> DeleteAsync(std::string commentId, std::string roomId);
    void RemoveThumbnailCacheIfNeeded(const ChatLogCommentList& comments);

    bool isActivated = false;
    Ref<ParkChatLogLayer> logLayer;
    Ref<ParkChatLogModel> model;
    IGetParkHandlers& parkHandlers;
    RoomActions roomActions;
    ScopedSubscription headerPeeping;
    /// The first page is on its way.
    bool loadingFirstPage = false;
    /// A report is being confirmed or sent.
    bool reporting = false;
};

} // namespace Verant::Pomlet::Park
