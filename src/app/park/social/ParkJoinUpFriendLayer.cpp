/*
 * Shows the joinable friends in a recycling list and passes every choice of the player out through
 * callbacks, deciding nothing itself. The layer hands the shared rows to the list, which binds its
 * cells to them, and each cell fetches its row by index and keeps a copy for its buttons. The rows
 * are shared by pointer with the caller, so a change made to them in place shows only after
 * another UpdateDataList. Setup must come before UpdateDataList, because only Setup binds the
 * cells and stores the actions.
 */
#include "app/park/social/ParkJoinUpFriendLayer.h"

#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/friend/FriendSortLayer.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkJoinUpFriendListLayoutItem);
REGISTER_COMPONENT(ParkJoinUpFriendListLayout);
REGISTER_COMPONENT(ParkJoinUpFriendLayer);

namespace {

/// Seconds that rows which all fit take to slide back to the top.
constexpr float ScrollBackSeconds = 0.3f;

} // namespace

void ParkJoinUpFriendListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(homThumbnail, pomletThumbnail, nameLabel, areaNameLabel, friendRankPointIcon, joinUpButton, profileButton,
           favoriteCategoryIcon, friendPointRankIconSpriteHolder);
}

// The click handlers read `data` when the click comes, not when they are set, so a cell reused for
// another row acts on the row it shows now. Without a row, a click does nothing.
void ParkJoinUpFriendListLayoutItem::Setup(ElementGetter getter, const JoinUpRowAction& onJoinUp,
                                           const JoinUpRowAction& onProfile)
{
    getElement = std::move(getter);
    joinUpButton->SetOnClick(this, [this, onJoinUp] {
        if (data && onJoinUp)
            onJoinUp(*data);
    });
    profileButton->SetOnClick(this, [this, onProfile] {
        if (data && onProfile)
            onProfile(*data);
    });
}

bool ParkJoinUpFriendListLayoutItem::UpdateData(int index)
{
    const ParkJoinUpFriendListData* row = getElement ? getElement(index) : nullptr;
    // An index without a row also drops the old copy, or the buttons would still act on the friend
    // shown before.
    if (!row) {
        data.reset();
        return false;
    }
    data = *row;
    homThumbnail->SetTextureAsync(row->HomThumbnail, false, {}, false);
    // A friend whose creature has no picture yet shows no empty disc beside the avatar, as in the friend list.
    if (const auto disc = pomletThumbnail->GetNode().Parent())
        disc->SetActive(!row->PomletThumbnail.empty());
    pomletThumbnail->SetTextureAsync(row->PomletThumbnail, false, {}, false);
    nameLabel->SetText(OthersText(row->Name));
    areaNameLabel->SetText(row->AreaName);
    const Ref<Sprite> rank = friendPointRankIconSpriteHolder->Get(row->FriendPointRank);
    // Cells are reused, so the icon is hidden when the rank has no sprite; otherwise the previous
    // friend's rank would stay visible.
    friendRankPointIcon->GetNode().SetActive(static_cast<bool>(rank));
    if (rank)
        friendRankPointIcon->SetSprite(rank);
    SetSwitchedOn(*joinUpButton, row->Enable);
    favoriteCategoryIcon->SetIcon(row->FriendTagId);
    return true;
}

void ParkJoinUpFriendListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void ParkJoinUpFriendListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    // The template serves only as the model for the cells and must not appear as a row of its own.
    cellTemplate->GetNode().SetActive(false);
}

void ParkJoinUpFriendListLayout::Setup(std::shared_ptr<const JoinUpRows> rows, JoinUpRowAction joinUp,
                                       JoinUpRowAction profile)
{
    source = std::move(rows);
    onJoinUp = std::move(joinUp);
    onProfile = std::move(profile);
    // The getter looks up `source` at each call, so cells bound here read a list that is replaced
    // later without being bound again. With 3 rows, index 2 gives the last one and index 3 gives
    // null.
    List().Bind(cellTemplate, this, [this](ParkJoinUpFriendListLayoutItem& cell, int index) {
        cell.Setup(
            [this](int at) -> const ParkJoinUpFriendListData* {
                return source && at >= 0 && at < static_cast<int>(source->size()) ? &(*source)[at] : nullptr;
            },
            onJoinUp, onProfile);
        cell.UpdateData(index);
    });
    List().ForceUpdate(source ? static_cast<int>(source->size()) : 0);
}

