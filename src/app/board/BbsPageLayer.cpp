/*
 * Runs the page of one comment thread: its header, the pinned comment above, the list of comments
 * and the buttons for posting, scrolling and settings. Setup must come before the other calls that
 * touch the thread, as it fills the settings and the reply that they read. Pages of comments then
 * pass through AddPage, which merges them into bbsCommentInfos, oldest first with a blank entry
 * last, and hands that to the list layout. The pinned comment has an entry of its own, so the
 * update methods change both it and the listed entry with the same comment id.
 */
#include "app/board/BbsPageLayer.h"

#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsCommentParts.h"
#include "app/board/BbsPageLayout.h"
#include "app/board/BbsPageLayoutItem.h"
#include "app/board/BbsPageLayoutPinnedItem.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "bbs/bbs.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <map>

namespace Verant::Pomlet {

using BbsCommentParts::SetShown;

REGISTER_COMPONENT(BbsPageLayer);

void BbsPageLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, postButton, bottomButton, yamiShopButton, fontSizeChangeButton, headerPersonal, headerSocial,
           headerPersonalSubject, headerSocialSubject, headerThumb, homThumb, pomletThumb, defaultPomletImage, footer,
           bg, bbsPageLayoutPinnedItem, scroll, scrollRefresh, listLayout, nodata);
}

// The reference points into the current reply, which Setup, AddMoreList and AddList replace; copy
// the id to keep it beyond those calls. Before Setup it refers to a static string, so it never
// dangles on a temporary.
const std::string& BbsPageLayer::ThreadId() const
{
    static const std::string none;
    return threadReply ? threadReply->thread_info().thread_id() : none;
}

Task<> BbsPageLayer::OnOpen()
{
    // Both headers are expanded here because Setup decides only later which of them shows.
    SafeAreaExpansionTop(*RectTransform::Of(*headerPersonal));
    SafeAreaExpansionTop(*RectTransform::Of(*headerSocial));
    SafeAreaExpansionBottom(*RectTransform::Of(*footer));
    SafeAreaExpansion(*RectTransform::Of(*bg));
    // The handlers read settings when they are tapped, not when they are connected, so callbacks
    // that a later Setup brings are the ones that run.
    closeButton->OnClick(this, [this] { Close(); });
    postButton->OnClick(this, [this] { PostComment(nullptr); });
    bottomButton->OnClick(this, [this] { scroll->ScrollToBottom(); });
    // Until Setup has stored a reply there is nothing to continue from, so the request for more is
    // dropped.
    scrollRefresh->onMore.Connect(this, [this] {
        if (settings.onMore && threadReply)
            settings.onMore(threadReply).Forget();
    });
    yamiShopButton->OnClick(this, [this] {
        if (settings.onYamiShopButtonTapped)
            settings.onYamiShopButtonTapped();
    });
    fontSizeChangeButton->OnClick(this, [this] {
        if (settings.reading.onOpenFontSizeChangeLayer)
            settings.reading.onOpenFontSizeChangeLayer(settings.reading.onSaveFontSize);
    });
    // Hidden until AddPage knows whether the thread has comments.
    SetShown(nodata, false);
    co_await AbstractSubLayer::OnOpen();
}

Task<> BbsPageLayer::OnClose(CloseMode mode)
{
    // Saves the view time only on the reader's own board, and only if something newer was listed:
    // with a last view at 100 and a newest comment at 100 nothing is written, with one at 120 the
    // new value is 120.
    if (settings.isMyBbs && newestCreateTime > lastViewCreateTime && settings.onSetCreateTime)
        settings.onSetCreateTime(newestCreateTime);
    listLayout->SaveCommentItemPositionCache();
    if (settings.onClose)
        settings.onClose();
    co_await AbstractSubLayer::OnClose(mode);
}

