/*
 * Draws the two parts of a reply page that hold a comment: the folding header for the answered
 * comment, and the recycled row for one reply. The header starts folded in Setup, and its one
 * button then switches between ExpandContent and ContractContent. A reply row must get its
 * callbacks from Initilize first; each UpdateData then asks getElement for the entry at its index
 * and redraws from that alone. An entry without a comment makes the row the footer. Button taps
 * handled here go through Report, which hands the current entry to buttonAction.
 */
#include "app/board/reply/BbsChildCells.h"

#include "app/board/AttachItem.h"
#include "app/board/BbsButtons.h"
#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsCommentParts.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "bbs/bbs.pb.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using BbsCommentParts::SetShown;

REGISTER_COMPONENT(BbsChildHeaderItem);
REGISTER_COMPONENT(BbsChildLayoutItem);

namespace {

constexpr float FoldSeconds = 0.2f;
constexpr float RankIconScale = 0.7f;

} // namespace

// The answered comment

void BbsChildHeaderItem::Describe(Fields& fields)
{
    BbsFoldingCommentCell::Describe(fields);
    FIELDS(profileButton, translationSpace, header);
}

void BbsChildHeaderItem::OnCreate()
{
    // One button folds and unfolds, and isExpand at the moment of the tap decides which.
    hideButton->OnClick(this, [this] {
        if (isExpand)
            ContractContent();
        else
            ExpandContent();
    });
    otherButton->OnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Other); });
    profileButton->OnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Profile); });
}

// Reads entry at tap time, so after UpdateInfo a tap reports the newer entry. With no action or no
// entry the tap does nothing.
void BbsChildHeaderItem::Report(BbsDefine::BbsPageButtonType type)
{
    if (buttonAction && entry)
        buttonAction(entry, type);
}

void BbsChildHeaderItem::Setup(Ref<BbsCommentInfo> comment, BbsButtonAction action, Callback<> resize,
                               BbsTranslation onTranslation, BbsItemSetting items,
                               Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji)
{
    // ExpandContent fills the writer, items and buttons only while this is true, so a header set
    // up for another comment has to raise it again.
    isFirstExpand = true;
    Bind(std::move(comment), std::move(action), std::move(resize), std::move(items), std::move(onTapItemThumb),
         fontSize, disableEmoji);
    ShowMessages(shortMessage);
    isExpand = false;
    SetExpandedParts(false);
    SetShown(translationButtonParent, false);
    SetShown(translationSpace, false);
    SetupTranslation(std::move(onTranslation));
    SetTranslationText(false, true, shortMessage);
    hideButton->GetNode().SetLocalScale({1, 1, 1});
}

// Switches what only the unfolded comment shows. The item area also needs at least one item: with
// shown true and an empty item list it stays hidden.
void BbsChildHeaderItem::SetExpandedParts(bool shown)
{
    for (const Ref<Node>& part :
         {Ref<Node>(createTime->GetNode()), Ref<Node>(bbsChildButton->GetNode()), Ref<Node>(bbsGoodButton->GetNode()),
          Ref<Node>(bookmarkButton->GetNode()), Ref<Node>(otherButton->GetNode()), header, commentSpacer})
        SetShown(part, shown);
    const bool items = entry && entry->CommentInfo()->item_list_size() > 0;
    SetShown(attachRow.attachItemArea, shown && items);
}

