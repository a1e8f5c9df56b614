/*
 * Shows the comments a player replied to or bookmarked as one list under two tabs. Turning a tab
 * on, or Setup, calls that tab's reload callback, and the loaded reply comes back through
 * UpdateLayoutData, which builds the rows. The screen and its list hold references to the same row
 * objects, so a change to one comment is made in its row and then shown by Refresh. Setup must
 * come first, because it starts the list that the other methods refresh.
 */
#include "app/board/lists/BbsBookmarkLayer.h"

#include "app/board/BbsCommentInfo.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "bbs/bbs.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsBookmarkLayout);
REGISTER_COMPONENT(BbsBookmarkLayer);

using BbsDefine::BbsBookmarkLayerType;

// The list

void BbsBookmarkLayout::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

void BbsBookmarkLayout::Setup(const std::vector<Ref<BbsCommentListInfo>>& entries, Rows given)
{
    // The actions and the entries are stored before the list is started, because Create and the
    // lookup it hands out read them.
    rows = std::move(given);
    source = entries;
    // The template serves only as the model for copies and for measuring, so it is hidden.
    cellTemplate->GetNode().SetActive(false);
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    // A row's height depends on its width, so the window's width is taken first and passed to the
    // measurement.
    const float width = window->Width();
    List().InitializeToClear(Trellis::LayoutGroup::Scroll::Vertical, window, static_cast<int>(source.size()),
                             {width, cellTemplate->Rectangle().PreferredHeight(width)},
                             {this, [this] { return Create(); }});
}

Ref<UiComponent> BbsBookmarkLayout::Create()
{
    const Ref<BbsBookmarkLayoutItem> row = Instantiate(cellTemplate, Ref<Node>(List().GetNode()));
    row->Initilize(
        {this,
         [this](int index) -> Ref<BbsCommentListInfo> {
             // The entries are read when a row asks, so a replaced source reaches existing row
             // objects without making them again. An index outside the list gives null: with 3
             // entries, both -1 and 3 do.
             return index >= 0 && index < std::ssize(source) ? source[static_cast<std::size_t>(index)] : nullptr;
         }},
        rows.buttonAction, rows.onTranslation, rows.OnTapItemThumb, rows.itemSetting, rows.fontSize, rows.disableEmoji);
    return row;
}

Task<> BbsBookmarkLayout::UpdateSource(std::vector<Ref<BbsCommentListInfo>> entries)
{
    // Replaced before the update, since rows being filled look their entry up in source.
    source = std::move(entries);
    List().ignoreWithinCheck = true;
    List().ForceUpdate(static_cast<int>(source.size()));
    // A row may now show another comment, or the same one with a new count: every row takes its new height.
    List().Remeasure(0, static_cast<int>(source.size()));
    // The flag has to stay on until the next frame; clearing it straight away would end the wider
    // fill that the update asked for.
    co_await NextFrame(Lifetime());
    List().ignoreWithinCheck = false;
}

std::vector<Ref<BbsBookmarkLayoutItem>> BbsBookmarkLayout::ShownRows() const
{
    return List().ShownCells<BbsBookmarkLayoutItem>();
}

// The screen

void BbsBookmarkLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, fontSizeChangeButton, scroll, nodata, nodataText, listLayout, header, replyTab, favoriteTab,
           counterText, bg);
}

Task<> BbsBookmarkLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    SafeAreaExpansionTop(*RectTransform::Of(*header));
    SafeAreaExpansionBottom(*RectTransform::Of(scroll->GetNode()));
    closeButton->OnClick(this, [this] { Close(); });
    // The listener also hears the tab being turned off. Only the tab turned on reloads, so a
    // switch between the two loads once.
    replyTab->OnValueChanged(this, [this](bool on) {
        if (on)
            ReloadTab(BbsBookmarkLayerType::Reply);
    });
    favoriteTab->OnValueChanged(this, [this](bool on) {
        if (on)
            ReloadTab(BbsBookmarkLayerType::Favorite);
    });
    fontSizeChangeButton->OnClick(this, [this] {
        // This screen only passes the save callback on to the font size screen and does not handle
        // the new size itself.
        if (settings.reading.onOpenFontSizeChangeLayer)
            settings.reading.onOpenFontSizeChangeLayer(settings.reading.onSaveFontSize);
    });
    nodata->SetActive(false);
    co_await AbstractSubLayer::OnOpen();
}

Task<> BbsBookmarkLayer::OnClose(CloseMode mode)
{
    // The owner is told before the base class closes the screen, not after it has gone.
    if (settings.onClose)
        settings.onClose();
    co_await AbstractSubLayer::OnClose(mode);
}