Task<> BbsPageLayer::Setup(BbsPageSetup setup)
{
    settings = std::move(setup);
    // A copy of the reply, since PinFlow later rewrites the pinned marks inside it. The setup must
    // carry a reply, as the pointer is read without a test.
    threadReply = Share(::bbs::ThreadReply(*settings.threadReply));
    ShowHeader();
    // Nothing is written on the board of a player who blocks the reader, who is offered no writing there.
    if (settings.info && settings.info->is_block_from())
        StopPosting();
    if (threadReply->thread_info().has_pinned_comment()) {
        SetShown(bbsPageLayoutPinnedItem, true);
        SetupPinned(Make<BbsCommentInfo>(ThreadId(), Share(threadReply->thread_info().pinned_comment()), false),
                    settings.reading.disableEmoji);
    } else {
        SetShown(bbsPageLayoutPinnedItem, false);
    }
    // The pinned item needs some frames to take its size before its height can be compared with
    // the room on the page.
    co_await DelayFrames(3);
    co_await FixedPinnedItemHeight();
    co_await DelayFrames(1);

    // These are reset before AddPage, which reads them to place the border of new comments.
    // Starting newestCreateTime at the last view means that a visit without newer comments leaves
    // nothing to save in OnClose.
    isNew = false;
    lastViewCreateTime = settings.lastViewCreateTime;
    newestCreateTime = settings.lastViewCreateTime;
    bbsCommentInfos.clear();
    // The empty setup gives the list its callbacks, font size and emoji setting first; AddPage
    // then only has to supply entries.
    listLayout->Setup({}, settings.buttonAction, settings.onTranslation, settings.reading.itemSetting,
                      settings.reading.OnTapItemThumb, settings.reading.fontSize, settings.reading.disableEmoji);
    scroll->StopMovement();
    // With the list just cleared no comment is known yet, so AddPage removes nothing from the
    // stored reply here.
    AddPage(*threadReply);
    // The rows get a frame to be laid out before the jump to the bottom, and the movement is
    // stopped a frame after it so that the page opens at rest.
    co_await DelayFrames(1);
    scroll->ScrollToBottom();
    co_await DelayFrames(1);
    scroll->StopMovement();
}

void BbsPageLayer::ShowHeader()
{
    const std::string title = threadReply->thread_info().title();
    // The presence of the owner's info selects the header: with it the personal one and its
    // thumbnails show, without it the social one with just a title.
    const bool personal = static_cast<bool>(settings.info);
    SetShown(headerPersonal, personal);
    SetShown(headerSocial, !personal);
    SetShown(headerThumb, personal);
    if (!personal) {
        headerSocialSubject->SetText(OthersText(title));
        return;
    }
    headerPersonalSubject->SetText(OthersText(title));
    const ::bbs::BbsUserInfo& owner = *settings.info;
    // On the reader's own board the pictures come from the settings instead of the owner's info in
    // the reply.
    const std::string avatar = settings.isMyBbs ? settings.myHomThumbUrl : owner.hom().thumb_url();
    const std::string pomlet = settings.isMyBbs ? settings.myPomletThumbUrl : owner.pomlet().thumb_url();
    homThumb->SetTextureAsync(avatar, false, {}, false);
    // The default picture stands in until the thumbnail has loaded. Both are set before the
    // request, so a callback that runs at once is not undone by these lines.
    SetShown(defaultPomletImage, true);
    SetShown(pomletThumb, false);
    pomletThumb->SetTextureAsync(pomlet, false,
                                 {this,
                                  [this] {
                                      SetShown(pomletThumb, true);
                                      SetShown(defaultPomletImage, false);
                                  }},
                                 false);
    defaultPomletImage->SetPomletThumbnailAsync(owner.pomlet().pomlet_id(), false, IconSize::S, {});
}

// Passes a resize callback to the item, so that a pinned comment that changes its height later is
// measured again.
void BbsPageLayer::SetupPinned(Ref<BbsCommentInfo> entry, bool disableEmoji)
{
    bbsPageLayoutPinnedItem->Setup(std::move(entry), settings.buttonAction,
                                   {this, [this] { OnResizePinnedArea().Forget(); }}, settings.onTranslationPinnedItem,
                                   settings.reading.itemSetting, settings.reading.OnTapItemThumb,
                                   settings.reading.fontSize, disableEmoji);
}

// Caps the pinned item at the height that is free. With a background of 1900, a header of 200 and
// a footer of 100 the room is 1600: content of 2000 is fixed to 1600, content of 900 is left as it
// is. It reads laid-out heights, so callers that have just changed the item wait some frames
// first.
Task<> BbsPageLayer::FixedPinnedItemHeight()
{
    // The room between the header and the footer; the owner's header is the taller, whichever shows.
    const float available = RectTransform::Of(*bg)->Height() - RectTransform::Of(*headerPersonal)->Height() -
                            RectTransform::Of(*footer)->Height();
    if (bbsPageLayoutPinnedItem->GetNode().IsActiveSelf() && bbsPageLayoutPinnedItem->ContentHeight() > available) {
        bbsPageLayoutPinnedItem->FixedHeight(available);
        co_await DelayFrames(1);
    }
}

