/*
 * Shows the number of tickets held and, in a balloon, how soon they expire. Times are Unix
 * milliseconds, and the remaining time is worked out only when UpdateContent runs, so the text
 * does not count down by itself. SetDelegate has to supply the callback before the ticket button
 * is tapped.
 */
#include "app/gacha/ticket/LootboxTicketHeaderLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LootboxTicketHeaderLayer);

namespace {

constexpr std::int64_t Minute = 60'000;
constexpr std::int64_t Hour = 60 * Minute;
constexpr std::int64_t Day = 24 * Hour;

} // namespace

void LootboxTicketHeaderLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(ticketExpireLabel, ticketCountLabel, ticketButton, ticketBalloon);
}

Task<> LootboxTicketHeaderLayer::OnOpen()
{
    if (const Ref<Node> content = GetNode().Find("content"))
        SafeAreaExpansionTop(*content->Get<RectTransform>());
    ticketButton->OnClick(this, [this] { onOpenTicketList(); });
    co_await AbstractSubLayer::OnOpen();
}

void LootboxTicketHeaderLayer::SetDelegate(Callback<> open)
{
    onOpenTicketList = std::move(open);
}

void LootboxTicketHeaderLayer::SetTutorialMode(bool isTutorial)
{
    ticketButton->SetInteractable(!isTutorial);
}

// Uses the largest unit that fits and drops the rest: 5,400,000 ms, or 90 minutes, reads as 1
// hour, and anything under a minute as "soon". Time already past or more than a day away gives no
// text, which hides the balloon.
std::optional<std::string> LootboxTicketHeaderLayer::ExpiryText(std::int64_t left)
{
    if (left < 0 || left > Day)
        return std::nullopt;
    // After the check above, only exactly 86,400,000 ms gets here, as 1 day.
    if (const std::int64_t days = left / Day; days >= 1)
        return Localize("<color=#8E8E8E>あと</color><color=#FF6598>{0}</color><color=#8E8E8E>日</color>", days);
    if (const std::int64_t hours = left / Hour; hours >= 1)
        return Localize("<color=#8E8E8E>あと</color><color=#FF6598>{0}</color><color=#8E8E8E>時間</color>", hours);
    if (const std::int64_t minutes = left / Minute; minutes >= 1)
        return Localize("<color=#8E8E8E>あと</color><color=#FF6598>{0}</color><color=#8E8E8E>分</color>", minutes);
    return Localize("<color=#FF6598>まもなく</color>");
}

void LootboxTicketHeaderLayer::UpdateContent(int ticketCount, std::int64_t ticketExpireAt)
{
    ticketCountLabel->SetText(std::to_string(ticketCount));
    // Without tickets the expiry time is not looked at.
    if (ticketCount == 0) {
        ticketBalloon->SetActive(false);
        return;
    }
    const std::optional<std::string> text = ExpiryText(ticketExpireAt - TimeUtility::GetCurrentUnixTimestampMillis());
    ticketBalloon->SetActive(text.has_value());
    if (text)
        ticketExpireLabel->SetText(*text);
}

} // namespace Verant::Pomlet
