#pragma once

#include "app/board/BbsCommentCell.h"

#include <string>

namespace Verant::Pomlet {

class BbsBookmarkButton;
class BbsChildButton;
class BbsGoodButton;
class Q7Button;

/// A comment shown whole in a box of its own above a list, which folds to its first line and, when it is taller than
/// the room the page has, is fixed to a height with its words scrolling inside: the pinned comment of a thread, and
/// the comment that a reply page answers. It tells its page whenever its height may have changed.
class BbsFoldingCommentCell : public BbsCommentCell {
public:
    /// Fixes the box to a height, its words scrolling inside.
    void FixedHeight(float height);
    /// Shows the translation, or with `isTranslation` false the words as written; `isResize` tells the page after.
    void SetTranslationText(bool isTranslation, bool isResize, const std::string& text);
    void UpdateLikeIcon(Ref<BbsCommentInfo> comment);
    void UpdateBookmarkIcon(Ref<BbsCommentInfo> comment);
    bool IsFixed() const { return isFixed; }
    /// The height of the box as it stands.
    float ContentHeight() const;
    const Ref<BbsCommentInfo>& Entry() const { return entry; }

    void Describe(Fields& fields) override;

protected:
    /// Takes the comment and what the cell's buttons report to, and gives its words their size and form.
    void Bind(Ref<BbsCommentInfo> comment, BbsButtonAction action, Callback<> resize, BbsItemSetting items,
              Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji);
    /// The translate button asks for the words as written; the answer shows only while the cell holds that comment.
    void SetupTranslation(BbsTranslation onTranslation);
    void ShowMessages(const std::string& text);
    Task<> ResizeNextFrame();

    Ref<Q7Button> otherButton;
    Ref<BbsBookmarkButton> bookmarkButton;
    Ref<BbsChildButton> bbsChildButton;
    Ref<BbsGoodButton> bbsGoodButton;
    Ref<Q7Button> hideButton;
    Ref<Node> contentRectTransform;
    Ref<Node> commentSpacer;
    Ref<Node> fixedScroll;
    Ref<Text> fixedScrollText;
    Ref<Text> plainFixedScrollText;

    bool isFixed = false;
    std::string originalMessage;
    /// The first line, as the folded box shows it.
    std::string shortMessage;
    bool isCheckTextTranslationResult = false;
    Ref<BbsCommentInfo> entry;
    BbsButtonAction buttonAction;
    Callback<> onResize;
    BbsItemSetting itemSetting;
    Callback<void(const std::string&)> OnTapItemThumb;
};

} // namespace Verant::Pomlet
