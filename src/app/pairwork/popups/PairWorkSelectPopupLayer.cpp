/*
 * Wires two buttons: select runs the stored callback and then closes, close only closes. The
 * callback is looked up at the tap, so Setup may come before or after OnOpen.
 */
#include "app/pairwork/popups/PairWorkSelectPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

void PairWorkSelectPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(selectButton, closeButton);
}

Task<> PairWorkSelectPopupLayer::OnOpen()
{
    selectButton->OnClick(this, [this] {
        if (onSelect)
            onSelect();
        Close();
    });
    closeButton->OnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

void PairWorkSelectPopupLayer::Setup(Callback<> select)
{
    onSelect = std::move(select);
}

} // namespace Verant::Pomlet
