/*
 * Keeps the thread's entries in display order and turns them into recycled rows, scroll positions
 * and remembered row sizes. Setup comes first: it gives the layout its window, row count and row
 * factory. Both Setup and UpdateSource store the caller's list reversed in `source`, and the
 * indices used here are positions in that copy. Rows fetch their entry from `source` by index when
 * they are drawn, so it must hold the new order before the layout is told of a change.
 * SaveCommentItemPositionCache and ScrollToComment meet in a cache shared by the thread pages of
 * the run, which lets a reopened thread return to its reading position.
 */
#include "app/board/BbsPageLayout.h"

#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsLayoutGroupList.h"
#include "app/board/BbsPageLayoutItem.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Global.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <string>
#include <unordered_map>

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsPageLayout);

namespace {

/// The sizes that comments' rows took on the thread pages of this run, at one font size and width.
struct CommentRowSizes {
    int fontSize = 0;
    float width = 0;
    // Keyed by comment id rather than by index, because a comment's index shifts when newer ones
    // arrive.
    std::unordered_map<std::string, Vec2> sizes;
};

} // namespace

void BbsPageLayout::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

// The cast is to a reference, so a list of another kind throws std::bad_cast here instead of
// giving null.
BbsLayoutGroupList& BbsPageLayout::Layout() const
{
    return dynamic_cast<BbsLayoutGroupList&>(List());
}

void BbsPageLayout::Setup(const std::vector<Ref<BbsCommentInfo>>& entries, BbsButtonAction action,
                          BbsTranslation translation, BbsItemSetting items,
                          Callback<void(const std::string&)> onTapItemThumb, int size, bool noEmoji)
{
    // Entries {A, B, footer}, with A the oldest, become {footer, B, A}: B then has display index
    // 1.
    source.assign(entries.rbegin(), entries.rend());
    buttonAction = std::move(action);
    onTranslation = std::move(translation);
    itemSetting = std::move(items);
    OnTapItemThumb = std::move(onTapItemThumb);
    fontSize = size;
    disableEmoji = noEmoji;
    cellTemplate->GetNode().SetActive(false);
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    const float width = window->Width();
    Layout().InitializeToClear(Trellis::LayoutGroup::Scroll::Vertical, window, static_cast<int>(source.size()),
                               {width, cellTemplate->Rectangle().PreferredHeight(width)},
                               {this, [this] { return Create(); }});
}

Ref<UiComponent> BbsPageLayout::Create()
{
    const Ref<BbsPageLayoutItem> row = Instantiate(cellTemplate, Ref<Node>(Layout().GetNode()));
    // The lookup reads `source` at each call, so a row made earlier finds the new entries after
    // UpdateSource. An index out of range gives null, which the row draws as the footer.
    row->Initilize({this,
                    [this](int index) -> Ref<BbsCommentInfo> {
                        return index >= 0 && index < std::ssize(source) ? source[static_cast<std::size_t>(index)]
                                                                        : nullptr;
                    }},
                   buttonAction, onTranslation, itemSetting, OnTapItemThumb, fontSize, disableEmoji);
    return row;
}

void BbsPageLayout::UpdateSource(const std::vector<Ref<BbsCommentInfo>>& entries, std::vector<int> inserted)
{
    source.assign(entries.rbegin(), entries.rend());
    // From the lowest up, so that each lands where it stands in the new order; neighbours go in together.
    std::ranges::sort(inserted);
    // Each pass inserts one run of consecutive indices: {5, 1, 2} is sorted to {1, 2, 5} and goes
    // in as two elements at 1, then one at 5. The indices must be distinct, as a repeated one
    // would be inserted twice.
    for (std::size_t first = 0; first < inserted.size();) {
        std::size_t end = first + 1;
        while (end < inserted.size() && inserted[end] == inserted[end - 1] + 1)
            ++end;
        Layout().InsertElements(inserted[first], static_cast<int>(end - first));
        first = end;
    }
    // With nothing inserted the loop is skipped, and this call alone passes the layout the new
    // count, as after a removal.
    Layout().ForceUpdate(static_cast<int>(source.size()));
}

