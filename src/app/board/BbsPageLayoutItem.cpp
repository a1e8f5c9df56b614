/*
 * Draws one list row for a display index. UpdateData asks the lookup given to Initilize for the
 * entry, clears what the last entry left behind, then hands over to ShowFooter, ShowDeleted or
 * ShowComment. These three share the same nodes, so a part that one of them hides has to be shown
 * again by the others that need it. Taps go through Report to the page's button action, except
 * that expanding the attached items is handled within the row.
 */
#include "app/board/BbsPageLayoutItem.h"

#include "app/board/AttachItem.h"
#include "app/board/BbsButtons.h"
#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsCommentParts.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "bbs/bbs.pb.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using BbsCommentParts::SetShown;

REGISTER_COMPONENT(BbsPageLayoutItem);

void BbsPageLayoutItem::Describe(Fields& fields)
{
    BbsCommentCell::Describe(fields);
    FIELDS(commentInfo, otherButton, profileButton, bookmarkButton, bbsChildButton, bbsGoodButton, isNew, lineDot,
           footerInfo, moreButton, defaultTexture);
}

// Only stores the settings and must run before the first UpdateData: without a lookup, every index
// would be drawn as the footer.
void BbsPageLayoutItem::Initilize(GetElement element, BbsButtonAction action, BbsTranslation translation,
                                  BbsItemSetting items, Callback<void(const std::string&)> onTapItemThumb, int size,
                                  bool noEmoji)
{
    getElement = std::move(element);
    buttonAction = std::move(action);
    onTranslation = std::move(translation);
    itemSetting = std::move(items);
    OnTapItemThumb = std::move(onTapItemThumb);
    fontSize = size;
    disableEmoji = noEmoji;
}

bool BbsPageLayoutItem::UpdateData(int index)
{
    return UpdateData(index, true);
}

bool BbsPageLayoutItem::UpdateData(int index, bool downloadImage)
{
    bbsCommentInfo = getElement ? getElement(index) : nullptr;
    // The row may still be waiting for a translation of the comment it showed before, which must
    // not end up under the new one.
    DropPendingTranslation();
    ApplyTextSettings(fontSize, disableEmoji);
    // Done for every kind of row, since the footer and a deleted comment build no attachments that
    // would replace the old ones.
    attachRow.Clear();
    const ::bbs::CommentInfo* comment = bbsCommentInfo ? bbsCommentInfo->CommentInfo() : nullptr;
    // Named after what it shows, so that a row can be found however the list has recycled it.
    GetNode().SetName(comment ? comment->comment_id() : std::string("footerRow"));
    // A missing entry and an entry without a comment both lead to the footer. Deletion is tested
    // before ShowComment, so the writer and words of a deleted comment are not drawn even if the
    // data still holds them.
    if (!comment)
        ShowFooter();
    else if (comment->is_delete())
        ShowDeleted();
    else
        ShowComment(*comment, downloadImage);
    return true;
}

void BbsPageLayoutItem::Report(BbsDefine::BbsPageButtonType type)
{
    // The footer's entry is reported like any other, with no comment in it. A row that got no
    // entry at all reports nothing, so its reload button has no effect.
    if (buttonAction && bbsCommentInfo)
        buttonAction(bbsCommentInfo, type);
}

void BbsPageLayoutItem::ShowFooter()
{
    SetShown(commentInfo, false);
    SetShown(footerInfo, true);
    // Despite its name, the button asks for a reload.
    moreButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Reload); });
}

void BbsPageLayoutItem::ShowDeleted()
{
    SetShown(commentInfo, true);
    SetShown(footerInfo, false);
    SetShown(thumbnail1, false);
    SetShown(thumbnail2, false);
    SetShown(defaultTexture, true);
    nickname->SetText("");
    createTime->SetText("");
    const std::string deleted = Localize("このコメントは削除されました");
    message->SetText(deleted);
    // Both text fields get the notice, so that neither keeps the words of the comment shown
    // before.
    plainMessage->SetText(deleted);
    SetShown(isNew, false);
    SetShown(lineDot, true);
    SetShown(friendIcon, false);
    SetShown(favoriteCategoryIcon, false);
    SetShown(verificationIcon, false);
    // `commentInfo` stays shown for the notice, so the parts of a normal comment are hidden one by
    // one. ShowComment turns the five buttons on again; a button added to the row needs a place in
    // both methods.
    for (const Ref<Node>& hidden :
         {Ref<Node>(otherButton->GetNode()), Ref<Node>(profileButton->GetNode()), Ref<Node>(bbsChildButton->GetNode()),
          Ref<Node>(bbsGoodButton->GetNode()), Ref<Node>(bookmarkButton->GetNode()), translationButtonParent,
          attachRow.attachItemArea})
        SetShown(hidden, false);
}

void BbsPageLayoutItem::ShowComment(const ::bbs::CommentInfo& comment, bool downloadImage)
{
    SetShown(commentInfo, true);
    SetShown(footerInfo, false);
    attachRow.Build(comment, itemSetting, OnTapItemThumb, {this, [this](const std::string&) { ExpandAttachItems(); }});
    SetShown(defaultTexture, true);
    SetShown(thumbnail1, true);
    // The second picture depends on the writer having an address for it. `defaultTexture` is shown
    // for every comment, so a row drawn without loading pictures still has its placeholders.
    SetShown(thumbnail2, !comment.user_info().pomlet().thumb_url().empty());
    ShowWriterLine(comment.user_info(), comment.create_time(), downloadImage, TagMark::WithRank);
    SetShown(bbsChildButton, true);
    bbsChildButton->Setup(bbsCommentInfo, buttonAction);
    SetShown(bbsGoodButton, true);
    bbsGoodButton->Setup(bbsCommentInfo, buttonAction);
    SetShown(bookmarkButton, true);
    bookmarkButton->Setup(bbsCommentInfo, buttonAction);
    // Exactly one of the two marks is shown: the new border or the dotted line.
    SetShown(isNew, bbsCommentInfo->IsNewBorder());
    SetShown(lineDot, !bbsCommentInfo->IsNewBorder());
    SetShown(otherButton, true);
    SetShown(profileButton, true);
    otherButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Other); });
    profileButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Profile); });
    ShowTranslatableWords(comment.message(), bbsCommentInfo->ThreadId(), comment.comment_id(), onTranslation);
}

void BbsPageLayoutItem::ExpandAttachItems()
{
    // Reads the entry again at the time of the tap, as the row may hold another one by then, or
    // the footer, which has nothing to expand.
    const ::bbs::CommentInfo* comment = bbsCommentInfo ? bbsCommentInfo->CommentInfo() : nullptr;
    if (!comment)
        return;
    const float itemHeight = attachRow.attachItem->Rectangle().Height();
    attachRow.Expand(*comment, itemSetting, OnTapItemThumb, itemHeight);
}

} // namespace Verant::Pomlet
