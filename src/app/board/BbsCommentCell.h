#pragma once

#include "app/board/BbsCommentParts.h"
#include "engine/ui/UiComponent.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class TranslationButton;

/// The base of every comment row: the thread page's rows and pinned comment, the reply page's head and rows, and the
/// rows of the lists of commented and bookmarked comments. It holds what they all show of a comment, the writer's
/// line with its marks, the words in their two forms, the translate button and the attached items, bound from the
/// template by the same names in each.
class BbsCommentCell : public UiComponent {
public:
    /// The shared parts; a row adds its own after calling it.
    void Describe(Fields& fields) override;

protected:
    /// Which marks of the writer show beside the name.
    enum class TagMark {
        /// The favourite tag shows only beside a friend rank.
        WithRank,
        Always,
    };

    /// Gives the words of both forms the size, and shows the drawn one that renders emoji, or the plain label.
    void ApplyTextSettings(int fontSize, bool disableEmoji);
    /// The writer's pictures, name, time of writing and marks.
    void ShowWriterLine(const ::bbs::BbsUserInfo& writer, std::int64_t writtenAt, bool downloadImage, TagMark tag);
    /// Shows the words as written and wires the translate button, shown only for words in another language, to them:
    /// a tap asks `translate` for the words of comment `commentId` of thread `threadId`, and the answer takes their
    /// place unless the row has been given other words meanwhile; the second tap brings the words as written back.
    void ShowTranslatableWords(std::string written, const std::string& threadId, const std::string& commentId,
                               const BbsTranslation& translate);
    /// Drops the translation still asked for the words shown, as the row is given another entry.
    void DropPendingTranslation() { ++wordsGiven; }

    Ref<FriendRankSpriteHolder> friendRankSpriteHolder;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Text> nickname;
    Ref<Q7Image> friendIcon;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Q7Image> verificationIcon;
    Ref<Text> message;
    Ref<Text> plainMessage;
    Ref<Text> createTime;
    Ref<Node> translationButtonParent;
    Ref<TranslationButton> translationButton;
    BbsCommentParts::AttachRow attachRow;

private:
    void ShowWords(bool isTranslation, const std::string& translated);

    std::string writtenWords;
    /// Counts the words given to the row, so that a translation asked for earlier words is dropped.
    int wordsGiven = 0;
};

} // namespace Verant::Pomlet