void BbsBookmarkLayer::Setup(BbsBookmarkSetup setup)
{
    settings = std::move(setup);
    bbsBookmarkLayerType = settings.tab;
    bbsCommentListInfos.clear();
    listLayout->Setup(bbsCommentListInfos, {
                                               .buttonAction = settings.buttonAction,
                                               .onTranslation = settings.onTranslation,
                                               .OnTapItemThumb = settings.reading.OnTapItemThumb,
                                               .itemSetting = settings.reading.itemSetting,
                                               .fontSize = settings.reading.fontSize,
                                               .disableEmoji = settings.reading.disableEmoji,
                                           });
    // An empty reply takes the same path as a loaded one: old rows go, the list returns to the
    // top, and the nodata note is shown until a load brings rows.
    UpdateLayoutData(::bbs::CommentListReply());
    // Each opening loads the tab asked for once: through the toggle's listener, or here when it is on already.
    const Ref<PomletToggle>& toggle = settings.tab == BbsBookmarkLayerType::Favorite ? favoriteTab : replyTab;
    if (toggle->IsOn())
        ReloadTab(settings.tab);
    toggle->SetIsOn(true);
}

void BbsBookmarkLayer::ReloadTab(BbsBookmarkLayerType tab)
{
    // The tab is recorded first, because Reload picks its callback by it and SetSummary picks its
    // wording.
    bbsBookmarkLayerType = tab;
    Reload();
}

void BbsBookmarkLayer::Reload()
{
    // A callback that was not given makes the reload do nothing, and the rows shown stay.
    const Callback<>& reload =
        bbsBookmarkLayerType == BbsBookmarkLayerType::Favorite ? settings.onReloadBookmark : settings.onReloadReply;
    if (reload)
        reload();
}

void BbsBookmarkLayer::UpdateLayoutData(const ::bbs::CommentListReply& reply)
{
    bbsCommentListInfos.clear();
    // Each entry is copied out of the reply, so the rows outlive it and can be changed without
    // touching it.
    for (const ::bbs::CommentListInfo& info : reply.list())
        bbsCommentListInfos.push_back(Make<BbsCommentListInfo>(Share(::bbs::CommentListInfo(info))));
    nodata->SetActive(bbsCommentListInfos.empty());
    scroll->ScrollToTop();
    Refresh();
}

void BbsBookmarkLayer::Refresh()
{
    // Not awaited: the list finishes its update a frame later. The vector passed is a copy, but
    // its references point to the same rows.
    listLayout->UpdateSource(bbsCommentListInfos).Forget();
}

Ref<BbsCommentListInfo> BbsBookmarkLayer::FindRow(const std::string& commentId) const
{
    const auto found = std::ranges::find_if(bbsCommentListInfos, [&](const Ref<BbsCommentListInfo>& row) {
        // Rows without a comment are passed over. The result is the list's own row, so changing it
        // changes what is shown; null means that the comment is not in this tab.
        return row->CommentListInfo() && row->CommentListInfo()->comment_id() == commentId;
    });
    return found == bbsCommentListInfos.end() ? nullptr : *found;
}

void BbsBookmarkLayer::UpdateBookmarkIcon(const BbsCommentListInfo& row)
{
    if (!row.CommentListInfo())
        return;
    // The row given may be another object for the same comment, so the match is by id and only the
    // bookmark flag is taken over. A comment whose bookmark was removed stays in the favorite tab
    // until the next load.
    if (const Ref<BbsCommentListInfo> shown = FindRow(row.CommentListInfo()->comment_id())) {
        shown->CommentListInfo()->set_is_favorite(row.CommentListInfo()->is_favorite());
        Refresh();
    }
}

void BbsBookmarkLayer::ClearNewCount(const BbsCommentListInfo& row)
{
    if (!row.CommentListInfo())
        return;
    if (const Ref<BbsCommentListInfo> shown = FindRow(row.CommentListInfo()->comment_id())) {
        // Only the row held here is changed, on the device; nothing is loaded again.
        shown->CommentListInfo()->set_new_num(0);
        shown->CommentListInfo()->set_last_access_time(TimeUtility::GetCurrentUnixTimestampMillis());
        Refresh();
    }
}

void BbsBookmarkLayer::MoveToFirst(const std::string& commentId)
{
    const Ref<BbsCommentListInfo> shown = FindRow(commentId);
    if (!shown)
        return;
    // The reference in shown keeps the row alive between its removal and its return. With rows A,
    // B, C, moving C gives C, A, B; an unknown id leaves the order alone.
    std::erase(bbsCommentListInfos, shown);
    bbsCommentListInfos.insert(bbsCommentListInfos.begin(), shown);
    Refresh();
}

void BbsBookmarkLayer::SetSummary(const ::bbs::BbsSummaryInfoReply* summary)
{
    // Without the summary the device knows none of these numbers.
    counterText->GetNode().SetActive(summary != nullptr);
    if (!summary)
        return;
    // The wording follows the tab at the time of the call, so a summary has to be set again after
    // a switch. With 3 bookmarks of at most 50, the favorite tab's line ends in 3/50.
    if (bbsBookmarkLayerType == BbsBookmarkLayerType::Favorite)
        counterText->SetText(Localize("登録数{0}/{1}", std::to_string(summary->current_favorite_comment_num()),
                                      std::to_string(summary->max_favorite_comment_num())));
    else
        counterText->SetText(Localize("最大{0}件まで確認できます", std::to_string(summary->max_commented_num())));
}

void BbsBookmarkLayer::SetNodataText(const std::string& text)
{
    // Sets the words only; UpdateLayoutData decides whether the note is seen.
    nodataText->SetText(text);
}

} // namespace Verant::Pomlet
