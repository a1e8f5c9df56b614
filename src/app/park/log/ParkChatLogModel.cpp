/*
 * Fetches one room's chat log, keeps what was read in a cache ordered newest first, and sends
 * deletions, reports and translations to the server. The first successful older page creates the
 * cache; until then, fetched newest comments are dropped. Both ways of adding return just the
 * comments not seen before, so a list can append or prepend them without checking for duplicates.
 * The returned lists share their comments with the cache, so marking one deleted or blocked there
 * shows in both.
 */
#include "app/park/log/ParkChatLogModel.h"

#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/INetworkHandler.h"
#include "chatgen1/chatlog/chatlog.client.h"
#include "engine/core/Shared.h"
#include "enum/report_enum.pb.h"
#include "enum/translate_enum.pb.h"
#include "report/report.client.h"

#include <ranges>

namespace Verant::Pomlet::Park {

// Pages are read back to front, as they run from oldest to newest. With 7, 8, 9 cached, a page of
// 5, 6, 7 skips 7 and appends 6, then 5.
ChatLogCommentList ParkChatLogCache::AddOlderPage(const ::chatlog::ChatLogRes& page)
{
    // A page may overlap what was read: more new comments than one fetch asks for move the server's offsets further
    // than ours.
    ChatLogCommentList added;
    for (const auto& comment : page.comment_infos() | std::views::reverse) {
        if (!ids.insert(comment.comment_id()).second)
            continue;
        added.push_back(Share(comment));
        comments.push_back(added.back());
    }
    // Taken from the server even when the whole page was known, so that the next request still
    // moves on.
    nextOffset = page.next_offset();
    reloadOffset = page.reload_offset();
    return added;
}

// Returns the new comments newest first and keeps paging in step: with nextOffset 30, two new
// comments make it 32. The end mark -1 and an offset of 0 stay unchanged.
ChatLogCommentList ParkChatLogCache::AddNewComments(const ::chatlog::ChatLogRes& newest)
{
    ChatLogCommentList added;
    for (const auto& comment : newest.comment_infos() | std::views::reverse)
        if (ids.insert(comment.comment_id()).second)
            added.push_back(Share(comment));
    // Walked oldest first, because each push_front lands before the last. Added 11, 10 goes in as
    // 10, then 11, giving 11, 10, 9.
    for (const ChatLogComment& comment : added | std::views::reverse)
        comments.push_front(comment);
    // Every older comment on the server has moved as many places away from the newest.
    if (nextOffset > 0)
        nextOffset += static_cast<int>(added.size());
    return added;
}

// The comment stays in the cache and its id stays known, so a later page that contains it cannot
// add it again.
void ParkChatLogCache::SetDeleted(const std::string& commentId)
{
    if (!ids.contains(commentId))
        return;
    for (const ChatLogComment& comment : comments)
        if (comment->comment_id() == commentId)
            comment->set_is_delete(true);
}

// Marks all cached comments by that author and tells whether there were any, so false means
// nothing in the log changed.
bool ParkChatLogCache::SetBlocked(const std::string& mycode)
{
    bool found = false;
    for (const ChatLogComment& comment : comments) {
        if (comment->user_info().mycode() != mycode)
            continue;
        comment->mutable_user_info()->set_is_block_to(true);
        found = true;
    }
    return found;
}

ParkChatLogModel::ParkChatLogModel(IAppHandlers& handlers, std::string room)
    : AbstractHandler(handlers), roomId(std::move(room))
{}

ParkChatLogModel::~ParkChatLogModel() = default;

// Gives no request when older comments are asked for and the cache has reached the end, marked by
// -1. Without a cache the older request starts at 0, and a request for the newest always has a
// value.
std::optional<::chatlog::ChatLogReq> ParkChatLogModel::GetChatLogReq(bool getOldComment) const
{
    int offset = 0;
    if (getOldComment && cache) {
        if (cache->NextOffset() == -1)
            return std::nullopt;
        offset = cache->NextOffset();
    }
    ::chatlog::ChatLogReq request;
    request.set_room_id(roomId);
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(getOldComment ? LoadLimitOld : LoadLimitNew);
    return request;
}

Task<Ref<const ::chatlog::ChatLogRes>> ParkChatLogModel::GetChatLogAsync(::chatlog::ChatLogReq request,
                                                                         bool useConnecting)
{
    // An older page and a fetch of the newest comments are different calls, though one may run while the other does;
    // two fetches of the newest at once are one, and the room asks again a moment later.
    const std::string key =
        std::to_string(request.list_param().offset()) + "/" + std::to_string(request.list_param().limit());
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        Keyed(key, [request](CallInvoker& invoker) { return ::chatlog::ChatLogClient(invoker).GetChatLog(request); }),
        useConnecting ? UseConnecting::Yes : UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    // The error is tested first, so the result is read only after a call that succeeded. Callers
    // see a failure and an answer without log info alike, as null.
    if (result.Error || !result.Result->has_chat_log_info())
        co_return nullptr;
    co_return result.Result;
}

// No value means either that the end was reached or that the fetch failed. An empty list is
// different: the page came, but its comments were already known. A failed first fetch creates no
// cache, so the next try starts at 0 again.
Task<std::optional<ChatLogCommentList>> ParkChatLogModel::GetOldChatLogCommentList()
{
    const auto request = GetChatLogReq(true);
    if (!request)
        co_return std::nullopt;
    const auto page = co_await GetChatLogAsync(*request, true);
    if (!page)
        co_return std::nullopt;
    if (!cache)
        cache.emplace();
    co_return cache->AddOlderPage(*page);
}

Task<std::optional<ChatLogCommentList>> ParkChatLogModel::GetNewChatLogCommentList()
{
    const auto page = co_await GetChatLogAsync(*GetChatLogReq(false), false);
    // Before the first page there is nothing to put them in front of: the first page brings them.
    if (!page || !cache)
        co_return std::nullopt;
    // An empty list is turned into no value below, so callers that get a list can count on at
    // least one comment.
    ChatLogCommentList added = cache->AddNewComments(*page);
    if (added.empty())
        co_return std::nullopt;
    co_return added;
}

// Runs onSuccess only when the server accepted the deletion. The cache is not touched here;
// SetCacheDeleteState marks the comment.
Task<> ParkChatLogModel::DeleteChatLogAsync(::chatlog::CommentParam request, Callback<> onSuccess)
{
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::chatlog::ChatLogClient(invoker).DeleteChatLog(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (!result.Error && result.Result && onSuccess)
        onSuccess();
}

void ParkChatLogModel::SetCacheDeleteState(const std::string& commentId)
{
    if (cache)
        cache->SetDeleted(commentId);
}

bool ParkChatLogModel::SetCacheBlockState(const std::string& mycode)
{
    return cache && cache->SetBlocked(mycode);
}

// The report names the author by mycode and locates the comment by room id, then comment id. True
// means the call returned a result without error.
Task<bool> ParkChatLogModel::ReportChatLogCommentAsync(Ref<const ::chatlog::CommentInfo> commentInfo,
                                                       ::report_enum::ReasonCode reason, std::string reasonText)
{
    ::report::ReportParam request;
    request.set_report_type(::report_enum::CHAT_LOG);
    request.set_reason_code(reason);
    request.set_mycode(commentInfo->user_info().mycode());
    request.set_lev1_id(roomId);
    request.set_lev2_id(commentInfo->comment_id());
    request.set_reason_text(std::move(reasonText));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::report::ReportClient(invoker).Report(request); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::OpenTiming);
    co_return !result.Error && result.Result;
}

Task<std::string> ParkChatLogModel::OnTranslation(std::string text, std::string commentId)
{
    const auto translated = co_await LocalizeManager::Instance().SendChatLogTranslateRequest(
        Network(), std::move(text), UserModel().Account().Mycode(), roomId, std::move(commentId),
        ::translate_enum::CHAT_LOG);
    // A missing translation becomes an empty string, the value on which the row's own Translate
    // leaves its text alone.
    co_return translated.value_or(std::string());
}

} // namespace Verant::Pomlet::Park
