/*
 * Puts tickets in order and shows them in a recycling list. `Setup` sorts them into `source` and
 * rebuilds the rows; `AddList` only appends to it. The rows hold no ticket of their own but ask
 * `source` by index through the function that `Rebuild` gives them, so `source` must be changed
 * before the list is updated.
 */
#include "app/luckyjumbo/tickets/LuckyJumboMyTicketsListLayout.h"

#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboMyTicketsListLayoutItem);
REGISTER_COMPONENT(LuckyJumboMyTicketsListLayout);

namespace {

/// Newest first; tickets of one moment by their numbers as text.
bool NewerFirst(const ::luckyjumbo::TicketInfo& left, const ::luckyjumbo::TicketInfo& right)
{
    if (left.buy_date() != right.buy_date())
        return left.buy_date() > right.buy_date();
    return left.ticket_number() < right.ticket_number();
}

/// The best prize first, then as `NewerFirst`.
bool BestPrizeFirst(const ::luckyjumbo::TicketInfo& left, const ::luckyjumbo::TicketInfo& right)
{
    // A smaller number is a better prize: 1 comes before 3. A ticket without a prize has 0 and
    // would come first, so `Ordered` keeps such tickets out of this sort.
    if (left.prize_number() != right.prize_number())
        return left.prize_number() < right.prize_number();
    return NewerFirst(left, right);
}

} // namespace

void LuckyJumboMyTicketsListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(numberText, winBg, winNumText, winOrdinalText, winTextParent);
}

void LuckyJumboMyTicketsListLayoutItem::Initialize(GetElement element, bool received)
{
    getElement = std::move(element);
    isReceivedPrize = received;
}

bool LuckyJumboMyTicketsListLayoutItem::UpdateData(int index)
{
    // No function yet, or an index outside the list: the row is left untouched and reports false.
    const ::luckyjumbo::TicketInfo* ticket = getElement ? getElement(index) : nullptr;
    if (!ticket)
        return false;
    numberText->SetText(LuckyJumboDefine::NumberToLottoString(ticket->ticket_number(), '0'));
    // A prize stays hidden until the prizes were received, even if the ticket already carries its
    // number.
    const bool won = ticket->prize_number() >= 1 && isReceivedPrize;
    winTextParent->SetActive(won);
    winBg->SetActive(won);
    // Set for losing tickets too; their parent node is hidden then.
    winNumText->SetText(Localize(std::to_string(ticket->prize_number())));
    const Color colour = LuckyJumboDefine::GetPrizeColor(ticket->prize_number());
    winNumText->SetColor(colour);
    winOrdinalText->SetColor(colour);
    return true;
}

void LuckyJumboMyTicketsListLayout::Describe(Fields& fields)
{
    LayoutGroupScrollRect::Describe(fields);
    FIELDS(rowTemplate);
}

// Take A with no prize from day 5, B with prize 3 from day 4 and C with prize 1 from day 2. With
// `isResult` the order is C, B; with `received` alone it is C, B, A; with neither it is A, B, C.
std::vector<::luckyjumbo::TicketInfo>
LuckyJumboMyTicketsListLayout::Ordered(std::vector<::luckyjumbo::TicketInfo> tickets, bool received, bool isResult)
{
    const auto won = [](const ::luckyjumbo::TicketInfo& ticket) { return ticket.prize_number() > 0; };
    // Comes first, so with `isResult` the value of `received` does not matter.
    if (isResult) {
        std::erase_if(tickets, [&won](const auto& ticket) { return !won(ticket); });
        std::ranges::stable_sort(tickets, BestPrizeFirst);
        return tickets;
    }
    if (!received) {
        std::ranges::stable_sort(tickets, NewerFirst);
        return tickets;
    }
    std::vector<::luckyjumbo::TicketInfo> winners;
    std::vector<::luckyjumbo::TicketInfo> others;
    // `won` reads the ticket before it is moved into its list.
    for (auto& ticket : tickets)
        (won(ticket) ? winners : others).push_back(std::move(ticket));
    std::ranges::stable_sort(winners, BestPrizeFirst);
    std::ranges::stable_sort(others, NewerFirst);
    winners.insert(winners.end(), others.begin(), others.end());
    return winners;
}

void LuckyJumboMyTicketsListLayout::Setup(std::vector<::luckyjumbo::TicketInfo> tickets, bool received, bool isResult)
{
    // Set before `Rebuild`, whose binding hands it to each row.
    isReceived = received;
    source = Ordered(std::move(tickets), received, isResult);
    Rebuild();
}

void LuckyJumboMyTicketsListLayout::AddList(const std::vector<::luckyjumbo::TicketInfo>& tickets)
{
    // Nothing is sorted again, so the rows already shown keep their indices.
    source.insert(source.end(), tickets.begin(), tickets.end());
    List().ForceUpdate(static_cast<int>(source.size()));
}

void LuckyJumboMyTicketsListLayout::Rebuild()
{
    // The template serves only as the model for the rows and is not shown itself.
    rowTemplate->GetNode().SetActive(false);
    List().Bind(rowTemplate, this, [this](LuckyJumboMyTicketsListLayoutItem& row, int index) {
        row.Initialize(
            [this](int at) -> const ::luckyjumbo::TicketInfo* {
                // The pointer leads into `source` and holds only until the vector next changes, so
                // a row asks anew at each update and keeps no pointer.
                return at >= 0 && at < static_cast<int>(source.size()) ? &source[at] : nullptr;
            },
            isReceived);
        row.UpdateData(index);
    });
    List().ForceUpdate(static_cast<int>(source.size()));
}

} // namespace Verant::Pomlet