int BbsPageLayout::DisplayIndexOf(const BbsCommentInfo& entry) const
{
    // Compares the objects themselves, not comment ids: another entry made for the same comment
    // gives -1.
    const auto found = std::ranges::find_if(source, [&](const Ref<BbsCommentInfo>& shown) { return shown == &entry; });
    return found == source.end() ? -1 : static_cast<int>(found - source.begin());
}

BbsPageLayout::ShownRow BbsPageLayout::GetMinIndexActiveItemData() const
{
    ShownRow row;
    const int index = Layout().GetActiveItemMinIndex();
    if (index < 0 || index >= std::ssize(source))
        return row;
    ScrollView& view = ScrollRect();
    // The scroll offset counts from the top and row positions from the bottom, so it is converted.
    // With content 1000 high, offset 300 and a view of 500, the window's bottom is at 200; a row
    // whose bottom is at 180 gets offset -20, partly below the edge.
    const float windowBottom = Layout().ContentHeight() - view.Offset().y - view.Rectangle().Height();
    row.entry = source[static_cast<std::size_t>(index)];
    row.index = index;
    row.offset = Layout().ElementBottom(index) - windowBottom;
    return row;
}

bool BbsPageLayout::ScrollToComment(const std::string& commentId, float offset)
{
    const auto found = std::ranges::find_if(source, [&](const Ref<BbsCommentInfo>& entry) {
        return entry->CommentInfo() && entry->CommentInfo()->comment_id() == commentId;
    });
    if (found == source.end())
        return false;
    const int index = static_cast<int>(found - source.begin());
    std::map<int, Vec2> kept;
    for (int shown = 0; shown < std::ssize(source); ++shown)
        if (const std::optional<Vec2> size = KeptSize(shown))
            kept.emplace(shown, *size);
    // Comes before any position is read, since the content height and the row's bottom depend on
    // the size of each row.
    Layout().MeasureAll(kept);
    ScrollView& view = ScrollRect();
    view.StopMovement();
    // Inverts the sum in GetMinIndexActiveItemData: 1000 - 500 - 180 - 20 gives the scroll offset
    // 300 again. The clamp below leaves a row near either end as close to its place as the list
    // can scroll.
    const float top = Layout().ContentHeight() - view.Rectangle().Height() - Layout().ElementBottom(index) + offset;
    view.SetOffset({view.Offset().x, std::clamp(top, 0.0f, view.Range().y)});
    return true;
}

std::optional<Vec2> BbsPageLayout::KeptSize(int index) const
{
    const CommentRowSizes& kept = Global<CommentRowSizes>();
    if (kept.fontSize != fontSize || kept.width != ScrollRect().Rectangle().Width() || index < 0 ||
        index >= std::ssize(source) || !source[static_cast<std::size_t>(index)]->CommentInfo())
        return std::nullopt;
    const auto found = kept.sizes.find(source[static_cast<std::size_t>(index)]->CommentInfo()->comment_id());
    return found == kept.sizes.end() ? std::nullopt : std::optional(found->second);
}

void BbsPageLayout::SaveCommentItemPositionCache() const
{
    CommentRowSizes& kept = Global<CommentRowSizes>();
    const float width = ScrollRect().Rectangle().Width();
    // Sizes kept at another font size or width would mislead: they go.
    if (kept.fontSize != fontSize || kept.width != width)
        kept = {.fontSize = fontSize, .width = width};
    // Sizes of comments from other threads stay, while a comment saved before takes its latest
    // size. The footer has no comment id, so it is left out.
    for (int index = 0; index < std::ssize(source); ++index)
        if (const auto* comment = source[static_cast<std::size_t>(index)]->CommentInfo())
            kept.sizes[comment->comment_id()] = Layout().GetLocalPosition(index).Size();
}

std::vector<Ref<BbsPageLayoutItem>> BbsPageLayout::ShownRows() const
{
    return Layout().ShownCells<BbsPageLayoutItem>();
}

} // namespace Verant::Pomlet
