/*
 * Shows the chat log as a strip that unfolds over the room, with a scrolling list of comments
 * inside. The layer turns flicks, button presses and header changes into height tweens and passes
 * pages on to the list controller. The list keeps its rows in `items`, newer ones at the front and
 * older ones at the end, and the view rests at the bottom, where the newest stand. Each change
 * goes into `items` first and is then announced to the layout, which asks for rows by index. Setup
 * must precede InitChatLog, and rows can be added only after Init.
 */
#include "app/park/log/ParkChatLogLayer.h"

#include "app/park/log/ILogLayerController.h"
#include "app/park/log/ParkChatLogLayoutItemCell.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "bbs/bbs.pb.h"
#include "chatgen1/chatlog/chatlog.pb.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/input/FlickGesture.h"
#include "framework/list/LayoutGroup.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkChatLogListController);
REGISTER_COMPONENT(ParkChatLogLayer);

namespace {

/// How far in from the list's top and bottom edges the comments fade in while the list can scroll: less than the
/// room the list leaves below its newest comment, which stays clear.
constexpr float MaskSoftness = 48;

} // namespace

// The list

void ParkChatLogListController::Describe(Fields& fields)
{
    LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate, rectMask);
}

bool ParkChatLogListController::IsBlocked(const ::chatlog::CommentInfo& comment)
{
    // A block in either direction hides the comment.
    return comment.user_info().is_block_to() || comment.user_info().is_block_from();
}

// The result can be shorter than the page, so callers count the rows and not the comments. Deleted
// comments are kept as rows; only null and blocked ones are left out.
std::vector<ParkLogCommentItemUniqueParams> ParkChatLogListController::Wrap(const ChatLogCommentList& comments) const
{
    std::vector<ParkLogCommentItemUniqueParams> rows;
    rows.reserve(comments.size());
    for (const ChatLogComment& comment : comments)
        if (comment && !IsBlocked(*comment))
            rows.push_back({comment, {}, false});
    return rows;
}

// The rows, parameters and menu parent are stored before the layout starts, because it takes its
// row count from `items` and CreateCell reads the other two.
void ParkChatLogListController::Init(const ChatLogCommentList& comments, ParkLogCommentItemDefaultParams params,
                                     Ref<Node> parentOfMenus)
{
    items = Wrap(comments);
    itemParams = std::move(params);
    menuParent = std::move(parentOfMenus);
    // The template only lends its size and is copied by CreateCell; it is no row itself.
    cellTemplate->GetNode().SetActive(false);
    LayOutRows();
    initialized = true;
    ResetScrollPosition();
    UpdateScrollMask();
}

void ParkChatLogListController::LayOutRows()
{
    ScrollView& view = ScrollRect();
    List().Initialize(view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal
                                          : Trellis::LayoutGroup::Scroll::Vertical,
                      Ref<RectTransform>(view.Rectangle()), RowCount(), cellTemplate->Rectangle().Size(),
                      {this, [this] { return CreateCell(); }});
}

void ParkChatLogListController::LeaveOutBlocked()
{
    // `left` counts the rows removed. With rows 1 and 3 of five blocked it is 2, and the old row 4
    // becomes row 2; since indices shift in the middle, the whole list is laid out again.
    const auto left =
        std::erase_if(items, [](const ParkLogCommentItemUniqueParams& row) { return IsBlocked(*row.CommentInfo); });
    if (left == 0 || !initialized)
        return;
    LayOutRows();
    UpdateScrollMask();
}

