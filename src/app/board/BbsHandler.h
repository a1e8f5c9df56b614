#pragma once

#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsDefine.h"
#include "app/core/AbstractHandler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bbs {
class BbsItemInfo;
class BbsReply;
class BbsSummaryInfoReply;
class BbsUserInfo;
class CategoryListReply;
class CommentDetailReply;
class CommentInfo;
class CommentListReply;
class ReactionListReply;
class ThreadReply;
} // namespace bbs
namespace bbs_enum {
enum BbsThreadType : int;
enum BbsReactionType : int;
} // namespace bbs_enum
namespace common {
class Empty;
}
namespace profile {
class ProfileInfo;
}
namespace report_enum {
enum ReasonCode : int;
}

namespace Verant::Pomlet {

class BbsBookmarkLayer;
struct BbsComposerSetup;
struct BbsReading;
class ILayerHandler;
class BbsCategoryLayer;
class BbsChildLayer;
class BbsCommentInfo;
class BbsCommentListInfo;
class BbsCreateCommentLayer;
class BbsDropDownLayer;
class BbsGoodReactionListLayer;
class BbsGoodReactionListLayoutData;
class BbsPageLayer;
class GlobalTelopBar;
class ItemAttachHandler;
class ProfileData;
class ProfileHandler;
class YamiShopHandler;
enum class ItemAttachMainTab;

/// The items attached to the comment being written, which the composer, its strip and the item picker share.
using BbsItemList = std::vector<::bbs::BbsItemInfo>;

/// What all the board's handlers of a run share: the open composer, the items being attached, the picker of the
/// handler built last, the category list as last fetched and the queue of mention notices.
struct BbsSharedState {
    Weak<BbsCreateCommentLayer> bbsCreateCommentLayer;
    Ref<BbsItemList> itemList;
    Ref<::bbs::CategoryListReply> categoryListCache;
    Weak<ItemAttachHandler> itemAttachHandler;
    bool isPushReceive = false;
    std::vector<std::string> pushList;
};

/// The bulletin board's flow: each scene that offers the board builds one. It opens a player's board, a thread by
/// its id and the information threads, pages through a thread and brings the player back to where they stopped
/// reading, and runs what the comment rows' buttons ask for. Its screens never call the server; they hand their row
/// and the button to `OnButtonActionComment`, and the handler redraws them once the server has answered.
///
///     bbs = Make<BbsHandler>(AppHandlers(), nullptr, openProfile, visit, itemAttach, profileHandler);
///     bbs->OpenBbs({}).Forget(); // The player's own board.
class BbsHandler final : public AbstractHandler {
public:
    using PlayerAction = Callback<void(const std::string&)>;
    using OpenWishList = Callback<void(Ref<ProfileData>, ItemAttachMainTab, BbsItemList)>;

    BbsHandler(IAppHandlers& handlers, Ref<YamiShopHandler> yamiShopHandler, PlayerAction openProfile,
               PlayerAction mycodeVisit, Ref<ItemAttachHandler> itemAttachHandler, Ref<ProfileHandler> profileHandler);
    ~BbsHandler() override;

    /// The state that every board handler of the run shares.
    static BbsSharedState& Shared();

    // Pushed notices that another player named the player in a reply.

    /// They are kept from now on, until `ClearPush`.
    static void SetPushReceiveOn();
    /// Drops the kept notices and keeps none until `SetPushReceiveOn`, as a new sign-in begins.
    static void ClearPush();
    /// Keeps one notice, while they are kept.
    static void AddPush(std::string message);
    /// Shows every kept notice as a toast, in the order they came, and forgets them.
    static void CreatePush(ILayerHandler& layerHandler);

    // Entry points.

    /// Opens a player's board on its first thread; no code, or the player's own, opens the player's own board.
    Task<> OpenBbs(std::string mycode);
    /// Opens the board, then the composer with a text written for the player.
    void OpenBbsWithComment(std::string mycode, std::string text);
    /// Opens a thread's page. `owner` is the board's owner when the thread is a player's board opened by code.
    Task<> OpenThread(std::string threadId, Ref<const ::bbs::BbsUserInfo> owner = nullptr, bool isMyBbs = false,
                      bool isAttachVertical = false);
    /// Opens a thread whose new comments start with these items, until its page closes.
    Task<> OpenThreadMyShop(std::string threadId, BbsItemList items);
    /// Opens the official thread of a category and its composer with a text.
    void OpenInfoThread(::bbs_enum::BbsThreadType type, std::string text);
    void OpenWateringThread(std::string text);
    void OpenHarvestThread(std::string text);
    /// The category list's choice of a thread.
    void OnSelectThread(std::string threadId);
    /// Shows the page's hidden-shop button when a stain of the hidden shop lies on this thread or board.
    void UpdateYamiShopStain(const std::string& threadId, const Ref<const ::bbs::BbsUserInfo>& owner);
    /// The common step after the page, the category list or a list of comments closes.
    void OnClose();
    /// Takes every board screen away at once.
    Task<> Unload();

