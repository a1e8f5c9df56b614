#pragma once

#include "app/board/BbsCommentCell.h"
#include "framework/list/IListItem.h"

#include <string>

namespace Verant::Pomlet {

class BbsBookmarkButton;
class BbsChildButton;
class BbsGoodButton;
class FriendFavoriteCategoryIcon;
class Q7Button;
class TranslationButton;

/// One row of a thread page's list: a comment with its writer, time, words, up to five attached items and its like,
/// reply, bookmark, menu and profile buttons; a deleted comment, which says only that it was; or the list's footer,
/// with the reload button. Rows are recycled, so every update draws the whole row afresh and replaces its listeners,
/// and each button reports the entry shown when it is tapped.
class BbsPageLayoutItem final : public BbsCommentCell, public Trellis::IListItem {
public:
    using GetElement = Callback<Ref<BbsCommentInfo>(int)>;

    void Initilize(GetElement getElement, BbsButtonAction buttonAction, BbsTranslation onTranslation,
                   BbsItemSetting itemSetting, Callback<void(const std::string&)> onTapItemThumb, int fontSize,
                   bool disableEmoji);
    bool UpdateData(int index) override;
    void UpdateDataToMeasure(int index) override { UpdateData(index, false); }
    /// Without `downloadImage` the pictures are not loaded, as when the row is only measured.
    bool UpdateData(int index, bool downloadImage);
    /// The entry shown now.
    const Ref<BbsCommentInfo>& Entry() const { return bbsCommentInfo; }

    void Describe(Fields& fields) override;

private:
    void ShowFooter();
    void ShowDeleted();
    void ShowComment(const ::bbs::CommentInfo& comment, bool downloadImage);
    void Report(BbsDefine::BbsPageButtonType type);
    void ExpandAttachItems();

    Ref<Node> commentInfo;
    Ref<Q7Button> otherButton;
    Ref<Q7Button> profileButton;
    Ref<BbsBookmarkButton> bookmarkButton;
    Ref<BbsChildButton> bbsChildButton;
    Ref<BbsGoodButton> bbsGoodButton;
    Ref<Node> isNew;
    Ref<Node> lineDot;
    Ref<Node> footerInfo;
    Ref<Q7Button> moreButton;
    /// The placeholder pictures of a deleted comment.
    Ref<Node> defaultTexture;

    GetElement getElement;
    BbsButtonAction buttonAction;
    BbsTranslation onTranslation;
    BbsItemSetting itemSetting;
    Callback<void(const std::string&)> OnTapItemThumb;
    int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
    bool disableEmoji = false;
    Ref<BbsCommentInfo> bbsCommentInfo;
};

} // namespace Verant::Pomlet
