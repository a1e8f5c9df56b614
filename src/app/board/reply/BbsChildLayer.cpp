/*
 * Runs the reply page: it merges pages of replies into one list and shows them under the answered
 * comment. Setup stores the callbacks, fills the header and prepares the list; it has to come
 * before replies are added. Each page then passes through AddPage into bbsCommentInfos, which,
 * unless empty, ends in one entry without a comment, drawn as the reload row. Changes to that list
 * reach the screen through UpdateSource, which also redraws after a like, a deletion or the end of
 * replies.
 */
#include "app/board/reply/BbsChildLayer.h"

#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsCommentParts.h"
#include "app/board/reply/BbsChildCells.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "bbs/child_comment.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsChildLayout);
REGISTER_COMPONENT(BbsChildLayer);

// The list

void BbsChildLayout::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

void BbsChildLayout::Setup(Rows given)
{
    rows = std::move(given);
    source.clear();
    cellTemplate->GetNode().SetActive(false);
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    const float width = window->Width();
    // The hidden template, measured at the window's width, gives the cell size the list starts
    // from; Create clones it for the rows.
    List().InitializeToClear(Trellis::LayoutGroup::Scroll::Vertical, window, 0,
                             {width, cellTemplate->Rectangle().PreferredHeight(width)},
                             {this, [this] { return Create(); }});
}

// Rows hold no reply of their own but look it up in source by index at each draw, so replacing
// source is enough to give them new data. An index outside it, such as 5 with five entries, yields
// null, which the row draws as the footer.
Ref<UiComponent> BbsChildLayout::Create()
{
    const Ref<BbsChildLayoutItem> row = Instantiate(cellTemplate, Ref<Node>(List().GetNode()));
    row->Initilize({this,
                    [this](int index) -> Ref<BbsCommentInfo> {
                        return index >= 0 && index < std::ssize(source) ? source[static_cast<std::size_t>(index)]
                                                                        : nullptr;
                    }},
                   rows.buttonAction, rows.onTranslation, rows.onOpenProfile, rows.mycode, rows.onMention,
                   rows.itemSetting, rows.OnTapItemThumb, rows.fontSize, rows.disableEmoji, rows.takesReplies);
    return row;
}

// The indexes in inserted are places in the new list, not the old one. source is replaced first,
// so that a row drawn during the steps below already finds the new entries.
void BbsChildLayout::UpdateSource(const std::vector<Ref<BbsCommentInfo>>& entries, std::vector<int> inserted)
{
    source = entries;
    // Going from a b to a x b y gives 1 and 3. Inserting 1 first makes 3 the end of the list;
    // taken the other way round, 3 would lie past the end of the two old rows.
    std::ranges::sort(inserted);
    for (const int index : inserted)
        List().InsertElements(index, 1);
    List().ForceUpdate(static_cast<int>(source.size()));
    // Rows whose contents changed in place (a like, a deletion, the last reply) take their new heights.
    List().Remeasure(0, static_cast<int>(source.size()));
}

std::vector<Ref<BbsChildLayoutItem>> BbsChildLayout::ShownRows() const
{
    return List().ShownCells<BbsChildLayoutItem>();
}

// The page

void BbsChildLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, postButton, bottomButton, fontSizeChangeButton, headerSubject, bbsChildHeaderItem, scroll,
           scrollRefresh, listLayout, header, footer, footerButtons, bg, nodata);
}

Task<> BbsChildLayer::OnOpen()
{
    SafeAreaExpansionTop(*RectTransform::Of(*header));
    SafeAreaExpansionBottom(*RectTransform::Of(*footer));
    SafeAreaExpansion(*RectTransform::Of(*bg));
    closeButton->OnClick(this, [this] { Close(); });
    // A null mention means that the reply names nobody.
    postButton->OnClick(this, [this] { PostComment(nullptr); });
    bottomButton->OnClick(this, [this] { scroll->ScrollToBottom(); });
    // This handler and the font size one read settings when they fire, so they can be connected
    // before Setup has filled it.
    scrollRefresh->onMore.Connect(this, [this] {
        if (settings.onMore && commentDetailReply)
            settings.onMore(commentDetailReply);
    });
    fontSizeChangeButton->OnClick(this, [this] {
        if (settings.reading.onOpenFontSizeChangeLayer)
            settings.reading.onOpenFontSizeChangeLayer(settings.reading.onSaveFontSize);
    });
    nodata->SetActive(false);
    // The base opens last, with the buttons connected and the empty notice already hidden.
    co_await AbstractSubLayer::OnOpen();
}

Task<> BbsChildLayer::OnClose(CloseMode mode)
{
    if (settings.onClose)
        settings.onClose();
    co_await AbstractSubLayer::OnClose(mode);
}