    // Paging and the reading position.

    /// Fetches the next older page of the thread and hands it to the page.
    Task<> OnMorePage(Ref<const ::bbs::ThreadReply> reply);
    /// Fetches the newest page of the current thread again.
    void ReloadThread();
    /// How many comments the first request of an opening asks for.
    int GetRequestLimitOnThreadOpen(const std::string& threadId) const;
    /// From when the page marks comments as new; 0 for never.
    std::int64_t GetLastViewCreateTime(bool isMyBbs, const std::string& threadId) const;
    void OnSetLastViewCreateTime(std::int64_t createTime);
    void SaveBbsPageLastReadComment(const std::string& threadId);
    void SetLastReadComment(const std::string& threadId, const ::bbs::CommentInfo* commentInfo, int index, float offset,
                            std::int64_t readTime);
    std::optional<BbsCommentData> GetLastReadComment(const std::string& threadId) const;
    void ClearLastReadComment();
    /// Loads older pages until the comment last read is reached, and scrolls the page to it.
    Task<> ApplyLastScrollPositionIfNeeded(std::string threadId, Task<> pageSetup);

    // The comments' buttons and menus.

    void OnButtonActionComment(const Ref<BbsCommentInfo>& comment, BbsDefine::BbsPageButtonType type);
    void OpenCommentOptionDropDown(Ref<BbsCommentInfo> comment);
    /// The buttons that a comment's menu offers, in order.
    std::vector<BbsDefine::DropDownButtonType> CommentOptions(const BbsCommentInfo& comment) const;
    void OnButtonActionCommentOption(BbsDefine::DropDownButtonType type);
    void CopyComment(Ref<BbsCommentInfo> comment);
    void ReportComment(Ref<BbsCommentInfo> comment);
    void DeleteComment(Ref<BbsCommentInfo> comment, bool flg);
    void PinComment(Ref<BbsCommentInfo> comment, Callback<> success);
    void UnPinComment(Ref<BbsCommentInfo> comment, Callback<> success);
    /// Pins or unpins a comment from its menu, and shows the thread page so once the server has taken it.
    void PinFromMenu(Ref<BbsCommentInfo> comment, bool pin);
    void SwitchLike(Ref<BbsCommentInfo> comment);
    /// Sets or removes a bookmark; nothing when the call failed or the limit stopped it.
    Task<Ref<const ::common::Empty>> SwitchBookmark(std::string threadId, std::string commentId, bool currentFavorite);
    void UpdateBookmarkStatus(const Ref<const ::common::Empty>& result, const Ref<BbsCommentInfo>& comment);

    // The text size of comments.

    int GetFontSize();
    void SaveFontSize(int size);
    void OpenFontSizeChangeLayer(Callback<void(int)> applyFontSize);
    /// How the player reads the boards now, for a page to be opened.
    BbsReading Reading();

    // Lists and the composer, which open from the thread page.

    /// Opens the lists of commented and bookmarked comments on a tab.
    void OpenBbsBookmarkLayer(BbsDefine::BbsBookmarkLayerType type);
    void LoadReplyList();
    void LoadBookmarkList();
    /// A button of a row of those lists.
    void OnButtonActionBookmark(const Ref<BbsCommentListInfo>& row, BbsDefine::BbsPageButtonType type);
    /// Opens the list of the official threads by category.
    void OpenCategoryList();
    /// Opens the list of who likes a comment, or a reply of the open reply page.
    void OpenGoodReactionListLayer(Ref<BbsCommentInfo> comment);
    void OpenChildGoodReactionListLayer(Ref<BbsCommentInfo> reply);
    /// The next likers, while there are more.
    void OnMoreGoodReactionList();
    void OnMoreChildGoodReactionList();
    void OpenChildListLayer(std::string threadId, std::string commentId, std::int64_t lastAccessTime);
    /// Opens the composer for a comment on a thread.
    void OnOpenComment(std::string threadId, std::string text, bool isOfficial, std::string headerText,
                       Ref<const ::bbs::BbsUserInfo> mention, BbsItemList items);
    /// Opens the composer for a reply to a comment, naming a player or none.
    void OnOpenChildComment(std::string commentId, std::string text, bool isOfficial, std::string headerText,
                            Ref<const ::bbs::BbsUserInfo> mention, std::optional<BbsItemList> items);
    /// A write button: offers the comment saved unsent first, where there is one.
    void CheckTempComment(std::string targetId, BbsDefine::BbsPostTarget target, Ref<const ::bbs::BbsUserInfo> mention);
    void OnTapItemThumb(std::string itemId);
    /// Puts the open composer's text back, after a screen over it closed.
    void RevertText();
    /// The items that the picker chose go to the open composer.
    void AddAttachItem(Ref<BbsItemList> items);

