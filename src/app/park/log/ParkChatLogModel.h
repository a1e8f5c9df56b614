#pragma once

#include "app/core/AbstractHandler.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace chatlog {
class ChatLogReq;
class ChatLogRes;
class CommentInfo;
class CommentParam;
} // namespace chatlog
namespace common {
class Empty;
}
namespace report_enum {
enum ReasonCode : int;
}

namespace Verant::Pomlet::Park {

/// One comment of a room's log, shared by the log's cache and the rows that show it: either may mark it deleted.
using ChatLogComment = Ref<::chatlog::CommentInfo>;
using ChatLogCommentList = std::vector<ChatLogComment>;

/// The comments of one room that the client has read, newest first, and where the next older page starts. It grows
/// at both ends: older pages at the back, new comments at the front. A comment is in it once, however often the
/// server sends it (a page that overlaps the last one, a fetch of new comments after a reconnection).
class ParkChatLogCache {
public:
    /// Where the next older page starts, counted back from the newest comment on the server; -1 once the first
    /// comment of the room has been read.
    int NextOffset() const { return nextOffset; }
    const std::deque<ChatLogComment>& Comments() const { return comments; }
    bool Contains(const std::string& commentId) const { return ids.contains(commentId); }

    /// Takes in an older page, as the server sends it (oldest first), and gives what it added, newest first.
    ChatLogCommentList AddOlderPage(const ::chatlog::ChatLogRes& page);
    /// Of the newest comments on the server (oldest first), those not yet read, newest first; they go to the front.
    ChatLogCommentList AddNewComments(const ::chatlog::ChatLogRes& newest);
    /// Marks every cached comment of that id deleted.
    void SetDeleted(const std::string& commentId);
    /// Marks the comments of that player as those of one whom the player blocks; false when none was cached.
    bool SetBlocked(const std::string& mycode);

private:
    std::deque<ChatLogComment> comments;
    std::unordered_set<std::string> ids;
    int nextOffset = 0;
    int reloadOffset = 0;
};

/// The chat log of one park room as the client knows it: pages read from the chat server's log, merged with the
/// newest comments as the room hears of them, and the deletion, report and translation of a comment. It serves one
/// room and lives as long as the room's log handler; nothing of it is stored on the device.
class ParkChatLogModel : public AbstractHandler {
public:
    /// Comments asked for per older page, and per fetch of new ones.
    static constexpr int LoadLimitOld = 50;
    static constexpr int LoadLimitNew = 5;

    ParkChatLogModel(IAppHandlers& handlers, std::string roomId);
    ~ParkChatLogModel() override;

    const std::string& RoomId() const { return roomId; }
    /// The first page has arrived.
    bool IsLoaded() const { return cache.has_value(); }
    const ParkChatLogCache* Cache() const { return cache ? &*cache : nullptr; }

    /// The next older page, newest first; also the first page. None when the call failed or the log has been read to
    /// its start.
    Task<std::optional<ChatLogCommentList>> GetOldChatLogCommentList();
    /// The comments newer than those read, newest first; none when there are none, or before the first page.
    Task<std::optional<ChatLogCommentList>> GetNewChatLogCommentList();
    /// The request for the next page; none when the log has been read to its start.
    std::optional<::chatlog::ChatLogReq> GetChatLogReq(bool getOldComment) const;

    /// Deletes the comment on the server; `onSuccess` runs when it went. The room's delete message marks it here.
    Task<> DeleteChatLogAsync(::chatlog::CommentParam request, Callback<> onSuccess);
    void SetCacheDeleteState(const std::string& commentId);
    /// The player has blocked that player: their comments are left out from now on; false when none was read.
    bool SetCacheBlockState(const std::string& mycode);
    /// Reports another player's comment to the game's server; false when the call failed.
    Task<bool> ReportChatLogCommentAsync(Ref<const ::chatlog::CommentInfo> commentInfo,
                                         ::report_enum::ReasonCode reason, std::string reasonText);
    /// The comment in the player's language; empty when it could not be translated.
    Task<std::string> OnTranslation(std::string text, std::string commentId);

    /// Players whose pictures changed since their comments were read: their next comment renews them.
    const std::set<std::string>& MyCodeListForRenewThumbnailCache() const { return renewThumbnails; }
    void AddMyCodeForRenewThumbnail(const std::string& mycode) { renewThumbnails.insert(mycode); }
    void RemoveMyCodeForRenewThumbnail(const std::string& mycode) { renewThumbnails.erase(mycode); }

protected:
    /// One call of the log; none when it failed or its reply lacks the log's information.
    virtual Task<Ref<const ::chatlog::ChatLogRes>> GetChatLogAsync(::chatlog::ChatLogReq request, bool useConnecting);

private:
    std::string roomId;
    std::optional<ParkChatLogCache> cache;
    std::set<std::string> renewThumbnails;
};

} // namespace Verant::Pomlet::Park