Task<> BbsPageLayer::OnResizePinnedArea()
{
    co_await FixedPinnedItemHeight();
}

// Merges a page into the list and returns how many of its comments were new. The page is changed
// on the way: comments that are listed already are deleted from it, so callers that need the whole
// reply pass a copy.
int BbsPageLayer::AddPage(::bbs::ThreadReply& page)
{
    // The blank entry that the last call appended has to go first. The loops below read
    // CommentInfo() without a test, and new comments added at the end must come before the blank
    // one.
    if (!bbsCommentInfos.empty() && !bbsCommentInfos.back()->CommentInfo())
        bbsCommentInfos.pop_back();
    std::map<std::string, Ref<BbsCommentInfo>> known;
    for (const Ref<BbsCommentInfo>& entry : bbsCommentInfos)
        known.emplace(entry->CommentInfo()->comment_id(), entry);
    // A comment shown already keeps its row, and takes the counts that the server gives it now.
    auto& comments = *page.mutable_comment_infos();
    // Runs backwards so that deleting an element does not shift those still to be visited.
    for (int index = comments.size() - 1; index >= 0; --index) {
        const auto listed = known.find(comments[index].comment_id());
        if (listed == known.end())
            continue;
        // The entry object stays the same and is updated in place, which keeps references held by
        // rows and callbacks valid.
        RefreshCounts(*listed->second->CommentInfo(), comments[index]);
        comments.DeleteSubrange(index, 1);
    }

    std::vector<Ref<BbsCommentInfo>> added;
    for (const ::bbs::CommentInfo& comment : comments) {
        // Marks the first comment later than the last view, and isNew keeps it the only one across
        // later pages until the next Setup. With a last view at 100 and comments at 90, 105 and
        // 110, the border goes to 105. A last view of 0 gives no border.
        const bool border = lastViewCreateTime >= 1 && !isNew && comment.create_time() > lastViewCreateTime;
        isNew = isNew || border;
        added.push_back(
            Make<BbsCommentInfo>(page.thread_info().thread_id(), Share(::bbs::CommentInfo(comment)), border));
    }
    // The page stays in the server's order, as a whole: after what is shown when it begins later than the oldest
    // comment shown (a reload), else before it (an older page).
    if (!added.empty()) {
        // Compares the first entries alone: if the list begins at 500, a page that begins at 700
        // goes to the end and one that begins at 300 goes in front. An empty list is tested first,
        // as it has no front.
        const bool newer = bbsCommentInfos.empty() || bbsCommentInfos.front()->CommentInfo()->create_time() <
                                                          added.front()->CommentInfo()->create_time();
        bbsCommentInfos.insert(newer ? bbsCommentInfos.end() : bbsCommentInfos.begin(), added.begin(), added.end());
    }
    // The blank entry closes the list, which makes it the lowest row, so a list of size 1 holds no
    // comments.
    bbsCommentInfos.push_back(Make<BbsCommentInfo>());
    for (const Ref<BbsCommentInfo>& entry : bbsCommentInfos)
        if (entry->CommentInfo())
            newestCreateTime = std::max(newestCreateTime, entry->CommentInfo()->create_time());
    SetShown(nodata, bbsCommentInfos.size() == 1);

    // The layout counts rows from the bottom while the entries run from the top, so the indexes
    // are turned round. With 5 entries and a new comment at index 3, the row is 5 - 1 - 3 = 1,
    // just above the blank row 0.
    std::vector<int> inserted;
    const int count = static_cast<int>(bbsCommentInfos.size());
    for (int index = 0; index < count; ++index)
        if (std::ranges::find(added, bbsCommentInfos[static_cast<std::size_t>(index)]) != added.end())
            inserted.push_back(count - 1 - index);
    // The rows shown are filled again, and the list follows the sizes they take.
    listLayout->UpdateSource(bbsCommentInfos, std::move(inserted));
    return static_cast<int>(added.size());
}

// Takes over the values that can change while a comment is shown. The pinned mark is not among
// them; PinFlow sets that.
void BbsPageLayer::RefreshCounts(::bbs::CommentInfo& shown, const ::bbs::CommentInfo& now)
{
    shown.set_reaction_num(now.reaction_num());
    shown.set_my_reaction(now.my_reaction());
    shown.set_children_num(now.children_num());
    shown.set_is_favorite(now.is_favorite());
    shown.set_is_delete(now.is_delete());
}