    // Replies.

    /// Fetches the next replies and hands them to the reply page.
    void OnMoreChild(Ref<const ::bbs::CommentDetailReply> reply);
    /// Fetches the first replies again and refreshes the reply page and the thread page.
    void ReloadChild();
    void OnButtonActionChildHeader(const Ref<BbsCommentInfo>& comment, BbsDefine::BbsPageButtonType type);
    void OnButtonActionChildComment(const Ref<BbsCommentInfo>& reply, BbsDefine::BbsPageButtonType type);
    void OnButtonActionChildOption(BbsDefine::DropDownButtonType type);
    /// What a reply's menu runs: its deletion and its report, each asked first.
    Task<> DeleteChild(Ref<BbsCommentInfo> reply);
    Task<> ReportChild(Ref<BbsCommentInfo> reply);
    /// Who a reply may name: the parent's writer, then the writers of the replies, the player and the blocked left out.
    std::vector<::bbs::BbsUserInfo> GetMentionList() const;
    bool CheckMentionListOn() const { return !MentionList.empty(); }

    /// Loads a player's profile for the item picker.
    Task<Ref<const ::profile::ProfileInfo>> LoadProfileInfo(std::string mycode);

    /// The thread page, while it is open.
    Ref<BbsPageLayer> PageLayer() const { return bbsPageLayer.Lock(); }
    /// The page last fetched for the open thread.
    const Ref<::bbs::ThreadReply>& CurrentThread() const { return threadReply; }

private:
    // Server calls: each yields the reply, or nothing when the call failed and its error has been shown.
    Task<Ref<const ::bbs::BbsReply>> RequestGetBbs(std::string mycode);
    Task<Ref<const ::bbs::ThreadReply>> RequestGetThread(std::string threadId, int offset, int limit);
    Task<Ref<const ::bbs::CategoryListReply>> RequestBbsCategory();
    Task<Ref<const ::common::Empty>> RequestWriteComment(std::string threadId, std::string text, BbsItemList items);
    Task<Ref<const ::common::Empty>> RequestDeleteComment(Ref<BbsCommentInfo> comment);
    Task<Ref<const ::common::Empty>> RequestPinComment(Ref<BbsCommentInfo> comment, bool isPinned);
    Task<Ref<const ::common::Empty>> RequestLike(Ref<BbsCommentInfo> comment, ::bbs_enum::BbsReactionType reaction);
    Task<Ref<const ::common::Empty>> RequestLikeCancel(Ref<BbsCommentInfo> comment);
    Task<Ref<const ::common::Empty>> RequestBookmark(std::string threadId, std::string commentId);
    Task<Ref<const ::common::Empty>> RequestBookmarkCancel(std::string threadId, std::string commentId);
    Task<Ref<const ::common::Empty>> RequestBbsReportComment(Ref<BbsCommentInfo> comment,
                                                             ::report_enum::ReasonCode reason, std::string text);
    Task<Ref<const ::bbs::CommentDetailReply>> RequestGetChild(std::string threadId, std::string commentId, int offset,
                                                               int limit);
    Task<Ref<const ::common::Empty>> RequestWriteChildComment(std::string threadId, std::string commentId,
                                                              std::string text, std::string mentionMycode,
                                                              BbsItemList items);
    Task<Ref<const ::common::Empty>> RequestChildLike(std::string threadId, std::string parentId,
                                                      Ref<BbsCommentInfo> reply, ::bbs_enum::BbsReactionType reaction);
    Task<Ref<const ::common::Empty>> RequestChildLikeCancel(std::string threadId, std::string parentId,
                                                            Ref<BbsCommentInfo> reply);
    Task<Ref<const ::common::Empty>> RequestDeleteChild(std::string threadId, std::string parentId,
                                                        Ref<BbsCommentInfo> reply);
    Task<Ref<const ::common::Empty>> RequestBbsReportChild(std::string threadId, std::string parentId,
                                                           Ref<BbsCommentInfo> reply, ::report_enum::ReasonCode reason,
                                                           std::string text);
    Task<Ref<const ::bbs::CommentListReply>> RequestGetCommentedList();
    Task<Ref<const ::bbs::CommentListReply>> RequestGetFavoriteList();
    Task<Ref<const ::bbs::BbsSummaryInfoReply>> RequestGetBbsSummary();

