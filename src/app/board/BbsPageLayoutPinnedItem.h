#pragma once

#include "app/board/BbsFoldingCommentCell.h"

#include <string>

namespace Verant::Pomlet {

/// The comment that the board's owner pinned, in its own area above the thread's list, folding to one line and back.
class BbsPageLayoutPinnedItem final : public BbsFoldingCommentCell {
public:
    /// Shows the comment unfolded.
    void Setup(Ref<BbsCommentInfo> comment, BbsButtonAction buttonAction, Callback<> onResize,
               BbsTranslation onTranslation, BbsItemSetting itemSetting,
               Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji);
    /// Flips the fold when `change` is set, then shows the fold as it stands.
    void HideContent(bool change);
    void UpdateChildNum(Ref<BbsCommentInfo> comment);
    bool IsHide() const { return isHide; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void ExpandAttachItems();

    Ref<Node> nicknameParent;
    Ref<Node> timeParent;
    bool isHide = false;
};

} // namespace Verant::Pomlet
