#pragma once

#include "app/board/lists/BbsBookmarkLayoutItem.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace bbs {
class BbsSummaryInfoReply;
class CommentListReply;
} // namespace bbs

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7ScrollRect;

/// The list of the commented or bookmarked comments, in the server's order.
class BbsBookmarkLayout final : public Trellis::LayoutGroupScrollRect {
public:
    struct Rows {
        BbsListButtonAction buttonAction;
        BbsTranslation onTranslation;
        Callback<void(const std::string&)> OnTapItemThumb;
        BbsItemSetting itemSetting;
        int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
        bool disableEmoji = false;
    };

    void Setup(const std::vector<Ref<BbsCommentListInfo>>& entries, Rows rows);
    /// Shows the rows again; every row counts as within view until the next frame, so that all of them are filled.
    Task<> UpdateSource(std::vector<Ref<BbsCommentListInfo>> entries);
    std::vector<Ref<BbsBookmarkLayoutItem>> ShownRows() const;

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<UiComponent> Create();

    Ref<BbsBookmarkLayoutItem> cellTemplate;
    std::vector<Ref<BbsCommentListInfo>> source;
    Rows rows;
};

/// What the lists are given: the actions of their rows and tabs, and the text settings.
struct BbsBookmarkSetup {
    BbsListButtonAction buttonAction;
    Callback<> onReloadReply;
    Callback<> onReloadBookmark;
    Callback<> onClose;
    BbsTranslation onTranslation;
    BbsReading reading;
    BbsDefine::BbsBookmarkLayerType tab = BbsDefine::BbsBookmarkLayerType::Reply;
};

/// One screen, two tabs: the comments that the player commented on, and those the player bookmarked, gathered from
/// every board, each with its thread, its new replies and its bookmark. A line under the tabs tells the list's limit,
/// or how many bookmarks are in use of how many.
class BbsBookmarkLayer final : public AbstractSubLayer {
public:
    void Setup(BbsBookmarkSetup setup);
    /// Replaces every row with the comments of a list.
    void UpdateLayoutData(const ::bbs::CommentListReply& reply);
    void UpdateBookmarkIcon(const BbsCommentListInfo& row);
    /// The row's replies were opened: its new ones are read.
    void ClearNewCount(const BbsCommentListInfo& row);
    /// A comment just replied to goes to the top.
    void MoveToFirst(const std::string& commentId);
    /// The counter line; hidden without a summary.
    void SetSummary(const ::bbs::BbsSummaryInfoReply* summary);
    void SetNodataText(const std::string& text);
    /// Loads the tab shown again.
    void Reload();
    BbsDefine::BbsBookmarkLayerType Tab() const { return bbsBookmarkLayerType; }
    const std::vector<Ref<BbsCommentListInfo>>& Rows() const { return bbsCommentListInfos; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<BbsCommentListInfo> FindRow(const std::string& commentId) const;
    void ReloadTab(BbsDefine::BbsBookmarkLayerType tab);
    void Refresh();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> fontSizeChangeButton;
    Ref<Q7ScrollRect> scroll;
    Ref<Node> nodata;
    Ref<Text> nodataText;
    Ref<BbsBookmarkLayout> listLayout;
    Ref<Node> header;
    Ref<PomletToggle> replyTab;
    Ref<PomletToggle> favoriteTab;
    Ref<Text> counterText;
    Ref<Node> bg;

    BbsBookmarkSetup settings;
    std::vector<Ref<BbsCommentListInfo>> bbsCommentListInfos;
    BbsDefine::BbsBookmarkLayerType bbsBookmarkLayerType = BbsDefine::BbsBookmarkLayerType::Reply;
};

} // namespace Verant::Pomlet
