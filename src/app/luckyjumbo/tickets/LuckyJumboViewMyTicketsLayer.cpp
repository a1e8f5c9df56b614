/*
 * Shows the player's tickets in a list under a line that counts them; the ordering and the rows
 * are the work of `LuckyJumboMyTicketsListLayout`.
 */
#include "app/luckyjumbo/tickets/LuckyJumboViewMyTicketsLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/tickets/LuckyJumboMyTicketsListLayout.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboViewMyTicketsLayer);

void LuckyJumboViewMyTicketsLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, layout, ownText);
}

Task<> LuckyJumboViewMyTicketsLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

std::string LuckyJumboViewMyTicketsLayer::OwnText(int count, int maxNum)
{
    std::string text = Localize("所持数:{0}", count);
    // A count of 3 with a limit of 10 ends in "3/10"; with a limit of 0 it ends in "3".
    if (maxNum >= 1)
        text += "/" + std::to_string(maxNum);
    return text;
}

void LuckyJumboViewMyTicketsLayer::Setup(std::vector<::luckyjumbo::TicketInfo> source, int maxNum, bool isReceived)
{
    // The count is read first, because the next line moves the tickets away.
    ownText->SetText(OwnText(static_cast<int>(source.size()), maxNum));
    // The last argument is false, so losing tickets stay in the list.
    layout->Setup(std::move(source), isReceived, false);
}

void LuckyJumboViewMyTicketsLayer::AddList(const std::vector<::luckyjumbo::TicketInfo>& additionalSource)
{
    layout->AddList(additionalSource);
}

} // namespace Verant::Pomlet
