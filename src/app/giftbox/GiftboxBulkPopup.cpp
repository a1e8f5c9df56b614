#include "app/giftbox/GiftboxBulkPopup.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GiftboxBulkPopup);

void GiftboxBulkPopup::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(listLayout, closeButton, okButton, headerText);
}

void GiftboxBulkPopup::Setup(Callback<void(const GiftBulkItemData&)> tapItem, Callback<> close)
{
    onTapItem = std::move(tapItem);
    onClose = std::move(close);
    listLayout->Setup({}, {this, [this](const GiftBulkItemData& row) {
                               if (onTapItem)
                                   onTapItem(row);
                           }});
}

void GiftboxBulkPopup::UpdateTitle(const std::string& text)
{
    // The title and the list stand in one column, so the rows begin under the title's last line.
    headerText->SetText(text);
}

void GiftboxBulkPopup::UpdateList(ItemCountRows rows)
{
    listLayout->UpdateSource(std::move(rows));
}

Task<> GiftboxBulkPopup::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { CloseOnce(); });
    okButton->SetOnClick(this, [this] { CloseOnce(); });
}

void GiftboxBulkPopup::OnBack(BackReason)
{
    // At once, also while the popup still grows in.
    CloseOnce();
}

void GiftboxBulkPopup::CloseOnce()
{
    if (std::exchange(closing, true))
        return;
    if (onClose)
        onClose();
    Close();
}

} // namespace Verant::Pomlet