// Also runs again from the item callback below, while the header is already unfolded, so every
// step here has to bear repeating.
void BbsChildHeaderItem::ExpandContent()
{
    isExpand = true;
    // A fold still under way would keep writing its heights over the unfolded box.
    Tweens::Kill(contentRectTransform);
    // Without a set height the box follows its content. While isFixed holds, the height it was
    // given stays.
    if (!isFixed)
        RectTransform::Of(*contentRectTransform)->SetHeight(std::nullopt);
    SetExpandedParts(true);
    SetShown(translationSpace, isCheckTextTranslationResult);
    SetShown(translationButtonParent, isCheckTextTranslationResult);
    if (isFirstExpand) {
        isFirstExpand = false;
        const ::bbs::CommentInfo& info = *entry->CommentInfo();
        // A tap on the items first expands the attached row at its present height, then runs
        // ExpandContent once more. isFirstExpand is false by then, so the second run does not
        // build the row anew and undo the expansion.
        attachRow.Build(info, itemSetting, OnTapItemThumb,
                        {this, [this](const std::string&) {
                             attachRow.Expand(*entry->CommentInfo(), itemSetting, OnTapItemThumb,
                                              attachRow.attachItem->Rectangle().Height());
                             ExpandContent();
                         }});
        SetShown(attachRow.attachItemArea, info.item_list_size() > 0);
        ShowWriterLine(info.user_info(), info.create_time(), true, TagMark::Always);
        SetShown(thumbnail2, !info.user_info().pomlet().thumb_url().empty());
        // The page shows the replies already.
        bbsChildButton->Setup(entry, buttonAction);
        bbsChildButton->SetButtonInteractable(false);
        bbsGoodButton->Setup(entry, buttonAction);
        bookmarkButton->Setup(entry, buttonAction);
    }
    SetTranslationText(false, true, originalMessage);
    // Stands after SetTranslationText, so that whatever that call wrote into these two texts is
    // emptied. The fixed-height form shows fixedScroll instead.
    if (isFixed) {
        message->SetText("");
        plainMessage->SetText("");
    }
    SetShown(fixedScroll, isFixed);
    // A vertical scale of -1 turns the button upside down while the comment is open; folding sets
    // it back to 1.
    hideButton->GetNode().SetLocalScale({1, -1, 1});
}

void BbsChildHeaderItem::ContractContent()
{
    isExpand = false;
    // Cleared so that the next ExpandContent lets the box take its natural height again, until it
    // is once more found too tall.
    isFixed = false;
    const Ref<RectTransform> box = RectTransform::Of(*contentRectTransform);
    Tweens::Kill(contentRectTransform);
    // The folded size is what the summary alone needs.
    SetExpandedParts(false);
    SetShown(translationSpace, false);
    SetShown(translationButtonParent, false);
    SetShown(fixedScroll, false);
    SetTranslationText(false, false, shortMessage);
    // The set height is lifted to ask what the folded content needs, then the present height is
    // pinned so that the slide starts there. A box of 300 whose summary needs 80 thus goes from
    // 300 to 80 in 0.2 seconds instead of jumping.
    box->SetHeight(std::nullopt);
    const float folded = box->PreferredHeight(box->Width());
    const float from = box->Height();
    box->SetHeight(from);
    Tweens::Value(contentRectTransform, from, folded, FoldSeconds, [box](float height) {
        box->SetHeight(height);
    }).OnComplete(this, [this, box] {
        // Once the slide ends the box follows its content again. onResize comes after that, when
        // the height is final and isExpand is already false.
        box->SetHeight(std::nullopt);
        if (onResize)
            onResize();
    });
    hideButton->GetNode().SetLocalScale({1, 1, 1});
}

// Redraws only the reply and like buttons; the words, writer line and bookmark button stay as they
// are. If the header has not been unfolded yet, the first ExpandContent fills its parts from this
// new entry.
void BbsChildHeaderItem::UpdateInfo(Ref<BbsCommentInfo> comment)
{
    entry = std::move(comment);
    bbsChildButton->Setup(entry, buttonAction);
    bbsGoodButton->Setup(entry, buttonAction);
}

// A reply

void BbsChildLayoutItem::Describe(Fields& fields)
{
    BbsCommentCell::Describe(fields);
    FIELDS(commentInfo, defaultTexture, otherButton, profileButton, bbsGoodButton, isNew, footerInfo, moreButton,
           treeLine, treeLineEnd, mentionInfo, mentionThumbnail, mentionThumbnail1, mentionThumbnil2, mentionNickname,
           mentionFriendIcon, mentionFavoriteCategoryIcon, mentionVerificationIcon, atmark, mentionBg, thumbnailFlame,
           mentionButton);
    // ShowMentionHeader copes with colour lists of fewer than two colours, so these may stay
    // empty.
    OPTIONAL_FIELDS(mentionThumnailFlameColor, mentionNameColorList, myMentionNameColorList);
}

