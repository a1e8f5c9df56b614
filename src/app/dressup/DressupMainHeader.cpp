/*
 * Hands the header's three button presses to its owner as callbacks, and keeps one of back and
 * close active at a time. SwitchButton sets that pair, and OnBack reads it to choose the callback.
 */
#include "app/dressup/DressupMainHeader.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupMainHeader);

void DressupMainHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, toHomeButton, switchBGColorButton);
}

Task<> DressupMainHeader::OnOpen()
{
    toHomeButton->OnClick(this, [this] { OnCloseEvent(); });
    backButton->OnClick(this, [this] { OnBackTo(); });
    switchBGColorButton->OnClick(this, [this] { OnSwitchBGColorEvent(); });
    // Sets the pair to a known state; otherwise both nodes would keep their laid-out state until
    // the first switch.
    SwitchButton(false);
    co_await AbstractSubLayer::OnOpen();
}

void DressupMainHeader::SwitchButton(bool show)
{
    backButton->GetNode().SetActive(show);
    toHomeButton->GetNode().SetActive(!show);
}

void DressupMainHeader::OnBack(BackReason)
{
    if (backButton->GetNode().IsActiveSelf())
        OnBackTo();
    else
        OnCloseEvent();
}

} // namespace Verant::Pomlet
