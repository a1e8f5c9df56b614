/*
 * Shows a comment in a row that can be folded, unfolded or held at a fixed height with its words
 * in a scroll. Bind comes first: it stores the entry and callbacks, takes the whole and the
 * shortened words, and ends any fixed state. SetupTranslation then wires the translate button to
 * the stored words, and both directions go through SetTranslationText, which calls the owner's
 * resize callback a frame later. Words are written to the emoji form and the plain form alike, and
 * Bind decides which is seen.
 */
#include "app/board/BbsFoldingCommentCell.h"

#include "app/board/BbsButtons.h"
#include "app/board/BbsCommentInfo.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TranslationButton.h"
#include "bbs/bbs.pb.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using BbsCommentParts::SetShown;

void BbsFoldingCommentCell::Describe(Fields& fields)
{
    BbsCommentCell::Describe(fields);
    FIELDS(otherButton, bookmarkButton, bbsChildButton, bbsGoodButton, hideButton, contentRectTransform, commentSpacer,
           fixedScroll, fixedScrollText, plainFixedScrollText);
}

float BbsFoldingCommentCell::ContentHeight() const
{
    return RectTransform::Of(*contentRectTransform)->Height();
}

void BbsFoldingCommentCell::Bind(Ref<BbsCommentInfo> comment, BbsButtonAction action, Callback<> resize,
                                 BbsItemSetting items, Callback<void(const std::string&)> onTapItemThumb, int fontSize,
                                 bool disableEmoji)
{
    entry = std::move(comment);
    buttonAction = std::move(action);
    onResize = std::move(resize);
    itemSetting = std::move(items);
    OnTapItemThumb = std::move(onTapItemThumb);
    ApplyTextSettings(fontSize, disableEmoji);
    for (const Ref<Text>& text : {fixedScrollText, plainFixedScrollText})
        text->SetFontSize(static_cast<float>(fontSize));
    SetShown(fixedScrollText, !disableEmoji);
    SetShown(plainFixedScrollText, disableEmoji);
    // The entry must carry a comment: the footer row's is null and cannot be bound here.
    originalMessage = entry->CommentInfo()->message();
    shortMessage = BbsShortMessage(originalMessage);
    // A reused cell may still be fixed from its last comment. Without this reset ShowMessages
    // would be skipped and the row would stay empty.
    isFixed = false;
    SetShown(fixedScroll, false);
    isCheckTextTranslationResult = LocalizeManager::Instance().CheckTextTranslation(originalMessage);
}

void BbsFoldingCommentCell::SetupTranslation(BbsTranslation onTranslation)
{
    const BbsTranslation translate = std::move(onTranslation);
    translationButton->Setup({this,
                              [this, translate] {
                                  if (!translate || !entry)
                                      return;
                                  // Holds the entry that was asked about, so it outlives a new
                                  // Bind and can be compared when the answer arrives.
                                  const Ref<BbsCommentInfo> askedFor = entry;
                                  translate(originalMessage, askedFor->ThreadId(),
                                            askedFor->CommentInfo()->comment_id(),
                                            {this, [this, askedFor](const std::string& translated) {
                                                 // If the cell has been bound to another entry
                                                 // meanwhile, the answer belongs to a different
                                                 // comment and is dropped.
                                                 if (entry == askedFor)
                                                     SetTranslationText(true, true, translated);
                                             }});
                              }},
                             {this, [this] { SetTranslationText(false, true, originalMessage); }});
}

void BbsFoldingCommentCell::ShowMessages(const std::string& text)
{
    const std::string shown = BbsShownText(text);
    message->SetText(shown);
    plainMessage->SetText(shown);
}

void BbsFoldingCommentCell::SetTranslationText(bool isTranslation, bool isResize, const std::string& text)
{
    // While fixed, the words stand in the scroll only; writing them here as well would show them
    // twice.
    if (!isFixed)
        ShowMessages(text);
    translationButton->SetTranslationState(isTranslation);
    // Without a translation the scroll takes the whole original whatever text was passed, so a
    // caller that passes the short line shortens only the message.
    const std::string scrolled = BbsShownText(isTranslation ? text : originalMessage);
    fixedScrollText->SetText(scrolled);
    plainFixedScrollText->SetText(scrolled);
    if (isResize)
        ResizeNextFrame().Forget();
}

Task<> BbsFoldingCommentCell::ResizeNextFrame()
{
    // onResize is read after the wait, so if Bind runs in between, the newer callback is the one
    // called.
    co_await DelayFrames(1);
    if (onResize)
        onResize();
}

// Gives the content a set height and moves the whole words into the scroll, emptying both message
// forms. The state lasts until the next Bind.
void BbsFoldingCommentCell::FixedHeight(float height)
{
    isFixed = true;
    RectTransform::Of(*contentRectTransform)->SetHeight(height);
    SetShown(fixedScroll, true);
    const std::string shown = BbsShownText(originalMessage);
    fixedScrollText->SetText(shown);
    plainFixedScrollText->SetText(shown);
    message->SetText("");
    plainMessage->SetText("");
}

void BbsFoldingCommentCell::UpdateLikeIcon(Ref<BbsCommentInfo> comment)
{
    // Only the button gets the comment; the cell's own entry stays as Bind set it.
    bbsGoodButton->UpdateInfo(std::move(comment));
}

void BbsFoldingCommentCell::UpdateBookmarkIcon(Ref<BbsCommentInfo> comment)
{
    bookmarkButton->UpdateInfo(std::move(comment));
}

} // namespace Verant::Pomlet
