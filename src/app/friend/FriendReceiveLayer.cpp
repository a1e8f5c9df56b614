/*
 * Writes the friend count, the day's send count and the bonus into the texts of a strip, from
 * plain numbers handed in by the caller; it keeps no copy of them.
 */
#include "app/friend/FriendReceiveLayer.h"

#include "app/localization/LocalizeManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendReceiveLayer);

void FriendReceiveLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(sendCountText, friendCountText, bonusCountText, headerRectTransform);
}

void FriendReceiveLayer::SetFriendCount(int viewCount, int maxCount, bool isFilterOn)
{
    // A filtered list drops the maximum: 12 friends of 50 read 12/50 unfiltered and 12 alone under
    // a filter.
    friendCountText->SetText(isFilterOn ? Localize("絞り込み : <color=#684B09>{0}</color>人", viewCount)
                                        : Localize("フレンド : <color=#684B09>{0}</color>/{1}人", viewCount, maxCount));
}

void FriendReceiveLayer::SetSendCount(int count)
{
    sendCountText->SetText(Localize("今日GPを贈れる人数:<color=#684B09>{0}</color>人", count));
}

void FriendReceiveLayer::SetBonusCount(int origin, int limit)
{
    // With no difference the text is hidden and not rewritten; 5 and 8 give (5人 → 8人).
    bonusCountText->GetNode().SetActive(origin != limit);
    if (origin != limit)
        bonusCountText->SetText(Localize("({0}人 → {1}人)", origin, limit));
}

float FriendReceiveLayer::ContentHeight() const
{
    return headerRectTransform->FixedSize(AxisY).value_or(headerRectTransform->Height());
}

} // namespace Verant::Pomlet
