/*
 * Shows one line with the number of friends, worded as a filtered count when a filter is on, and
 * reports the height that line takes.
 */
#include "app/friend/FriendCountLayer.h"

#include "app/localization/LocalizeManager.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendCountLayer);

void FriendCountLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(friendCountText, headerRectTransform);
}

void FriendCountLayer::SetFriendCount(int count, bool isOnFilter)
{
    friendCountText->SetText(isOnFilter ? Localize("絞り込み：{0}人", count) : Localize("フレンド：{0}人", count));
}

float FriendCountLayer::ContentHeight() const
{
    // A fixed height wins; without one the laid-out height serves.
    return headerRectTransform->FixedSize(AxisY).value_or(headerRectTransform->Height());
}

} // namespace Verant::Pomlet
