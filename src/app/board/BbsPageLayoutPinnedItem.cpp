/*
 * Shows a single comment that folds to a fixed height with shortened words and opens again. Setup
 * binds the entry, draws it and starts it open. From then on HideContent brings every part in line
 * with `isHide`: with true it flips the state first, as the fold button does, and with false it
 * reapplies the state after the content has changed. Folding runs as a tween on the height of
 * `contentRectTransform`, and `onResize` is called when that tween ends.
 */
#include "app/board/BbsPageLayoutPinnedItem.h"

#include "app/board/AttachItem.h"
#include "app/board/BbsButtons.h"
#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsCommentParts.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "bbs/bbs.pb.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using BbsCommentParts::SetShown;

REGISTER_COMPONENT(BbsPageLayoutPinnedItem);

namespace {

// The height of the folded box. A box 400 high shrinks from 400 to 215 over FoldSeconds, while one
// of 180 would grow to 215.
constexpr float FoldedHeight = 215;
constexpr float FoldSeconds = 0.2f;

} // namespace

void BbsPageLayoutPinnedItem::Describe(Fields& fields)
{
    BbsFoldingCommentCell::Describe(fields);
    FIELDS(nicknameParent, timeParent);
}

void BbsPageLayoutPinnedItem::OnCreate()
{
    // Registered once for the life of the cell, since Setup may run again for another comment. Two
    // such listeners would flip the fold twice and cancel each tap.
    hideButton->OnClick(this, [this] { HideContent(true); });
}

void BbsPageLayoutPinnedItem::Setup(Ref<BbsCommentInfo> comment, BbsButtonAction action, Callback<> resize,
                                    BbsTranslation onTranslation, BbsItemSetting items,
                                    Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji)
{
    // The arguments are moved away here, so the code below has to use the members instead of the
    // parameters.
    Bind(std::move(comment), std::move(action), std::move(resize), std::move(items), std::move(onTapItemThumb),
         fontSize, disableEmoji);
    // The entry must carry a comment: unlike a list row, this cell has no look for an entry
    // without one.
    const ::bbs::CommentInfo& info = *entry->CommentInfo();
    attachRow.Build(info, itemSetting, OnTapItemThumb, {this, [this](const std::string&) { ExpandAttachItems(); }});
    ShowWriterLine(info.user_info(), info.create_time(), true, TagMark::Always);
    SetShown(thumbnail2, !info.user_info().pomlet().thumb_url().empty());
    ShowMessages(originalMessage);
    isHide = false;
    // Drops the height that an earlier fold left, so that the box follows its content again.
    RectTransform::Of(*contentRectTransform)->SetHeight(std::nullopt);

    bbsChildButton->Setup(entry, buttonAction);
    bbsGoodButton->Setup(entry, buttonAction);
    bookmarkButton->Setup(entry, buttonAction);

    // Mirrored vertically means open, upright means folded. HideContent keeps to the same rule.
    hideButton->GetNode().SetLocalScale({1, -1, 1});
    // Apart from `otherButton`, which stays visible when folded, these are parts that HideContent
    // hides. They are shown again here in case the previous comment was left folded.
    for (const Ref<Node>& shown :
         {Ref<Node>(createTime->GetNode()), Ref<Node>(bbsChildButton->GetNode()), Ref<Node>(bbsGoodButton->GetNode()),
          Ref<Node>(bookmarkButton->GetNode()), nicknameParent, timeParent, Ref<Node>(otherButton->GetNode())})
        SetShown(shown, true);
    otherButton->SetOnClick(this, [this] {
        if (buttonAction && entry)
            buttonAction(entry, BbsDefine::BbsPageButtonType::Other);
    });
    SetShown(translationButtonParent, isCheckTextTranslationResult);
    SetShown(commentSpacer, true);
    SetupTranslation(std::move(onTranslation));
    SetTranslationText(false, true, originalMessage);
}

void BbsPageLayoutPinnedItem::HideContent(bool change)
{
    if (change)
        isHide = !isHide;
    const Ref<RectTransform> box = RectTransform::Of(*contentRectTransform);
    if (isHide) {
        // Stops a tween still running from an earlier tap, so that two do not set the height at
        // once. The new one starts from the present height, so the box does not jump.
        Tweens::Kill(box->GetNode());
        Tweens::Value(box->GetNode(), box->Height(), FoldedHeight, FoldSeconds, [box](float height) {
            box->SetHeight(height);
        }).OnComplete(this, [this] {
            if (onResize)
                onResize();
        });
        SetTranslationText(false, false, originalMessage);
        SetShown(translationButtonParent, false);
        const std::string shown = BbsShownText(shortMessage);
        message->SetText(shown);
        plainMessage->SetText(shown);
    } else {
        // A fold still under way would go on setting the height after it is cleared below.
        Tweens::Kill(box->GetNode());
        if (!isFixed)
            box->SetHeight(std::nullopt);
        SetTranslationText(false, true, originalMessage);
        SetShown(translationButtonParent, isCheckTextTranslationResult);
        // While fixed, the words are not drawn in the box itself: both texts are emptied and
        // `fixedScroll`, switched on below, is shown instead.
        if (isFixed) {
            message->SetText("");
            plainMessage->SetText("");
        } else {
            ShowMessages(originalMessage);
        }
    }
    hideButton->GetNode().SetLocalScale(isHide ? Vec3{1, 1, 1} : Vec3{1, -1, 1});
    const bool open = !isHide;
    for (const Ref<Node>& part :
         {Ref<Node>(createTime->GetNode()), Ref<Node>(bbsChildButton->GetNode()), Ref<Node>(bbsGoodButton->GetNode()),
          Ref<Node>(bookmarkButton->GetNode()), nicknameParent, timeParent, commentSpacer})
        SetShown(part, open);
    SetShown(fixedScroll, open && isFixed);
    SetShown(attachRow.attachItemArea, open && entry && entry->CommentInfo()->item_list_size() > 0);
}

void BbsPageLayoutPinnedItem::UpdateChildNum(Ref<BbsCommentInfo> comment)
{
    // Touches the reply button alone, so the fold and the words stay as they are.
    bbsChildButton->UpdateInfo(std::move(comment));
}

void BbsPageLayoutPinnedItem::ExpandAttachItems()
{
    if (!entry || !entry->CommentInfo())
        return;
    attachRow.Expand(*entry->CommentInfo(), itemSetting, OnTapItemThumb, attachRow.attachItem->Rectangle().Height());
    // Reapplies the state without flipping it. In an open box that is not fixed this clears the
    // height, leaving room for the expanded items.
    HideContent(false);
}

} // namespace Verant::Pomlet
