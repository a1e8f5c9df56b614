#include "app/dressup/DressupMainHeader.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupMainHeader);

void DressupMainHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, backButton, bgColorButton);
}

Task<> DressupMainHeader::OnOpen()
{
    closeButton->OnClick(this, [this] { onClose(); });
    backButton->OnClick(this, [this] { onReturnCategory(); });
    bgColorButton->OnClick(this, [this] { onSwitchBackground(); });
    ShowBackButton(false);
    co_await AbstractSubLayer::OnOpen();
}

void DressupMainHeader::ShowBackButton(bool show)
{
    backButton->GetNode().SetActive(show);
    closeButton->GetNode().SetActive(!show);
}

void DressupMainHeader::OnBack(BackReason)
{
    if (backButton->GetNode().IsActiveSelf())
        onReturnCategory();
    else
        onClose();
}

} // namespace Verant::Pomlet
