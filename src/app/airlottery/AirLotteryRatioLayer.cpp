/*
 * Builds the scrolling odds list by copying a row template for each prize and then a notice
 * template. Setup hides both templates, adds the rows in the order of the data and puts the notice
 * in last; OnOpen fits the panel to the safe area and ties the close button.
 */
#include "app/airlottery/AirLotteryRatioLayer.h"

#include "app/airlottery/AirLotteryLayoutData.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AirLotteryRatioLayer);

void AirLotteryRatioLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(contents, footer, closeButton, themeNameLabel, scrollRect, rowTemplate, itemParent, attention);
}

Task<> AirLotteryRatioLayer::OnOpen()
{
    SafeAreaExpansionBottom(*contents);
    SafeAreaExpansionBottom(*footer);
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

// Call this once for a screen: rows and notice are only added, and a second call would list them
// again.
void AirLotteryRatioLayer::Setup(const std::string& themeName, const AirLotteryRatioLayoutData& data,
                                 const ShopRatioCallbacks& rowCallbacks)
{
    callbacks = rowCallbacks;
    themeNameLabel->SetText(themeName);
    attention->SetActive(false);
    rowTemplate->SetActive(false);
    // The rows must be in place before the notice is added. They go under itemParent, the notice
    // directly under the scroll view's content.
    UpdateRatioList(data);
    // The notice always follows the last prize.
    const Ref<Node> notice = Instantiate(attention, Ref<Node>(scrollRect->Content()->GetNode()));
    notice->SetActive(true);
}

void AirLotteryRatioLayer::UpdateRatioList(const AirLotteryRatioLayoutData& data)
{
    for (const AirLotteryRatioParam& param : data.AirLotteryRatioParamList())
        AddItem(param);
}

void AirLotteryRatioLayer::AddItem(const AirLotteryRatioParam& param)
{
    const Ref<ShopRatioListItem> row = Instantiate(rowTemplate, Ref<Node>(itemParent->GetNode()));
    row->Setup(*param.Master, param.Ratio, {}, callbacks);
    // Set after the row's own Setup, so that the name with its quantity is the one that stays.
    row->SetItemName(AirLotteryRatioLayoutData::PrizeName(*param.Master, param.Qty));
    // The template was switched off in Setup, so its copy is switched on here.
    row->SetActive(true);
}

} // namespace Verant::Pomlet
