/*
 * Shows a comment's likes, bookmark and replies, and hands taps on to the owner. Setup stores the
 * owner's action and then goes through UpdateInfo, which can be called alone later to show new
 * data under the same action. The tap handlers are wired once in OnCreate and read the stored
 * action and comment at the tap, so they follow each update. The buttons change no comment
 * themselves; just the bookmark animates ahead of the answer, and its next UpdateInfo settles the
 * result.
 */
#include "app/board/BbsButtons.h"

#include "app/board/BbsCommentInfo.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "bbs/bbs.pb.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsGoodButton);
REGISTER_COMPONENT(BbsBookmarkButton);
REGISTER_COMPONENT(BbsThreadListBookmarkButton);
REGISTER_COMPONENT(BbsChildButton);

namespace {

constexpr int TenThousand = 10000;

void SetShown(const Ref<Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

// The two overloads let the bookmark template read either kind of data by the same name. Data
// without its message counts as not bookmarked.
bool FavoriteOf(const BbsCommentInfo& data)
{
    return data.CommentInfo() && data.CommentInfo()->is_favorite();
}

bool FavoriteOf(const BbsCommentListInfo& data)
{
    return data.CommentListInfo() && data.CommentListInfo()->is_favorite();
}

} // namespace

std::string BbsCountText(int count)
{
    if (count < TenThousand)
        return std::to_string(count);
    // The decimal is rounded, not cut off: 12,345 gives 1.2, 19,999 gives 2.0 and 99,999 gives
    // 10.0.
    return Localize("{0}万", Format("{0:.1f}", static_cast<float>(count) / TenThousand));
}

// Likes

void BbsGoodButton::Describe(Fields& fields)
{
    FIELDS(likeButton, goodReactionConfirmButton, goodIconOn, goodIconOff, goodCount, goodCountUnderLine);
}

void BbsGoodButton::OnCreate()
{
    likeButton->OnClick(this, [this] {
        if (buttonAction && bbsCommentInfo)
            buttonAction(bbsCommentInfo, BbsDefine::BbsPageButtonType::Like);
    });
    goodReactionConfirmButton->OnClick(this, [this] {
        if (buttonAction && bbsCommentInfo)
            buttonAction(bbsCommentInfo, BbsDefine::BbsPageButtonType::Likelist);
    });
}

void BbsGoodButton::Setup(Ref<BbsCommentInfo> comment, Action action)
{
    buttonAction = std::move(action);
    UpdateInfo(std::move(comment));
}

// Without a comment the count is 0 and the like icon is off. The like button then stays switched
// on, but its handler ignores the tap.
void BbsGoodButton::UpdateInfo(Ref<BbsCommentInfo> comment)
{
    bbsCommentInfo = std::move(comment);
    const ::bbs::CommentInfo* info = bbsCommentInfo ? bbsCommentInfo->CommentInfo() : nullptr;
    const int count = info ? info->reaction_num() : 0;
    const bool liked = info && info->my_reaction() != ::bbs_enum::NONE_REACTION;
    goodCount->SetText(BbsCountText(count));
    SetShown(goodIconOff, !liked);
    SetShown(goodIconOn, liked);
    // Nobody likes the words of one who blocks them, and is offered no like there; one given before may be taken back.
    SetSwitchedOn(*likeButton, liked || !info || !info->user_info().is_block_from());
    // A comment that nobody likes offers no list of who does.
    SetSwitchedOn(*goodReactionConfirmButton, count > 0);
    SetShown(goodCountUnderLine, count > 0);
}

// Bookmarks

template<typename Data>
void BbsBookmarkToggle<Data>::Describe(Fields& fields)
{
    FIELDS(bookmarkButton, animator, onIcon, offIcon);
}

template<typename Data>
void BbsBookmarkToggle<Data>::OnCreate()
{
    bookmarkButton->OnClick(this, [this] { OnSwichBookmark(); });
}

// No data reads as not bookmarked, so a tap then plays "bookmark_on" and calls nobody.
template<typename Data>
bool BbsBookmarkToggle<Data>::IsFavorite() const
{
    return data && FavoriteOf(*data);
}

template<typename Data>
void BbsBookmarkToggle<Data>::Setup(Ref<Data> shown, Action action)
{
    buttonAction = std::move(action);
    UpdateInfo(std::move(shown));
}

template<typename Data>
void BbsBookmarkToggle<Data>::OnSwichBookmark()
{
    // Both icons are made active for the animation, whichever was showing; ShowIcons goes back to
    // one.
    SetShown(onIcon, true);
    SetShown(offIcon, true);
    // The old state and `tapped` are stored before the action runs, because the action may call
    // UpdateInfo at once, and that compares against them.
    isFavoriteWhenTapped = IsFavorite();
    animator->Play(isFavoriteWhenTapped ? "bookmark_off" : "bookmark_on");
    tapped = true;
    if (buttonAction && data)
        buttonAction(data, BbsDefine::BbsPageButtonType::Bookmark);
}

// The first update after a tap is taken as its answer. Tapped while not bookmarked, the toggle
// remembers false: data that now says true leaves the animation alone, and data that still says
// false starts UndoBookmark. An update without a tap before it sets the resting look directly.
template<typename Data>
void BbsBookmarkToggle<Data>::UpdateInfo(Ref<Data> shown)
{
    data = std::move(shown);
    if (tapped) {
        tapped = false;
        // The change failed or was refused: back to what it was. Otherwise the tap's animation shows it already.
        if (IsFavorite() == isFavoriteWhenTapped)
            UndoBookmark().Forget();
        return;
    }
    if (animator->GetNode().IsActiveInHierarchy() && animator->IsEnabled())
        animator->Play("bookmark_wait");
    ShowIcons();
}

// Starts the resting animation and sets the icons a frame later, so that ShowIcons has the last
// word over what the tap's animation left behind.
template<typename Data>
Task<> BbsBookmarkToggle<Data>::UndoBookmark()
{
    animator->Play("bookmark_wait");
    co_await DelayFrames(1);
    ShowIcons();
}

template<typename Data>
void BbsBookmarkToggle<Data>::ShowIcons()
{
    // A tap's pop or squish that a quick answer cut short leaves the icons faded or shrunk: the resting look is whole.
    Node& icons = animator->GetNode();
    icons.SetLocalScale({1, 1, 1});
    if (const Ref<CanvasGroup> group = icons.Get<CanvasGroup>())
        group->SetAlpha(1);
    const bool favorite = IsFavorite();
    SetShown(onIcon, favorite);
    SetShown(offIcon, !favorite);
    // Runs after the two SetShown calls, so it rescales just the icon that now shows.
    for (const Ref<Node>& icon : {onIcon, offIcon})
        if (icon && icon->IsActiveSelf())
            icon->SetLocalScale({1, 1, 0});
}

// The template's members are defined in this .cpp, so other sources can link just the types
// instantiated here. A further data type needs its own line here and a FavoriteOf overload above.
template class BbsBookmarkToggle<BbsCommentInfo>;
template class BbsBookmarkToggle<BbsCommentListInfo>;

// Replies

void BbsChildButton::Describe(Fields& fields)
{
    FIELDS(childButton, childCount);
}

void BbsChildButton::OnCreate()
{
    childButton->OnClick(this, [this] {
        if (buttonAction && bbsCommentInfo)
            buttonAction(bbsCommentInfo, BbsDefine::BbsPageButtonType::Childlist);
    });
}

void BbsChildButton::Setup(Ref<BbsCommentInfo> comment, Action action)
{
    buttonAction = std::move(action);
    UpdateInfo(std::move(comment));
}

// Writes the count alone, 0 without a comment, and leaves the button's switch as
// SetButtonInteractable last set it.
void BbsChildButton::UpdateInfo(Ref<BbsCommentInfo> comment)
{
    bbsCommentInfo = std::move(comment);
    const ::bbs::CommentInfo* info = bbsCommentInfo ? bbsCommentInfo->CommentInfo() : nullptr;
    childCount->SetText(BbsCountText(info ? info->children_num() : 0));
}

void BbsChildButton::SetButtonInteractable(bool interactable)
{
    SetSwitchedOn(*childButton, interactable);
}

} // namespace Verant::Pomlet
