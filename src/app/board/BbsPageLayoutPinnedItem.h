#pragma once

#include "app/board/BbsCommentCell.h"
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Verant::Pomlet {

class BbsBookmarkButton;
class BbsChildButton;
class BbsGoodButton;
class FriendFavoriteCategoryIcon;
class Q7Button;
class TranslationButton;

/// The comment that the board's owner pinned, in its own area above the thread's list. It folds to one line and
/// unfolds again; when it is taller than the room the page has for it, the page fixes its height and its words scroll
/// in a box of that height. It tells the page whenever its height may have changed.
class BbsPageLayoutPinnedItem final : public BbsCommentCell {
public:
    /// Shows the comment unfolded.
    void Setup(Ref<BbsCommentInfo> comment, BbsButtonAction buttonAction, Callback<> onResize,
               BbsTranslation onTranslation, BbsItemSetting itemSetting,
               Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji);
    /// Flips the fold when `change` is set, then shows the fold as it stands.
    void HideContent(bool change);
    /// Fixes the box to a height, its words scrolling inside.
    void FixedHeight(float height);
    void SetTranslationText(bool isTranslation, bool isResize, std::string text);
    void UpdateLikeIcon(Ref<BbsCommentInfo> comment);
    void UpdateBookmarkIcon(Ref<BbsCommentInfo> comment);
    void UpdateChildNum(Ref<BbsCommentInfo> comment);
    bool IsHide() const { return isHide; }
    bool IsFixed() const { return isFixed; }
    /// The height of the box as it stands.
    float ContentHeight() const;
    const Ref<BbsCommentInfo>& Entry() const { return entry; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Task<> ResizeNextFrame();
    void ShowMessages(const std::string& text);
    void ExpandAttachItems();

    Ref<Q7Button> otherButton;
    Ref<BbsBookmarkButton> bookmarkButton;
    Ref<BbsChildButton> bbsChildButton;
    Ref<BbsGoodButton> bbsGoodButton;
    Ref<Q7Button> hideButton;
    Ref<Node> contentRectTransform;
    Ref<Node> nicknameParent;
    Ref<Node> timeParent;
    Ref<Node> commentSpacer;
    Ref<Node> fixedScroll;
    Ref<Text> fixedScrollText;
    Ref<Text> plainFixedScrollText;

    bool isHide = false;
    bool isFixed = false;
    Vec2 lastContentSize{};
    std::string originalMessage;
    std::string shortMessage;
    Callback<> onResize;
    bool isCheckTextTranslationResult = false;
    Ref<BbsCommentInfo> entry;
    BbsButtonAction buttonAction;
    BbsItemSetting itemSetting;
    Callback<void(const std::string&)> OnTapItemThumb;
};

} // namespace Verant::Pomlet
