#include "app/friend/FriendReceiveHeader.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

float Height(RectTransform& rect)
{
    return rect.FixedSize(AxisY).value_or(rect.Height());
}

} // namespace

REGISTER_COMPONENT(FriendReceiveHeader);
REGISTER_COMPONENT(FriendReceiveFooter);

namespace {

void Run(const Callback<>& action)
{
    if (action)
        action();
}

} // namespace

void FriendReceiveHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(returnButton, receiveCountText, sendCountText, bonusCountText, titleRectTransform, headerRectTransform,
           receiveTab, historyTab);
}

Task<> FriendReceiveHeader::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    returnButton->SetOnClick(this, [this] { Run(onReturn); });
    receiveTab->OnValueChanged(this, [this](bool on) {
        if (on)
            Run(onOpenReceiveList);
    });
    historyTab->OnValueChanged(this, [this](bool on) {
        if (on)
            Run(onOpenHistory);
    });
}

void FriendReceiveHeader::OnBack(BackReason)
{
    Run(onReturn);
}

void FriendReceiveHeader::Setup(Callback<> back, Callback<> history, Callback<> receiveList)
{
    onReturn = std::move(back);
    onOpenHistory = std::move(history);
    onOpenReceiveList = std::move(receiveList);
}

void FriendReceiveHeader::SetReceiveCount(int count)
{
    receiveCountText->SetText(Localize("今日受け取れる人数:<color=#684B09>{0}</color>人", count));
}

void FriendReceiveHeader::SetSendCount(int count)
{
    sendCountText->SetText(Localize("今日贈れる人数：<color=#684B09>{0}</color>人", count));
}

void FriendReceiveHeader::SetBonusCount(int origin, int limit)
{
    bonusCountText->GetNode().SetActive(origin != limit);
    if (origin != limit)
        bonusCountText->SetText(Localize("({0}人 → {1}人)", origin, limit));
}

float FriendReceiveHeader::ContentHeight() const
{
    return Height(*titleRectTransform) + Height(*headerRectTransform);
}

void FriendReceiveFooter::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(allReceiveButton, bg, disable);
}

Task<> FriendReceiveFooter::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    allReceiveButton->SetOnClick(this, [this] { Run(onAllReceive); });
    co_await AbstractSubLayer::OnOpen();
}

void FriendReceiveFooter::Setup(Callback<> action)
{
    onAllReceive = std::move(action);
}

void FriendReceiveFooter::SetInteractable(bool value, bool reversal)
{
    disable->SetActive(value != reversal);
}

float FriendReceiveFooter::ContentHeight() const
{
    return Rectangle().FixedSize(AxisY).value_or(Rectangle().Height());
}

} // namespace Verant::Pomlet
