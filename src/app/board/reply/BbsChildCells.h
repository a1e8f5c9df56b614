#pragma once

#include "app/board/BbsCommentCell.h"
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
class BbsChildHeaderItem final : public BbsCommentCell {
public:
    void Setup(Ref<BbsCommentInfo> comment, BbsButtonAction buttonAction, Callback<> onResize,
               BbsTranslation onTranslation, BbsItemSetting itemSetting,
               Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji);
    void ExpandContent();
    void ContractContent();
    void FixedHeight(float height);
    void SetTranslationText(bool isTranslation, bool isResize, std::string text);
    /// The comment as it was read again.
    void UpdateInfo(Ref<BbsCommentInfo> comment);
    void UpdateLikeIcon(Ref<BbsCommentInfo> comment);
    void UpdateBookmarkIcon(Ref<BbsCommentInfo> comment);
    bool IsExpand() const { return isExpand; }
    float ContentHeight() const;
    const Ref<BbsCommentInfo>& Entry() const { return currentData; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Task<> ResizeNextFrame();
    void ShowMessages(const std::string& text);
    void Report(BbsDefine::BbsPageButtonType type);
    void SetExpandedParts(bool shown);

    Ref<Q7Button> otherButton;
    Ref<Q7Button> profileButton;
    Ref<BbsBookmarkButton> bookmarkButton;
    Ref<BbsChildButton> bbsChildButton;
    Ref<BbsGoodButton> bbsGoodButton;
    Ref<Node> translationSpace;
    Ref<Q7Button> hideButton;
    Ref<Node> contentRectTransform;
    Ref<Node> header;
    Ref<Node> commentSpacer;
    Ref<Node> fixedScroll;
    Ref<Text> fixedScrollText;
    Ref<Text> plainFixedScrollText;

    bool isExpand = false;
    bool isFirstExpand = true;
    bool isFixed = false;
    std::string originalMessage;
    std::string shortMessage;
    Callback<> onResize;
    BbsButtonAction buttonAction;
    Ref<BbsCommentInfo> currentData;
    BbsItemSetting itemSetting;
    Callback<void(const std::string&)> OnTapItemThumb;
    bool isCheckTextTranslationResult = false;
};

/// One reply of a reply page: its writer, whom it names, its words and items, the like button and a button that
/// answers its writer; or the footer row with the reload button. Rows are recycled, so each update draws it afresh.
class BbsChildLayoutItem final : public BbsCommentCell, public Trellis::IListItem {
public:
    using GetElement = Callback<Ref<BbsCommentInfo>(int)>;

    void Initilize(GetElement getElement, BbsButtonAction buttonAction, BbsTranslation onTranslation,
                   Callback<void(const std::string&)> onOpenProfile, std::string mycode,
                   Callback<void(Ref<const ::bbs::BbsUserInfo>)> onMention, BbsItemSetting itemSetting,
                   Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji);
    bool UpdateData(int index) override;
    void SetTranslationText(bool isTranslation, const std::string& text);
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
    Ref<BbsCommentInfo> bbsCommentInfo;
    std::string defaultTranslationText;
};

} // namespace Verant::Pomlet