Task<> BbsChildLayer::Setup(BbsChildSetup setup)
{
    settings = std::move(setup);
    // The page keeps its own copy, since PostComment and onMore go on using it after Setup.
    commentDetailReply = Share(::bbs::CommentDetailReply(*settings.commentDetailReply));
    const ::bbs::CommentInfo& parent = commentDetailReply->parent();
    headerSubject->SetText(Localize("{0}への返信", BbsPlayerName(parent.user_info())));
    bbsChildHeaderItem->Setup(
        Make<BbsCommentInfo>(settings.threadId, Share(::bbs::CommentInfo(parent)), false), settings.headerButtonAction,
        {this, [this] { OnResizeChildHeader().Forget(); }}, settings.onContentTranslation, settings.reading.itemSetting,
        settings.reading.OnTapItemThumb, settings.reading.fontSize, settings.reading.disableEmoji);
    // The list measures the window's width in its Setup, so the layout gets a frame to settle
    // first.
    co_await DelayFrames(1);
    bbsCommentInfos.clear();
    listLayout->Setup({
        .buttonAction = settings.buttonAction,
        .onTranslation = settings.onReplyTranslation,
        .onOpenProfile = settings.onOpenProfile,
        .mycode = settings.mycode,
        .onMention = {this, [this](Ref<const ::bbs::BbsUserInfo> writer) { PostComment(std::move(writer)); }},
        .itemSetting = settings.reading.itemSetting,
        .OnTapItemThumb = settings.reading.OnTapItemThumb,
        .fontSize = settings.reading.fontSize,
        .disableEmoji = settings.reading.disableEmoji,
        .takesReplies = {this, [this] { return takesReplies; }},
    });
    // Nothing is answered under a comment of a player who blocks the reader.
    if (parent.user_info().is_block_from())
        StopReplies();
    scroll->StopMovement();
    ::bbs::CommentDetailReply page = *commentDetailReply;
    AddPage(settings.threadId, page);
    // The new rows get a frame to take their places; scrolling at once could aim at the bottom of
    // the list as it was before.
    co_await DelayFrames(1);
    scroll->ScrollToBottom();
    co_await DelayFrames(1);
    scroll->StopMovement();
}

// Removes from page the replies already shown, so callers pass a copy and keep commentDetailReply
// whole.
void BbsChildLayer::AddPage(const std::string& threadId, ::bbs::CommentDetailReply& page)
{
    // The reload entry has no comment. It has to go before the ids are gathered below, which reads
    // the comment of each entry.
    if (!bbsCommentInfos.empty() && !bbsCommentInfos.back()->CommentInfo())
        bbsCommentInfos.pop_back();
    if (!bbsCommentInfos.empty())
        bbsCommentInfos.back()->UpdateLast(false);
    std::set<std::string> known;
    for (const Ref<BbsCommentInfo>& entry : bbsCommentInfos)
        known.insert(entry->CommentInfo()->comment_id());
    auto& children = *page.mutable_children();
    // Runs backwards so that a deletion does not shift the replies still to be checked. With 7 and
    // 8 shown, a page of 8 and 9 keeps only 9.
    for (int index = children.size() - 1; index >= 0; --index)
        if (known.contains(children[index].comment_id()))
            children.DeleteSubrange(index, 1);
    const bool wasEmpty = bbsCommentInfos.empty();
    std::vector<Ref<BbsCommentInfo>> added;
    for (int position = 0; position < children.size(); ++position) {
        const ::bbs::CommentInfo& reply = children[position];
        bool border = false;
        // A negative lastAccessTime turns the border off. isNew lets only the first newer reply
        // through: after a last visit at 100, replies at 90, 110 and 120 give the border to 110
        // alone. If 110 opens an empty list, it uses up isNew and no reply gets one.
        if (settings.lastAccessTime >= 0 && !isNew && reply.create_time() > settings.lastAccessTime) {
            isNew = true;
            // The first reply of a page that starts the list is new, but carries no border.
            border = !(wasEmpty && position == 0);
        }
        added.push_back(Make<BbsCommentInfo>(threadId, Share(::bbs::CommentInfo(reply)), border));
    }
    // The page stays in the server's order, as a whole: after what is shown when it begins later than the oldest
    // reply shown, else before it.
    if (!added.empty()) {
        // Only the first creation times are compared. With the oldest shown at 50, a page starting
        // at 80 goes behind and one starting at 20 goes in front; an equal time also goes in
        // front.
        const bool newer = bbsCommentInfos.empty() || bbsCommentInfos.front()->CommentInfo()->create_time() <
                                                          added.front()->CommentInfo()->create_time();
        bbsCommentInfos.insert(newer ? bbsCommentInfos.end() : bbsCommentInfos.begin(), added.begin(), added.end());
    }
    nodata->SetActive(bbsCommentInfos.empty());
    if (!bbsCommentInfos.empty()) {
        // The last real reply is marked before the reload entry is added, so the tree line ends at
        // the reply. An empty list gets no reload row, only the notice.
        bbsCommentInfos.back()->UpdateLast(true);
        bbsCommentInfos.push_back(Make<BbsCommentInfo>());
    }
    // Read off the merged list, so they are final places: two older replies put before others give
    // 0 and 1. The reload entry is not among them; UpdateSource passes the full count separately.
    std::vector<int> inserted;
    for (int index = 0; index < std::ssize(bbsCommentInfos); ++index)
        if (std::ranges::find(added, bbsCommentInfos[static_cast<std::size_t>(index)]) != added.end())
            inserted.push_back(index);
    listLayout->UpdateSource(bbsCommentInfos, std::move(inserted));
}