// Runs once for each row that BbsChildLayout::Create makes, before its first UpdateData. It only
// stores what later draws need; the text size and emoji setting are applied at each draw.
void BbsChildLayoutItem::Initilize(GetElement element, BbsButtonAction action, BbsTranslation translation,
                                   Callback<void(const std::string&)> openProfile, std::string ownMycode,
                                   Callback<void(Ref<const ::bbs::BbsUserInfo>)> mention, BbsItemSetting items,
                                   Callback<void(const std::string&)> onTapItemThumb, int size, bool noEmoji,
                                   Callback<bool()> replies)
{
    getElement = std::move(element);
    buttonAction = std::move(action);
    onTranslation = std::move(translation);
    onOpenProfile = std::move(openProfile);
    mycode = std::move(ownMycode);
    onMention = std::move(mention);
    itemSetting = std::move(items);
    OnTapItemThumb = std::move(onTapItemThumb);
    fontSize = size;
    disableEmoji = noEmoji;
    takesReplies = std::move(replies);
    RectTransform::Of(*attachRow.attachItemArea)->SetMinHeight(BbsDefine::Define::DEFAULT_ELEMENTSIZE);
}

void BbsChildLayoutItem::Report(BbsDefine::BbsPageButtonType type)
{
    if (buttonAction && bbsCommentInfo)
        buttonAction(bbsCommentInfo, type);
}

// Every branch must set or hide whatever another branch may have left, because the row may have
// shown a different reply, a deleted one or the footer before. It returns true in each case.
bool BbsChildLayoutItem::UpdateData(int index)
{
    ApplyTextSettings(fontSize, disableEmoji);
    bbsCommentInfo = getElement ? getElement(index) : nullptr;
    // A translation still awaited belongs to the reply this row showed before, and must not land
    // on the new words.
    DropPendingTranslation();
    SetShown(attachRow.attachItemArea, false);
    attachRow.attachItemContent->DestroyChildren();
    const ::bbs::CommentInfo* comment = bbsCommentInfo ? bbsCommentInfo->CommentInfo() : nullptr;
    GetNode().SetName(comment ? comment->comment_id() : std::string("footerRow"));
    if (!comment) {
        SetShown(commentInfo, false);
        SetShown(footerInfo, true);
        // The page's closing entry has no comment but is itself not null, so Report lets the
        // reload tap through. An index beyond the list also draws the footer, but its null entry
        // makes Report drop the tap.
        moreButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Reload); });
        return true;
    }
    SetShown(footerInfo, false);
    // Hidden for every reply first; ShowMentionHeader shows it again as its last step.
    SetShown(mentionInfo, false);
    SetShown(commentInfo, true);
    SetShown(treeLine, !bbsCommentInfo->IsLast());
    SetShown(treeLineEnd, bbsCommentInfo->IsLast());
    // A deleted reply keeps its row and its place in the tree, whose lines are already set above.
    // It returns before the items are built or a writer is shown.
    if (comment->is_delete()) {
        SetShown(thumbnail1, false);
        SetShown(thumbnail2, false);
        SetShown(defaultTexture, true);
        nickname->SetText("");
        createTime->SetText("");
        const std::string deleted = Localize("このコメントは削除されました");
        message->SetText(deleted);
        plainMessage->SetText(deleted);
        for (const Ref<Node>& hidden :
             {isNew, Ref<Node>(friendIcon->GetNode()), Ref<Node>(favoriteCategoryIcon->GetNode()),
              Ref<Node>(verificationIcon->GetNode()), Ref<Node>(otherButton->GetNode()),
              Ref<Node>(profileButton->GetNode()), Ref<Node>(bbsGoodButton->GetNode()), translationButtonParent,
              Ref<Node>(mentionButton->GetNode())})
            SetShown(hidden, false);
        return true;
    }
    // A named player who blocks the reader gets no mention header at all. One whom the reader has
    // blocked still gets it, with a general phrase in place of the name.
    if (comment->has_mentioned_user_info() && !comment->mentioned_user_info().is_block_from())
        ShowMentionHeader(comment->mentioned_user_info());
    const ::bbs::BbsUserInfo& writer = comment->user_info();
    const bool own = writer.mycode() == mycode;
    // A writer who blocks the reader is answered by nobody of theirs, nor is anyone on a page that takes no replies.
    const bool answerable = !own && !writer.is_block_from() && (!takesReplies || takesReplies());
    SetShown(mentionButton, answerable);
    if (answerable) {
        // The handler outlives this call, so it keeps a Ref to the writer instead of the reference
        // into the comment.
        const auto writerInfo = Share(writer);
        mentionButton->SetOnClick(this, [this, writerInfo] {
            if (onMention)
                onMention(writerInfo);
        });
    }
    // The item callback looks up bbsCommentInfo when it runs, not now, and does nothing if the row
    // has no comment by then.
    attachRow.Build(*comment, itemSetting, OnTapItemThumb,
                    {this, [this](const std::string&) {
                         if (bbsCommentInfo && bbsCommentInfo->CommentInfo())
                             attachRow.Expand(*bbsCommentInfo->CommentInfo(), itemSetting, OnTapItemThumb,
                                              attachRow.attachItem->Rectangle().Height());
                     }});
    SetShown(defaultTexture, true);
    SetShown(thumbnail1, true);
    SetShown(thumbnail2, !writer.pomlet().thumb_url().empty());
    ShowWriterLine(writer, comment->create_time(), true, TagMark::Always);
    SetShown(bbsGoodButton, true);
    bbsGoodButton->Setup(bbsCommentInfo, buttonAction);
    SetShown(isNew, bbsCommentInfo->IsNewBorder());
    SetShown(otherButton, true);
    SetShown(profileButton, true);
    otherButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Other); });
    profileButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Profile); });
    ShowTranslatableWords(comment->message(), bbsCommentInfo->ThreadId(), comment->comment_id(), onTranslation);
    return true;
}