    // The flows behind the entry points.
    Task<> OpenBbsWithCommentFlow(std::string mycode, std::string text);
    Task<> OpenInfoThreadFlow(::bbs_enum::BbsThreadType type, std::string text);
    Task<> ShowTelopBar();
    void OnPageClosed(const std::string& threadId);
    void OnYamiShopButtonTapped(const std::string& threadId, Ref<const ::bbs::BbsUserInfo> owner);
    void Translate(std::string text, std::string threadId, std::string commentId,
                   Callback<void(const std::string&)> onResult);
    Task<> TranslateFlow(std::string text, std::string threadId, std::string commentId,
                         Callback<void(const std::string&)> onResult);
    Task<> MorePage(Ref<const ::bbs::ThreadReply> reply);
    Task<> ReloadThreadFlow();
    Task<> OpenCommentOptionDropDownFlow(Ref<BbsCommentInfo> comment);
    /// Sends a report of a comment or a reply with the reason and words the player gave.
    using ReportSender = Callback<Task<Ref<const ::common::Empty>>(::report_enum::ReasonCode, std::string)>;
    /// The report popup, the question and the report, the same for a comment and a reply.
    Task<> ReportFlow(ReportSender send);
    Task<> ReportCommentFlow(Ref<BbsCommentInfo> comment);
    Task<> ConfirmReport(ReportSender send, ::report_enum::ReasonCode reason, std::string text);
    Task<> SendReport(ReportSender send, ::report_enum::ReasonCode reason, std::string text);
    Task<> DeleteCommentFlow(Ref<BbsCommentInfo> comment, bool flg);
    Task<> ConfirmDelete(Ref<BbsCommentInfo> comment);
    Task<> PinCommentFlow(Ref<BbsCommentInfo> comment, bool unpin, Callback<> success);
    Task<> ConfirmPin(Ref<BbsCommentInfo> comment, bool unpin, Callback<> success);
    Task<> SwitchLikeFlow(Ref<BbsCommentInfo> comment);
    /// Asks the server to like, or not to like any more, as the entry is liked now.
    using LikeRequest = Callback<Task<Ref<const ::common::Empty>>(bool liked)>;
    /// A like set or taken back, the same for a comment and a reply: only the server's yes changes the entry, which
    /// `redraw` then shows.
    Task<> ToggleLike(Ref<BbsCommentInfo> entry, LikeRequest request, Callback<> redraw);
    Task<> BookmarkFlow(Ref<BbsCommentInfo> comment);
    Task<> OpenBookmarkLimitPopup(int max);
    Task<> OpenFontSizeChangeLayerFlow(Callback<void(int)> applyFontSize);
    Task<> OpenCategoryListFlow();

    // The lists.
    Task<> OpenBbsBookmarkLayerFlow(BbsDefine::BbsBookmarkLayerType type);
    Task<> LoadCommentList(BbsDefine::BbsBookmarkLayerType tab);
    Task<> SwitchListBookmark(Ref<BbsCommentListInfo> row);
    Task<> OpenGoodReactionListFlow(Ref<BbsCommentInfo> comment, bool reply);
    Task<> LoadNextGoodReactionList();
    Task<> LoadNextChildGoodReactionList();
    void AddGoodReactionPage(const ::bbs::ReactionListReply& page);