void ParkChatLogListController::AddNewList(const ChatLogCommentList& comments)
{
    auto rows = Wrap(comments);
    // Rows that arrive before Init are dropped, as there is no layout to take them.
    if (rows.empty() || !initialized)
        return;
    const int count = static_cast<int>(rows.size());
    items.insert(items.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    // Tells the layout that existing rows have moved: with two new comments, the old row 0 is now
    // row 2.
    List().InsertElements(0, count);
    List().ForceUpdate(RowCount());
    UpdateScrollMask();
}

void ParkChatLogListController::AddOldList(const ChatLogCommentList& comments)
{
    auto rows = Wrap(comments);
    if (rows.empty() || !initialized)
        return;
    // Appending leaves every existing index as it was, so the larger row count is all the layout
    // needs.
    items.insert(items.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    List().ForceUpdate(RowCount());
    UpdateScrollMask();
}

void ParkChatLogListController::DeleteComment(const std::string& commentId)
{
    // An empty id would match the first comment that has none.
    if (commentId.empty())
        return;
    const auto found = std::ranges::find_if(
        items, [&](const ParkLogCommentItemUniqueParams& row) { return row.CommentInfo->comment_id() == commentId; });
    if (found != items.end()) {
        // The row stays in place and is only flagged, so no index changes; it is measured again
        // because its content may now differ in height.
        found->CommentInfo->set_is_delete(true);
        List().Remeasure(static_cast<int>(found - items.begin()));
    }
    Refresh();
}

void ParkChatLogListController::Refresh()
{
    if (!initialized)
        return;
    List().ForceUpdate(RowCount());
    UpdateScrollMask();
}

void ParkChatLogListController::ResetScrollPosition()
{
    // Movement is stopped first, or a scroll still running could carry the list away from the
    // bottom again.
    ScrollRect().StopMovement();
    ScrollRect().ScrollToBottom();
}

// Depends on the laid-out height of the rows, so it is called after the layout has been updated.
void ParkChatLogListController::UpdateScrollMask()
{
    // The edges fade only while there is more to scroll to.
    rectMask->SetClipSoftness(List().EffectiveScroll() ? Vec2(0, MaskSoftness) : Vec2(0));
}

// Makes an empty cell; its comment comes later through OnUpdateIndex, as cells are filled by
// index.
Ref<UiComponent> ParkChatLogListController::CreateCell()
{
    const auto cell = Instantiate(cellTemplate, Ref<Node>(List().GetNode()));
    cell->Initialize(*this, itemParams, menuParent);
    return cell;
}

void ParkChatLogListController::OnUpdateIndex(ParkChatLogLayoutItemCell& row, int index)
{
    if (index >= 0 && index < RowCount())
        row.Apply(items[index]);
}

void ParkChatLogListController::OnUpdateItem(ParkChatLogLayoutItemCell& row, ParkLogCommentItemUniqueParams params,
                                             int index)
{
    if (index < 0 || index >= RowCount())
        return;
    // The new parameters are kept in `items` and not just in the cell, so OnUpdateIndex can apply
    // them again when the row is next drawn.
    items[index] = std::move(params);
    row.Apply(items[index]);
    // A translation is as long as it is.
    List().Remeasure(index);
}

// The layer

void ParkChatLogLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(chatArea, expandArea, expandButton, flickGesture, arrowImage, listController, scrollRefresh);
    // Optional in the scene, which is why OnOpen tests it before use.
    OPTIONAL_FIELDS(safeAreaBg);
}

// The controller is not owned. Until this call the pointer is null, so Toggle and the onMore
// handler check it.
void ParkChatLogLayer::Setup(ParkLogCommentItemDefaultParams params, ILogLayerController& controller)
{
    itemParams = std::move(params);
    layerController = &controller;
}

Task<> ParkChatLogLayer::OnOpen()
{
    if (safeAreaBg)
        SafeAreaExpansionTop(*safeAreaBg);
    // Cleared before connecting, here and for onMore, so that opening again does not leave two
    // handlers that each react.
    flickGesture->onFlicked.Clear();
    flickGesture->onFlicked.Connect(this, [this](Vec2, Vec2 way) { OnFlick(way); });
    expandButton->SetOnClick(this, [this] { Toggle(); });
    // The folded height is the base of every target in Toggle, so it is measured here before any
    // tween can change it.
    originalExpandAreaHeight = expandArea->PreferredHeight(expandArea->Size().x);
    expandArea->SetHeight(originalExpandAreaHeight);
    chatArea->SetActive(false);
    scrollRefresh->onMore.Clear();
    scrollRefresh->onMore.Connect(this, [this] {
        if (layerController)
            layerController->OnMore();
    });
    co_await AbstractSubLayer::OnOpen();
}

// Safe to repeat: asking for the state the strip is already in does nothing.
void ParkChatLogLayer::ShowCommentArea(bool show)
{
    if (show != isCommentShown)
        Toggle();
}

// Target heights are built from fixed parts, not from the present height. With a folded height of
// 60, a header share of 100 and a comment area of 500, opening goes to 660 and folding to 160.
void ParkChatLogLayer::Toggle()
{
    const bool was = isCommentShown;
    const float header = isHeaderOpen ? HeaderHeight : 0;
    // The header's treasure-hunt icon gives way to the open log.
    if (layerController)
        layerController->PlayTreasureHuntIconAnimation(was, Duration);
    if (was) {
        // When folding, the comments vanish before the strip shrinks; when opening, they appear
        // only once it has reached full height.
        chatArea->SetActive(false);
        TweenExpandHeight(originalExpandAreaHeight + header, Duration);
    } else {
        TweenExpandHeight(header + originalExpandAreaHeight + chatArea->Size().y, Duration,
                          {this, [this] {
                               // The strip may have been folded again before the tween ended, so
                               // the state is read at that moment.
                               if (isCommentShown)
                                   chatArea->SetActive(true);
                           }});
    }
    isCommentShown = !was;
    Vec3 scale = arrowImage->GetNode().LocalScale();
    // The sign is set from the state and not flipped, so the arrow cannot drift out of step: a
    // scale of 1 or -1 becomes 1 when open and -1 when folded.
    scale.y = isCommentShown ? std::abs(scale.y) : -std::abs(scale.y);
    arrowImage->GetNode().SetLocalScale(scale);
}

void ParkChatLogLayer::OnFlick(Vec2 way)
{
    // Down opens, up closes; a flick the other way leaves the log as it is.
    if ((way.y < 0) != isCommentShown)
        Toggle();
}

void ParkChatLogLayer::ExpandWhenHeaderAppear(bool open, float duration)
{
    // A repeated notice would otherwise add or take off the header's height twice.
    if (open == isHeaderOpen)
        return;
    // Remembered so that Toggle includes the header's height in its targets.
    isHeaderOpen = open;
    const float current = expandArea->PreferredHeight(expandArea->Size().x);
    TweenExpandHeight(current + (open ? HeaderHeight : -HeaderHeight), duration);
}

void ParkChatLogLayer::TweenExpandHeight(float height, float seconds, Callback<> onComplete)
{
    // An earlier tween would go on writing its own heights, so it is ended first; the new one
    // starts from wherever the strip now stands, which avoids a jump.
    Tweens::Kill(expandArea->GetNode());
    const float from = expandArea->PreferredHeight(expandArea->Size().x);
    auto tween = Tweens::Value(expandArea->GetNode(), from, height, seconds,
                               [area = Weak<RectTransform>(expandArea)](float value) {
                                   if (area)
                                       area->SetHeight(value);
                               });
    if (onComplete)
        tween.OnComplete(this, [done = std::move(onComplete)] { done(); });
}

void ParkChatLogLayer::ResetScrollPosition()
{
    listController->ResetScrollPosition();
}

void ParkChatLogLayer::InitChatLog(const ChatLogCommentList& comments)
{
    // The list receives its own copy of the parameters, and the comment menus are parented to the
    // layer's node instead of the list's.
    listController->Init(comments, itemParams, Ref<Node>(GetNode()));
    scrollRefresh->Reset();
}

void ParkChatLogLayer::AddOldList(const ChatLogCommentList& comments)
{
    listController->AddOldList(comments);
    scrollRefresh->Reset();
}

void ParkChatLogLayer::AddNewList(const ChatLogCommentList& comments)
{
    listController->AddNewList(comments);
    scrollRefresh->Reset();
}

void ParkChatLogLayer::LeaveOutBlocked()
{
    listController->LeaveOutBlocked();
}

void ParkChatLogLayer::DeleteComment(const std::string& commentId)
{
    listController->DeleteComment(commentId);
}

void ParkChatLogLayer::Reloaded()
{
    scrollRefresh->Reset();
}

} // namespace Verant::Pomlet::Park
