#pragma once

#include "app/board/BbsCommentCell.h"
#include "framework/list/IListItem.h"

#include <string>

namespace Verant::Pomlet {

class BbsCommentListInfo;
class BbsThreadListBookmarkButton;
class BbsThreadTypeSpriteHolder;
class FriendFavoriteCategoryIcon;
class Q7Button;
class TranslationButton;

/// What a row of the lists of commented and bookmarked comments hands its owner: the row and the control tapped.
using BbsListButtonAction = Callback<void(const Ref<BbsCommentListInfo>&, BbsDefine::BbsPageButtonType)>;

/// One row of the lists of commented and bookmarked comments: a comment seen from outside its thread, with the thread's
/// mark and title, the writer's line, the words and items, how many replies are new, and the buttons that open the
/// replies and set the bookmark. Rows are recycled: every update draws the whole row and replaces its listeners.
class BbsBookmarkLayoutItem final : public BbsCommentCell, public Trellis::IListItem {
public:
    using GetElement = Callback<Ref<BbsCommentListInfo>(int)>;

    void Initilize(GetElement getElement, BbsListButtonAction buttonAction, BbsTranslation onTranslation,
                   Callback<void(const std::string&)> onTapItemThumb, BbsItemSetting itemSetting, int fontSize,
                   bool disableEmoji);
    bool UpdateData(int index) override;
    void UpdateDataToMeasure(int index) override { UpdateData(index, false); }
    bool UpdateData(int index, bool downloadImage);
    const Ref<BbsCommentListInfo>& Entry() const { return currentData; }

    void Describe(Fields& fields) override;

private:
    void Report(BbsDefine::BbsPageButtonType type);
    void ExpandAttachItems();

    Ref<BbsThreadTypeSpriteHolder> bbsThreadTypeSpriteHolder;
    Ref<Q7Image> threadIcon;
    Ref<Text> threadName;
    Ref<Q7Button> profileButton;
    Ref<Q7Button> viewCommentButton;
    Ref<Node> newCountIcon;
    Ref<Text> newCountText;
    Ref<BbsThreadListBookmarkButton> bookmarkButton;

    GetElement getElement;
    BbsListButtonAction buttonAction;
    BbsTranslation onTranslation;
    Callback<void(const std::string&)> OnTapItemThumb;
    BbsItemSetting itemSetting;
    int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
    bool disableEmoji = false;
    Ref<BbsCommentListInfo> currentData;
};

} // namespace Verant::Pomlet
