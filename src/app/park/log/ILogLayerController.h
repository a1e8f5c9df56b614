#pragma once

#include "app/Prelude.h"
#include "app/park/log/ParkChatReplyData.h"

#include <string>

namespace chatlog {
class CommentInfo;
}

namespace Verant::Pomlet::Park {

/// What the chat log's layer, its rows and a comment's menu ask the log's handler to do.
class ILogLayerController {
public:
    /// Puts a comment's text on the clipboard.
    virtual void Copy(std::string copyText) = 0;
    /// Opens the input bar to answer the comment's author.
    virtual void Reply(ParkChatReplyData replyData) = 0;
    /// Opens the report form for a comment of another player.
    virtual void OpenReportLayer(Ref<const ::chatlog::CommentInfo> commentInfo) = 0;
    /// Asks first, then deletes one of the player's own comments.
    virtual void Delete(std::string commentId, std::string roomId) = 0;
    /// The comment's text in the player's language; empty when it could not be translated.
    virtual Task<std::string> Translate(std::string text, std::string commentId) = 0;
    /// Slides the header's treasure-hunt icon in (`show`) or out, as the log closes or opens.
    virtual void PlayTreasureHuntIconAnimation(bool show, float duration) = 0;
    /// The player drew the list past its oldest comment: the next older page is wanted.
    virtual void OnMore() = 0;

protected:
    ~ILogLayerController() = default;
};

} // namespace Verant::Pomlet::Park
