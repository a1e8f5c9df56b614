/*
 * Closes a popup from either of its two buttons, which get their handlers as it opens.
 */
#include "app/qr/main/QRDescriptionPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRDescriptionPopupLayer);

void QRDescriptionPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton);
}

Task<> QRDescriptionPopupLayer::OnOpen()
{
    // Both handlers are attached before the base opening is awaited.
    closeButton->OnClick(this, [this] { Close(); });
    okButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