void ParkJoinUpFriendListLayout::UpdateDataList(std::shared_ptr<const JoinUpRows> rows)
{
    source = std::move(rows);
    List().ForceUpdate(source ? static_cast<int>(source->size()) : 0);
}

// Only the change to a list that no longer scrolls is handled: an offset of 120 then eases to 0 in
// 0.3 seconds while the horizontal offset stays. The tween holds the list weakly, since the list
// may be gone before it ends.
void ParkJoinUpFriendListLayout::OnChangeEffectiveScroll(bool enabled)
{
    Trellis::LayoutGroupScrollRect::OnChangeEffectiveScroll(enabled);
    if (enabled)
        return;
    ScrollView& scroll = ScrollRect();
    Tweens::Value(
        this, scroll.Offset().y, 0.0f, ScrollBackSeconds,
        [weak = Weak<ParkJoinUpFriendListLayout>(this)](float y) {
            if (const auto self = weak.Lock())
                self->ScrollRect().SetOffset({self->ScrollRect().Offset().x, y});
        },
        Ease::OutQuart);
}

void ParkJoinUpFriendLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, layout, homThumbnail, pomletThumbnail, defaultPomletThumbnail, toggle, scrollRefresh,
           noFriendObject, friendSortComponent);
}

// Setup fills the callbacks after the layer has been added, so these handlers test them when an
// event arrives instead of capturing them here.
Task<> ParkJoinUpFriendLayer::OnOpen()
{
    scrollRefresh->onMore.Connect(this, [this] {
        scrollRefresh->Reset();
        if (onMore)
            onMore();
    });
    closeButton->SetOnClick(this, [this] { Close(); });
    toggle->OnValueChanged(this, [this](bool on) {
        if (onToggleValueChanged)
            onToggleValueChanged(on);
    });
    co_await AbstractSubLayer::OnOpen();
}

void ParkJoinUpFriendLayer::Setup(const std::string& homThumbnailUrl, const std::string& pomletImageUrl,
                                  const std::string& pomletId, bool toggleValue, std::shared_ptr<const JoinUpRows> rows,
                                  const std::string& sortLabel, bool isAsc, bool isFilterOn, Callbacks callbacks)
{
    homThumbnail->SetTextureAsync(homThumbnailUrl, false, {}, false);
    // The default picture stands in until the real one has loaded, and only then do the two swap.
    // With an empty URL no load starts and the default stays.
    defaultPomletThumbnail->SetPomletThumbnailAsync(pomletId, false, IconSize::S);
    pomletThumbnail->GetNode().SetActive(false);
    if (!pomletImageUrl.empty())
        pomletThumbnail->SetTextureAsync(pomletImageUrl, false,
                                         {this,
                                          [this] {
                                              pomletThumbnail->GetNode().SetActive(true);
                                              defaultPomletThumbnail->GetNode().SetActive(false);
                                          }},
                                         false);
    onToggleValueChanged = std::move(callbacks.onToggleValueChanged);
    onMore = std::move(callbacks.onMore);
    // The callback is already stored, so a notifying setter would report this initial value as a
    // choice of the player and have it saved.
    toggle->SetIsOnWithoutNotify(toggleValue, false);
    // Must be read before the move below: a moved-from pointer is null, and the notice would then
    // show over a full list.
    noFriendObject->SetActive(!rows || rows->empty());
    layout->Setup(std::move(rows), std::move(callbacks.onJoinUp), std::move(callbacks.onProfile));
    friendSortComponent->Setup(std::move(callbacks.onSearch), std::move(callbacks.onSortTypeSelect));
    SetSortType(sortLabel, isAsc, isFilterOn);
}

void ParkJoinUpFriendLayer::UpdateDataList(std::shared_ptr<const JoinUpRows> rows)
{
    // Tested before `rows` is moved away, as in Setup.
    noFriendObject->SetActive(!rows || rows->empty());
    layout->UpdateDataList(std::move(rows));
}

void ParkJoinUpFriendLayer::SetSortType(const std::string& label, bool isAsc, bool isFilterOn)
{
    friendSortComponent->SetupSortType(label, isAsc, isFilterOn);
}

void ParkJoinUpFriendLayer::SetToggle(bool visible)
{
    // The handler calls this to undo a failed save; a notification here would start another save.
    toggle->SetIsOnWithoutNotify(visible, true);
}

} // namespace Verant::Pomlet::Park