void BbsChildLayoutItem::ShowMentionHeader(const ::bbs::BbsUserInfo& mentioned)
{
    // Switched on first and off again only for a blocked player, so that a recycled row does not
    // keep the off state.
    SetSwitchedOn(*mentionInfo, true);
    SetShown(mentionThumbnail, !mentioned.is_block_to());
    if (!mentioned.is_block_to()) {
        mentionThumbnail1->SetTextureAsync(mentioned.hom().thumb_url(), false, {}, false);
        mentionThumbnil2->SetTextureAsync(mentioned.pomlet().thumb_url(), false, {}, false);
        mentionNickname->SetText(BbsPlayerName(mentioned));
    } else {
        mentionNickname->SetText(Localize("ブロック済みの飼い主さん"));
        SetSwitchedOn(*mentionInfo, false);
    }
    const bool me = mentioned.mycode() == mycode;
    const std::vector<Color>& colors = me ? myMentionNameColorList : mentionNameColorList;
    // The first colour goes to the name and the at mark, the second to the background. With fewer
    // than two, all three keep the colours they had.
    if (colors.size() >= 2) {
        mentionNickname->SetColor(colors[0]);
        atmark->SetColor(colors[0]);
        mentionBg->SetColor(colors[1]);
    }
    // White is set explicitly for other players, or a recycled row would keep the tint of the
    // reader's own mention.
    thumbnailFlame->SetColor(me ? mentionThumnailFlameColor : Color::White());
    // A rank without a sprite hides the icon, which keeps a recycled row from showing the last
    // player's rank.
    if (const Ref<Sprite> rank = friendRankSpriteHolder->Get(mentioned.friend_point_rank())) {
        mentionFriendIcon->GetNode().SetActive(true);
        mentionFriendIcon->SetSprite(rank);
        mentionFriendIcon->GetNode().SetLocalScale({RankIconScale, RankIconScale, 1});
    } else {
        mentionFriendIcon->GetNode().SetActive(false);
    }
    mentionFavoriteCategoryIcon->GetNode().SetActive(true);
    mentionFavoriteCategoryIcon->SetIcon(mentioned.friend_tag_id());
    BbsCommentParts::ShowVerification(*mentionVerificationIcon, *verificationIconSpriteHolder, mentioned);
    // The handler carries its own copy of the code, so a tap opens the player drawn here.
    mentionInfo->SetOnClick(this, [this, code = mentioned.mycode()] {
        if (onOpenProfile)
            onOpenProfile(code);
    });
    SetShown(mentionInfo, true);
}

} // namespace Verant::Pomlet