// Adds a page asked for by scrolling. The scroll is stopped before and after, so that leftover
// movement does not carry the reader through the new rows, and the refresh control is reset for
// the next request.
void BbsPageLayer::AddMoreList(Ref<const ::bbs::ThreadReply> reply)
{
    // The newest reply is kept whole, because the next onMore call receives it; AddPage works on
    // the separate copy below.
    threadReply = Share(::bbs::ThreadReply(*reply));
    scroll->StopMovement();
    ::bbs::ThreadReply page = *threadReply;
    AddPage(page);
    scrollRefresh->Reset();
    scroll->StopMovement();
}

// Unlike AddMoreList it leaves the scroll and the refresh control alone; Reloaded resets the
// latter.
void BbsPageLayer::AddList(Ref<const ::bbs::ThreadReply> reply)
{
    threadReply = Share(::bbs::ThreadReply(*reply));
    ::bbs::ThreadReply page = *threadReply;
    AddPage(page);
}

// Returns the list's own entry for an id, or null when the comment is not listed. The blank entry
// has no CommentInfo and is skipped.
Ref<BbsCommentInfo> BbsPageLayer::ListEntryOf(const std::string& commentId) const
{
    const auto found = std::ranges::find_if(bbsCommentInfos, [&](const Ref<BbsCommentInfo>& entry) {
        return entry->CommentInfo() && entry->CommentInfo()->comment_id() == commentId;
    });
    return found == bbsCommentInfos.end() ? nullptr : *found;
}

void BbsPageLayer::KeepPositionUpdate()
{
    // The list grows from the bottom and follows the sizes its rows take: a row that changes its height moves only
    // the rows above it, and what is read below stays where it is.
    listLayout->UpdateSource(bbsCommentInfos);
}

// The entry given may be the pinned item's object instead of the list's, so the listed one is
// found by id and the values are copied over. Its CommentInfo must not be null.
void BbsPageLayer::UpdateLikeIcon(const Ref<BbsCommentInfo>& entry)
{
    const ::bbs::CommentInfo& changed = *entry->CommentInfo();
    if (changed.is_pinned() && bbsPageLayoutPinnedItem->Entry())
        bbsPageLayoutPinnedItem->UpdateLikeIcon(entry);
    if (const Ref<BbsCommentInfo> listed = ListEntryOf(changed.comment_id())) {
        listed->CommentInfo()->set_reaction_num(changed.reaction_num());
        listed->CommentInfo()->set_my_reaction(changed.my_reaction());
        KeepPositionUpdate();
    }
}

void BbsPageLayer::UpdateBookmarkIcon(const Ref<BbsCommentInfo>& entry)
{
    const ::bbs::CommentInfo& changed = *entry->CommentInfo();
    if (changed.is_pinned() && bbsPageLayoutPinnedItem->Entry())
        bbsPageLayoutPinnedItem->UpdateBookmarkIcon(entry);
    if (const Ref<BbsCommentInfo> listed = ListEntryOf(changed.comment_id())) {
        listed->CommentInfo()->set_is_favorite(changed.is_favorite());
        // A bookmark changes no other row, so the flag is stored in the entry and only the visible
        // row of that comment is redrawn, without a new source for the list.
        for (const Ref<BbsPageLayoutItem>& row : listLayout->ShownRows())
            if (row->Entry() == listed)
                row->UpdateData(listLayout->DisplayIndexOf(*listed));
    }
}

void BbsPageLayer::UpdateChildNum(const Ref<BbsCommentInfo>& entry)
{
    const ::bbs::CommentInfo& changed = *entry->CommentInfo();
    if (changed.is_pinned() && bbsPageLayoutPinnedItem->Entry())
        bbsPageLayoutPinnedItem->UpdateChildNum(entry);
    // The pinned item and the list hold separate entries, so the count is written to the listed
    // one too before the rows are filled again.
    if (const Ref<BbsCommentInfo> listed = ListEntryOf(changed.comment_id())) {
        listed->CommentInfo()->set_children_num(changed.children_num());
        listLayout->UpdateSource(bbsCommentInfos);
    }
}

// Marks the comment as deleted and keeps its entry in the list; RemoveItem is the method that
// takes an entry out.
void BbsPageLayer::DeleteComment(const Ref<BbsCommentInfo>& entry)
{
    if (const Ref<BbsCommentInfo> listed = ListEntryOf(entry->CommentInfo()->comment_id())) {
        listed->CommentInfo()->set_is_delete(true);
        KeepPositionUpdate();
    }
    // The mark on the entry may be missing although the same comment is shown as pinned, so the
    // ids are compared as well.
    if (entry->CommentInfo()->is_pinned() ||
        (bbsPageLayoutPinnedItem->Entry() &&
         bbsPageLayoutPinnedItem->Entry()->CommentInfo()->comment_id() == entry->CommentInfo()->comment_id())) {
        // A deleted comment is no longer pinned.
        entry->CommentInfo()->set_is_pinned(false);
        // PinFlow reads the mark first, so it has to be cleared before this call; the flow then
        // hides the pinned item.
        UpdatePinComment(entry);
    }
}