    // Writing.
    bool IsOfficialThread() const;
    /// The level from which the player writes on the board, 0 where every level writes.
    static int PostingLevel();
    /// Whether the owner of the board shown still takes the player's comments, as the server has it now: on the board
    /// of one who has blocked the player since, the page stops offering to write and says the owner is not found.
    Task<bool> OwnerTakesComments();
    /// Whether a reply under that comment, naming `mention` if any, would still be taken, as the server has the board's
    /// owner, the comment's writer and the one named now: otherwise the reply page stops offering replies and says the
    /// player is not found.
    Task<bool> RepliesTaken(std::string commentId, Ref<const ::bbs::BbsUserInfo> mention);
    /// Who has blocked the reader since the board was read: its owner, on whose board nothing more is written, or the
    /// writer of a comment answered, under which nothing is.
    enum class Unreachable : std::uint8_t { Owner, Writer };
    /// Says that the player is not found, once the reply page open, and the board too for its owner, offer no writing.
    Task<> TellUnreachable(Unreachable who);
    Task<> CheckTempCommentFlow(std::string targetId, BbsDefine::BbsPostTarget target,
                                Ref<const ::bbs::BbsUserInfo> mention);
    Task<> OpenTempComment(std::string targetId, std::string savedTitle, std::string savedText, bool savedOfficial,
                           std::string headerText, bool isOfficial, bool reply, std::optional<BbsItemList> savedItems);
    Task<> OpenComposer(BbsComposerSetup setup);
    Task<> OnPostComment(std::string threadId, std::string text, BbsItemList items);
    Task<> OnPostChildComment(std::string commentId, std::string text, std::string mentionMycode, BbsItemList items);
    /// Closes the composer after a post and tells the player.
    Task<> FinishPost();
    Task<> OnCloseConfirm(std::string name, std::string text, bool isOfficial, BbsItemList items);
    void OpenImageAttach(std::string mycode, BbsItemList items);
    Task<> OpenImageAttachFlow(std::string mycode, BbsItemList items);
    Task<> OpenItemList(std::string mycode, BbsItemList items);
    Task<> ShowItemDetail(std::string itemId);

    // Replies.
    Task<> OpenChildListLayerFlow(std::string threadId, std::string commentId, std::int64_t lastAccessTime);
    Task<> MoreChild(Ref<const ::bbs::CommentDetailReply> reply);
    Task<> ReloadChildFlow();
    Task<> OpenChildOptionDropDown(Ref<BbsCommentInfo> reply);
    Task<> SwitchChildLike(std::string parentId, Ref<BbsCommentInfo> reply);
    Task<> ConfirmDeleteChild(Ref<BbsCommentInfo> reply);
    Task<> OpenMention();
    void AddMention(const ::bbs::BbsUserInfo& user);
    Task<> MentionError();
    void TranslateReply(std::string text, std::string threadId, std::string commentId,
                        Callback<void(const std::string&)> onResult);
    Task<> TranslateReplyFlow(std::string text, std::string threadId, std::string commentId,
                              Callback<void(const std::string&)> onResult);
    void CloseDropDown();
    bool OwnsBoard() const;

    // The screens. The menu and the reaction list keep the one opened last.
    Weak<BbsCategoryLayer> bbsCategoryLayer;
    Weak<BbsPageLayer> bbsPageLayer;
    Weak<BbsDropDownLayer> bbsDropDownLayer;
    Weak<BbsChildLayer> bbsChildLayer;
    Weak<BbsBookmarkLayer> bbsBookmarkLayer;
    Weak<BbsGoodReactionListLayer> goodReactionListLayer;

    PlayerAction OnOpenProfile;
    PlayerAction mycodeVisit;
    OpenWishList openWishList;
    Weak<GlobalTelopBar> telopBar;

    /// The row whose option menu was opened last; every action of a menu works on it.
    Ref<BbsCommentInfo> bbsCommentInfo;
    /// The page last fetched for the open thread.
    Ref<::bbs::ThreadReply> threadReply;
    /// The owner of the board opened by code, once its page is open.
    Ref<const ::bbs::BbsUserInfo> bbsUserInfo;
    std::string parentCommentId;
    std::string parentThreadId;
    bool parentThreadIsOfficial = false;
    std::string parentBbsName;
    Ref<::bbs::CommentDetailReply> childCommetReply;
    Ref<::bbs::CommentListReply> commentListReply;
    /// The player's bookmarks and the lists' limits, fetched at each opening of a thread; none when that failed.
    Ref<::bbs::BbsSummaryInfoReply> bbsSummaryInfoReply;
    std::vector<::bbs::BbsUserInfo> MentionList;
    std::vector<Ref<BbsGoodReactionListLayoutData>> goodReactionDataList;
    Ref<BbsCommentInfo> goodReactionBbsCommentInfo;
    std::int32_t goodReactionDataListNextOffset = 0;
    Ref<YamiShopHandler> yamiShopHandler;
    Ref<ProfileHandler> profileHandler;
    bool isAttachVertical = false;
    BbsItemList defaultAttachItems;
    /// The next composer resumes the comment saved unsent; the open one did.
    bool resumingSaved = false;
    bool composerResumedSaved = false;
};

} // namespace Verant::Pomlet