void BbsChildLayer::AddMoreList(std::string threadId, Ref<const ::bbs::CommentDetailReply> reply)
{
    AddMoreListFlow(std::move(threadId), std::move(reply)).Forget();
}

// Takes its arguments by value because it runs on after AddMoreList has returned.
Task<> BbsChildLayer::AddMoreListFlow(std::string threadId, Ref<const ::bbs::CommentDetailReply> reply)
{
    commentDetailReply = Share(::bbs::CommentDetailReply(*reply));
    scroll->StopMovement();
    ::bbs::CommentDetailReply page = *commentDetailReply;
    AddPage(threadId, page);
    co_await DelayFrames(1);
    scroll->StopMovement();
    // Reset only after a frame, when the list has had time to take the new rows.
    scrollRefresh->Reset();
}

// Adds a page without touching the scroll position or the refresh control, unlike AddMoreListFlow.
void BbsChildLayer::AddList(const std::string& threadId, Ref<const ::bbs::CommentDetailReply> reply)
{
    commentDetailReply = Share(::bbs::CommentDetailReply(*reply));
    ::bbs::CommentDetailReply page = *commentDetailReply;
    AddPage(threadId, page);
}

void BbsChildLayer::UpdateHeader(Ref<BbsCommentInfo> entry)
{
    bbsChildHeaderItem->UpdateInfo(std::move(entry));
}

void BbsChildLayer::UpdateHeaderLikeIcon(const Ref<BbsCommentInfo>& entry)
{
    bbsChildHeaderItem->UpdateLikeIcon(entry);
}

void BbsChildLayer::UpdateHeaderBookmarkIcon(const Ref<BbsCommentInfo>& entry)
{
    bbsChildHeaderItem->UpdateBookmarkIcon(entry);
}

// Matches by comment id, since the entry may be another object for the same comment, and copies
// only the reaction count and the reader's own reaction. The entry must hold a comment.
void BbsChildLayer::UpdateLikeIcon(const Ref<BbsCommentInfo>& entry)
{
    for (const Ref<BbsCommentInfo>& listed : bbsCommentInfos) {
        if (listed->CommentInfo() && listed->CommentInfo()->comment_id() == entry->CommentInfo()->comment_id()) {
            listed->CommentInfo()->set_reaction_num(entry->CommentInfo()->reaction_num());
            listed->CommentInfo()->set_my_reaction(entry->CommentInfo()->my_reaction());
        }
    }
    listLayout->UpdateSource(bbsCommentInfos);
}

// Matches by Ref, so the entry has to come from Entries(); another object with the same id changes
// nothing. The reply is only flagged and keeps its row, and its id still keeps later pages from
// adding it again.
void BbsChildLayer::DeleteComment(const Ref<BbsCommentInfo>& entry)
{
    if (std::ranges::find(bbsCommentInfos, entry) != bbsCommentInfos.end())
        entry->CommentInfo()->set_is_delete(true);
    listLayout->UpdateSource(bbsCommentInfos);
}

void BbsChildLayer::Reloaded()
{
    scrollRefresh->Reset();
}

void BbsChildLayer::StopReplies()
{
    // Set before UpdateSource, because the redrawn rows ask this flag whether to offer their
    // answer button. Nothing here sets it back.
    takesReplies = false;
    // The footer holds only the button that writes a reply: it goes with it, and the replies take its room.
    BbsCommentParts::SetShown(postButton, false);
    footer->SetActive(false);
    footerButtons->SetActive(false);
    listLayout->UpdateSource(bbsCommentInfos);
}

// Always answers the parent comment, even from a reply's row, whose writer is then only the
// mention. After StopReplies it does nothing.
void BbsChildLayer::PostComment(Ref<const ::bbs::BbsUserInfo> mention)
{
    if (takesReplies && settings.onComment && commentDetailReply)
        settings.onComment(commentDetailReply->parent().comment_id(), BbsDefine::BbsPostTarget::Comment,
                           std::move(mention));
}

// Limits an unfolded header to the room between the page's header and footer. With a bg of 800, a
// header of 100 and a footer of 80, the limit is 620: content of 700 is fixed at 620, content of
// 500 is left alone. A hidden footer counts as 0. After a fold IsExpand is false, so nothing
// changes.
Task<> BbsChildLayer::OnResizeChildHeader()
{
    const float footing = footer->IsActiveSelf() ? RectTransform::Of(*footer)->Height() : 0;
    const float available = RectTransform::Of(*bg)->Height() - RectTransform::Of(*header)->Height() - footing;
    if (bbsChildHeaderItem->IsExpand() && bbsChildHeaderItem->ContentHeight() > available) {
        bbsChildHeaderItem->FixedHeight(available);
        co_await DelayFrames(1);
    }
}

} // namespace Verant::Pomlet
