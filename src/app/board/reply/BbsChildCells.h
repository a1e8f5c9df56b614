#pragma once

#include "app/board/BbsCommentCell.h"
#include "app/board/BbsFoldingCommentCell.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"

#include <string>
#include <vector>

namespace Engine {
class Graphic;
}

namespace Verant::Pomlet {

class BbsBookmarkButton;
class BbsChildButton;
class BbsGoodButton;
class FriendFavoriteCategoryIcon;
class Q7Button;
class TranslationButton;

/// The comment that a reply page answers, at its top: it opens folded to its first line and unfolds to the whole
/// comment with its writer, items and buttons, which it fills the first time it unfolds.
class BbsChildHeaderItem final : public BbsFoldingCommentCell {
public:
    void Setup(Ref<BbsCommentInfo> comment, BbsButtonAction buttonAction, Callback<> onResize,
               BbsTranslation onTranslation, BbsItemSetting itemSetting,
               Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji);
    void ExpandContent();
    void ContractContent();
    /// The comment as it was read again.
    void UpdateInfo(Ref<BbsCommentInfo> comment);
    bool IsExpand() const { return isExpand; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Report(BbsDefine::BbsPageButtonType type);
    void SetExpandedParts(bool shown);

    Ref<Q7Button> profileButton;
    Ref<Node> translationSpace;
    Ref<Node> header;

    bool isExpand = false;
    bool isFirstExpand = true;
};

/// One reply of a reply page: its writer, whom it names, its words and items, the like button and a button that
/// answers its writer; or the footer row with the reload button. Rows are recycled, so each update draws it afresh.
class BbsChildLayoutItem final : public BbsCommentCell, public Trellis::IListItem {
public:
    using GetElement = Callback<Ref<BbsCommentInfo>(int)>;

    void Initilize(GetElement getElement, BbsButtonAction buttonAction, BbsTranslation onTranslation,
                   Callback<void(const std::string&)> onOpenProfile, std::string mycode,
                   Callback<void(Ref<const ::bbs::BbsUserInfo>)> onMention, BbsItemSetting itemSetting,
                   Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji,
                   Callback<bool()> takesReplies);
    bool UpdateData(int index) override;
    const Ref<BbsCommentInfo>& Entry() const { return bbsCommentInfo; }

    void Describe(Fields& fields) override;

private:
    void ShowMentionHeader(const ::bbs::BbsUserInfo& mentioned);
    void Report(BbsDefine::BbsPageButtonType type);

    Ref<Node> commentInfo;
    Ref<Node> defaultTexture;
    Ref<Q7Button> otherButton;
    Ref<Q7Button> profileButton;
    Ref<BbsGoodButton> bbsGoodButton;
    Ref<Node> isNew;
    Ref<Node> footerInfo;
    Ref<Q7Button> moreButton;
    Ref<Node> treeLine;
    Ref<Node> treeLineEnd;
    Ref<Q7Button> mentionInfo;
    Ref<Node> mentionThumbnail;
    Ref<Q7RawImage> mentionThumbnail1;
    Ref<Q7RawImage> mentionThumbnil2;
    Ref<Text> mentionNickname;
    Ref<Q7Image> mentionFriendIcon;
    Ref<FriendFavoriteCategoryIcon> mentionFavoriteCategoryIcon;
    Ref<Q7Image> mentionVerificationIcon;
    Ref<Graphic> atmark;
    Ref<Graphic> mentionBg;
    Ref<Graphic> thumbnailFlame;
    Color mentionThumnailFlameColor = Color::White();
    std::vector<Color> mentionNameColorList;
    std::vector<Color> myMentionNameColorList;
    Ref<Q7Button> mentionButton;

    GetElement getElement;
    BbsButtonAction buttonAction;
    BbsTranslation onTranslation;
    Callback<void(const std::string&)> onOpenProfile;
    std::string mycode;
    Callback<void(Ref<const ::bbs::BbsUserInfo>)> onMention;
    BbsItemSetting itemSetting;
    Callback<void(const std::string&)> OnTapItemThumb;
    int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
    bool disableEmoji = false;
    Callback<bool()> takesReplies;
    Ref<BbsCommentInfo> bbsCommentInfo;
};

} // namespace Verant::Pomlet
