#pragma once

#include "app/board/BbsCommentParts.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <optional>
#include <vector>

namespace Verant::Pomlet {

class BbsLayoutGroupList;
class BbsPageLayoutItem;

/// The thread page's list of comments, newest at the bottom above the footer row. Display index 0 is the footer, 1 the
/// newest comment loaded, and so on upward. It stays scrollable even while its rows fit the window.
class BbsPageLayout final : public Trellis::LayoutGroupScrollRect {
public:
    /// The lowest row shown: its entry, display index and how far its bottom edge stands above the window's bottom.
    struct ShownRow {
        Ref<BbsCommentInfo> entry;
        int index = -1;
        float offset = 0.01f;
    };

    void Setup(const std::vector<Ref<BbsCommentInfo>>& entries, BbsButtonAction buttonAction,
               BbsTranslation onTranslation, BbsItemSetting itemSetting,
               Callback<void(const std::string&)> onTapItemThumb, int fontSize, bool disableEmoji);
    /// Shows the entries, in list order (oldest first), again. `inserted` are the display indices of the entries that
    /// are new, in the new order: the rows around them keep their measures.
    void UpdateSource(const std::vector<Ref<BbsCommentInfo>>& entries, std::vector<int> inserted = {});
    ShownRow GetMinIndexActiveItemData() const;
    /// Scrolls so that the comment's row stands with its bottom edge `offset` above the window's bottom, once every
    /// row is measured: those of comments seen on a thread page before take the sizes kept then.
    bool ScrollToComment(const std::string& commentId, float offset);
    /// Keeps the rows' sizes by comment for the rest of the run, for the reading position of a thread opened again.
    void SaveCommentItemPositionCache() const;
    /// The rows that exist, for tests and for refreshing a button in place.
    std::vector<Ref<BbsPageLayoutItem>> ShownRows() const;
    int DisplayIndexOf(const BbsCommentInfo& entry) const;
    const std::vector<Ref<BbsCommentInfo>>& Source() const { return source; }

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<UiComponent> Create();
    /// The size kept for the comment of a display index, at this page's font size and width.
    std::optional<Vec2> KeptSize(int index) const;
    BbsLayoutGroupList& Layout() const;

    Ref<BbsPageLayoutItem> cellTemplate;
    std::vector<Ref<BbsCommentInfo>> source;
    BbsButtonAction buttonAction;
    BbsTranslation onTranslation;
    BbsItemSetting itemSetting;
    Callback<void(const std::string&)> OnTapItemThumb;
    int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
    bool disableEmoji = false;
};

} // namespace Verant::Pomlet
