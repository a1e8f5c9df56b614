#include "app/board/BbsPageLayoutPinnedItem.h"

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
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using BbsCommentParts::SetShown;

REGISTER_COMPONENT(BbsPageLayoutPinnedItem);

namespace {

constexpr float FoldedHeight = 215;
constexpr float FoldSeconds = 0.2f;

} // namespace

void BbsPageLayoutPinnedItem::Describe(Fields& fields)
{
    BbsCommentCell::Describe(fields);
    FIELDS(otherButton, bookmarkButton, bbsChildButton, bbsGoodButton, hideButton, contentRectTransform, nicknameParent,
           timeParent, commentSpacer, fixedScroll, fixedScrollText, plainFixedScrollText);
}

void BbsPageLayoutPinnedItem::OnCreate()
{
    hideButton->OnClick(this, [this] { HideContent(true); });
}

float BbsPageLayoutPinnedItem::ContentHeight() const
{
    return RectTransform::Of(*contentRectTransform)->Height();
}

void BbsPageLayoutPinnedItem::Setup(Ref<BbsCommentInfo> comment, BbsButtonAction action, Callback<> resize,
                                    BbsTranslation onTranslation, BbsItemSetting items,
                                    Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji)
{
    entry = std::move(comment);
    buttonAction = std::move(action);
    itemSetting = std::move(items);
    OnTapItemThumb = std::move(onTapItemThumb);
    const ::bbs::CommentInfo& info = *entry->CommentInfo();
    for (const Ref<Text>& text : {message, plainMessage, fixedScrollText, plainFixedScrollText})
        text->SetFontSize(static_cast<float>(fontSize));
    SetShown(message, !disableEmoji);
    SetShown(fixedScrollText, !disableEmoji);
    SetShown(plainMessage, disableEmoji);
    SetShown(plainFixedScrollText, disableEmoji);

    attachRow.Build(info, itemSetting, OnTapItemThumb, {this, [this](const std::string&) { ExpandAttachItems(); }});
    ShowWriterLine(info.user_info(), info.create_time(), true, TagMark::Always);
    SetShown(thumbnail2, !info.user_info().pomlet().thumb_url().empty());
    originalMessage = info.message();
    ShowMessages(originalMessage);
    shortMessage = BbsShortMessage(originalMessage);
    isHide = false;
    isFixed = false;
    SetShown(fixedScroll, false);
    RectTransform::Of(*contentRectTransform)->SetHeight(std::nullopt);

    bbsChildButton->Setup(entry, buttonAction);
    bbsGoodButton->Setup(entry, buttonAction);
    bookmarkButton->Setup(entry, buttonAction);
    onResize = std::move(resize);

    hideButton->GetNode().SetLocalScale({1, -1, 1});
    for (const Ref<Node>& shown :
         {Ref<Node>(createTime->GetNode()), Ref<Node>(bbsChildButton->GetNode()), Ref<Node>(bbsGoodButton->GetNode()),
          Ref<Node>(bookmarkButton->GetNode()), nicknameParent, timeParent, Ref<Node>(otherButton->GetNode())})
        SetShown(shown, true);
    otherButton->SetOnClick(this, [this] {
        if (buttonAction && entry)
            buttonAction(entry, BbsDefine::BbsPageButtonType::Other);
    });
    isCheckTextTranslationResult = LocalizeManager::Instance().CheckTextTranslation(originalMessage);
    SetShown(translationButtonParent, isCheckTextTranslationResult);
    SetShown(commentSpacer, true);
    const BbsTranslation translate = std::move(onTranslation);
    translationButton->Setup({this,
                              [this, translate] {
                                  if (!translate || !entry)
                                      return;
                                  const Ref<BbsCommentInfo> askedFor = entry;
                                  translate(originalMessage, askedFor->ThreadId(),
                                            askedFor->CommentInfo()->comment_id(),
                                            {this, [this, askedFor](const std::string& translated) {
                                                 if (entry == askedFor)
                                                     SetTranslationText(true, true, translated);
                                             }});
                              }},
                             {this, [this] { SetTranslationText(false, true, originalMessage); }});
    SetTranslationText(false, true, originalMessage);
}

void BbsPageLayoutPinnedItem::ShowMessages(const std::string& text)
{
    const std::string shown = BbsShownText(ToRichTextSizeAdjustment(text));
    message->SetText(shown);
    plainMessage->SetText(shown);
}

void BbsPageLayoutPinnedItem::SetTranslationText(bool isTranslation, bool isResize, std::string text)
{
    if (!isFixed)
        ShowMessages(text);
    translationButton->SetTranslationState(isTranslation);
    const std::string scrolled = BbsShownText(isTranslation ? ToRichTextSizeAdjustment(text) : originalMessage);
    fixedScrollText->SetText(scrolled);
    plainFixedScrollText->SetText(scrolled);
    if (isResize)
        ResizeNextFrame().Forget();
}

Task<> BbsPageLayoutPinnedItem::ResizeNextFrame()
{
    co_await DelayFrames(1);
    if (onResize)
        onResize();
}

void BbsPageLayoutPinnedItem::HideContent(bool change)
{
    if (change)
        isHide = !isHide;
    const Ref<RectTransform> box = RectTransform::Of(*contentRectTransform);
    lastContentSize = box->Size();
    if (isHide) {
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
        Tweens::Kill(box->GetNode());
        if (!isFixed)
            box->SetHeight(std::nullopt);
        SetTranslationText(false, true, originalMessage);
        SetShown(translationButtonParent, isCheckTextTranslationResult);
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

void BbsPageLayoutPinnedItem::FixedHeight(float height)
{
    isFixed = true;
    const Ref<RectTransform> box = RectTransform::Of(*contentRectTransform);
    box->SetHeight(height);
    lastContentSize = {box->Width(), height};
    SetShown(fixedScroll, true);
    const std::string shown = BbsShownText(originalMessage);
    fixedScrollText->SetText(shown);
    plainFixedScrollText->SetText(shown);
    message->SetText("");
    plainMessage->SetText("");
}

void BbsPageLayoutPinnedItem::UpdateLikeIcon(Ref<BbsCommentInfo> comment)
{
    bbsGoodButton->UpdateInfo(std::move(comment));
}

void BbsPageLayoutPinnedItem::UpdateBookmarkIcon(Ref<BbsCommentInfo> comment)
{
    bookmarkButton->UpdateInfo(std::move(comment));
}

void BbsPageLayoutPinnedItem::UpdateChildNum(Ref<BbsCommentInfo> comment)
{
    bbsChildButton->UpdateInfo(std::move(comment));
}

void BbsPageLayoutPinnedItem::ExpandAttachItems()
{
    if (!entry || !entry->CommentInfo())
        return;
    attachRow.Expand(*entry->CommentInfo(), itemSetting, OnTapItemThumb, attachRow.attachItem->Rectangle().Height());
    HideContent(false);
}

} // namespace Verant::Pomlet