void BbsPageLayer::UpdatePinComment(Ref<BbsCommentInfo> entry)
{
    PinFlow(std::move(entry)).Forget();
}

// Moves the pin to the entry, or removes it when the entry is not marked. The entry is taken by
// value because the flow is suspended between frames and must keep it alive after the caller has
// returned.
Task<> BbsPageLayer::PinFlow(Ref<BbsCommentInfo> entry)
{
    // Read before every row's mark is cleared: the entry is most often a row of the list itself.
    const bool pinned = entry->CommentInfo()->is_pinned();
    const std::string commentId = entry->CommentInfo()->comment_id();
    // All marks are cleared first, in the reply and in the list, so that at most one comment stays
    // pinned.
    for (::bbs::CommentInfo& comment : *threadReply->mutable_comment_infos())
        comment.set_is_pinned(false);
    for (const Ref<BbsCommentInfo>& listed : bbsCommentInfos)
        if (listed->CommentInfo())
            listed->CommentInfo()->set_is_pinned(false);
    if (pinned) {
        // The loop above may have cleared this very object, so the mark is set again from the
        // value read at the start.
        entry->CommentInfo()->set_is_pinned(true);
        for (::bbs::CommentInfo& comment : *threadReply->mutable_comment_infos())
            if (comment.comment_id() == commentId)
                comment.set_is_pinned(true);
        if (const Ref<BbsCommentInfo> listed = ListEntryOf(commentId))
            listed->CommentInfo()->set_is_pinned(true);
        SetShown(bbsPageLayoutPinnedItem, true);
        SetupPinned(entry, settings.reading.disableEmoji);
        // The height is checked twice, so that content which reaches its full size only after the
        // first check is still capped.
        co_await DelayFrames(3);
        co_await FixedPinnedItemHeight();
        co_await DelayFrames(2);
        co_await FixedPinnedItemHeight();
    } else {
        SetShown(bbsPageLayoutPinnedItem, false);
        co_await DelayFrames(1);
        co_await FixedPinnedItemHeight();
    }
    // The rows are filled again in both cases, since the old and the new pinned comment may both
    // be in the list.
    listLayout->UpdateSource(bbsCommentInfos);
}

void BbsPageLayer::RemoveItem(const Ref<BbsCommentInfo>& entry)
{
    // Compares references, not comment ids, so the entry has to be the list's own object, as
    // ListEntryOf returns it.
    std::erase(bbsCommentInfos, entry);
    // Sets the list up anew with the remaining entries, where the other changes only update its
    // source.
    listLayout->Setup(bbsCommentInfos, settings.buttonAction, settings.onTranslation, settings.reading.itemSetting,
                      settings.reading.OnTapItemThumb, settings.reading.fontSize, settings.reading.disableEmoji);
}

void BbsPageLayer::SetYamiShopButtunActive(bool active)
{
    SetShown(yamiShopButton, active);
}

// Gives the entry, index and offset of the lowest-indexed row shown, converted to this class's own
// type so that callers need not know the list layout.
BbsPageLayer::ShownRow BbsPageLayer::GetMinIndexActiveItemData() const
{
    const BbsPageLayout::ShownRow row = listLayout->GetMinIndexActiveItemData();
    return {row.entry, row.index, row.offset};
}

void BbsPageLayer::ScrollToComment(const std::string& commentId, float offset)
{
    listLayout->ScrollToComment(commentId, offset);
}

void BbsPageLayer::Reloaded()
{
    scrollRefresh->Reset();
}

void BbsPageLayer::PostComment(Ref<const ::bbs::BbsUserInfo> mention)
{
    // The thread is always the target here; the bottom button passes a null mention, which
    // addresses nobody.
    if (settings.onComment)
        settings.onComment(ThreadId(), BbsDefine::BbsPostTarget::Thread, std::move(mention));
}

// Hides the button alone. No method here shows it again, so it stays hidden through a later Setup.
void BbsPageLayer::StopPosting()
{
    SetShown(postButton, false);
}

} // namespace Verant::Pomlet
