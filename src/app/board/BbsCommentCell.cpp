/*
 * Fills the parts of a comment cell that concern its writer and its words. ShowTranslatableWords
 * keeps the original words and sets up the translation button, whose two callbacks both end in
 * ShowWords, the one place that writes the text. The words go into two text fields, of which
 * ApplyTextSettings shows one.
 */
#include "app/board/BbsCommentCell.h"

#include "app/board/AttachItem.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "bbs/bbs.pb.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

void BbsCommentCell::Describe(Fields& fields)
{
    FIELDS(friendRankSpriteHolder, thumbnail1, thumbnail2, nickname, friendIcon, favoriteCategoryIcon, message,
           plainMessage, createTime, translationButtonParent, translationButton);
    // The pinned comment shows no verification mark.
    OPTIONAL_FIELDS(verificationIconSpriteHolder, verificationIcon);
    // These members sit inside attachRow, so their names are spelled out by hand, in the same
    // order as the references after them.
    fields.Add(Fields::Need::Required, "attachItem, attachItemContent, attachItemArea", attachRow.attachItem,
               attachRow.attachItemContent, attachRow.attachItemArea);
}

// Both fields get the size, but just one shows: `plainMessage` when emoji are disabled, `message`
// otherwise.
void BbsCommentCell::ApplyTextSettings(int fontSize, bool disableEmoji)
{
    message->SetFontSize(static_cast<float>(fontSize));
    plainMessage->SetFontSize(static_cast<float>(fontSize));
    BbsCommentParts::SetShown(message, !disableEmoji);
    BbsCommentParts::SetShown(plainMessage, disableEmoji);
}

void BbsCommentCell::ShowWriterLine(const ::bbs::BbsUserInfo& writer, std::int64_t writtenAt, bool downloadImage,
                                    TagMark tag)
{
    BbsCommentParts::ShowWriter(writer, writtenAt, thumbnail1.Get(), thumbnail2.Get(), *nickname, createTime.Get(),
                                downloadImage);
    // Called before the tag is decided, so that the rank is updated even when the tag shows
    // anyway.
    const bool ranked = BbsCommentParts::ShowFriendRank(*friendIcon, *friendRankSpriteHolder, writer);
    const bool tagged = tag == TagMark::Always || ranked;
    favoriteCategoryIcon->GetNode().SetActive(tagged);
    if (tagged)
        favoriteCategoryIcon->SetIcon(writer.friend_tag_id());
    if (verificationIcon && verificationIconSpriteHolder)
        BbsCommentParts::ShowVerification(*verificationIcon, *verificationIconSpriteHolder, writer);
}

void BbsCommentCell::ShowTranslatableWords(std::string written, const std::string& threadId,
                                           const std::string& commentId, const BbsTranslation& translate)
{
    writtenWords = std::move(written);
    // Numbers each set of words so that a late translation can be told apart. If a translation is
    // asked for under number 1 and the cell is given other words, the counter stands at 2 when the
    // answer comes, and the answer is dropped.
    const int given = ++wordsGiven;
    BbsCommentParts::SetShown(translationButtonParent, LocalizeManager::Instance().CheckTextTranslation(writtenWords));
    translationButton->Setup({this,
                              [this, given, threadId, commentId, translate] {
                                  if (!translate)
                                      return;
                                  // The original goes out as written; BbsShownText is applied just
                                  // for display, in ShowWords.
                                  translate(writtenWords, threadId, commentId,
                                            {this, [this, given](const std::string& translated) {
                                                 if (wordsGiven == given)
                                                     ShowWords(true, translated);
                                             }});
                              }},
                             {this, [this] { ShowWords(false, ""); }});
    // New words start untranslated, which also resets the button if the cell last showed a
    // translation.
    ShowWords(false, "");
}

// `translated` is ignored unless isTranslation is set. Both fields get the text, so
// ApplyTextSettings can switch between them without writing it again.
void BbsCommentCell::ShowWords(bool isTranslation, const std::string& translated)
{
    const std::string shown = BbsShownText(isTranslation ? translated : writtenWords);
    message->SetText(shown);
    plainMessage->SetText(shown);
    translationButton->SetTranslationState(isTranslation);
}

} // namespace Verant::Pomlet
