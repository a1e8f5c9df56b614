/*
 * Lists products in a sliding panel, one row each, and hands a tapped row's product to the owner's
 * callback. VereraConvertLayer::Setup clones itemPrefab under contentTransform for every item,
 * while OnOpen hides the prefab itself and wires the close button. However the panel was filled,
 * OnClose empties the stored close action and runs it.
 */
#include "app/gpshop/VereraConvertLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "billing/billing.pb.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(VereraConvertItem);
REGISTER_COMPONENT(VereraConvertLayer);

void VereraConvertItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(zevozuzText, vereraText, convertButton);
}

void VereraConvertItem::Setup(Ref<const ::billing::ProductInfo> item,
                              Callback<void(const ::billing::ProductInfo&)> convert)
{
    // The row keeps its own reference, since the tap comes later and hands out this product.
    product = std::move(item);
    onConvert = std::move(convert);
    zevozuzText->SetText(FormatGrouped(product->price()));
    // One operand is widened first, so the sum is made in 64 bits: 2,000,000,000 paid and
    // 500,000,000 free show as 2,500,000,000.
    vereraText->SetText(FormatGrouped(std::int64_t{product->paid_amount()} + product->free_amount()));
    convertButton->SetOnClick(this, [this] {
        if (onConvert)
            onConvert(*product);
    });
}

void VereraConvertLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, contentTransform, itemPrefab);
}

void VereraConvertLayer::Setup(const std::vector<Ref<const ::billing::ProductInfo>>& items,
                               Callback<void(const ::billing::ProductInfo&)> onConvert, Callback<> closeAction)
{
    SetCloseAction(std::move(closeAction));
    // Earlier rows are not removed, so a second call adds its rows to them.
    for (const Ref<const ::billing::ProductInfo>& item : items) {
        const Ref<VereraConvertItem> row = Instantiate(itemPrefab, contentTransform);
        row->Setup(item, onConvert);
        row->GetNode().SetActive(true);
    }
}

void VereraConvertLayer::SetCloseAction(Callback<> closeAction)
{
    onClose = std::move(closeAction);
}

Task<> VereraConvertLayer::OnOpen()
{
    itemPrefab->GetNode().SetActive(false);
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> VereraConvertLayer::OnClose(CloseMode mode)
{
    // Taken first: the action may open what closes this panel again.
    if (const Callback<> action = std::exchange(onClose, {}))
        action();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
