/*
 * Fills the count texts and the way back shared by the headers derived from it. A tap on the
 * return button and the back key both lead to Return, which runs the onReturn callback that a
 * derived class stores.
 */
#include "app/friend/FriendPresentHeader.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

float Height(RectTransform& rect)
{
    // A fixed height on the vertical axis wins; the current height is the fallback when none is
    // set.
    return rect.FixedSize(AxisY).value_or(rect.Height());
}

} // namespace

void FriendPresentHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(returnButton, receiveCountText, sendCountText, bonusCountText, titleRectTransform, headerRectTransform);
}

Task<> FriendPresentHeader::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    returnButton->SetOnClick(this, [this] { Return(); });
}

void FriendPresentHeader::OnBack(BackReason)
{
    Return();
}

void FriendPresentHeader::Return() const
{
    if (onReturn)
        onReturn();
}

void FriendPresentHeader::SetReceiveCount(int count)
{
    receiveCountText->SetText(Localize("今日受け取れる人数:<color=#684B09>{0}</color>人", count));
}

void FriendPresentHeader::SetSendCount(int count)
{
    sendCountText->SetText(Localize("今日贈れる人数：<color=#684B09>{0}</color>人", count));
}

void FriendPresentHeader::SetBonusCount(int origin, int limit)
{
    // Equal numbers hide the text and leave its old words alone; 30 and 40 show it as (30人 → 40人).
    bonusCountText->GetNode().SetActive(origin != limit);
    if (origin != limit)
        bonusCountText->SetText(Localize("({0}人 → {1}人)", origin, limit));
}

float FriendPresentHeader::ContentHeight() const
{
    return Height(*titleRectTransform) + Height(*headerRectTransform);
}

} // namespace Verant::Pomlet
