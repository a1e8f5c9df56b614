/*
 * Offers the draw tickets in a popup with one button for each kind in DrawKinds. Setup clones the
 * buttons and gives each its count; a tapped button reports its kind to the popup's OnSelect,
 * which passes it on to the callback from Setup. The ticket total is a separate small widget that
 * gets its count from its caller.
 */
#include "app/gacha/ticket/LootboxTicketChoicePopupLayer.h"

#include "app/core/items/ItemTypeExtension.h"
#include "app/gacha/ticket/LootboxTicketDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LootboxTicketButton);
REGISTER_COMPONENT(LootboxTicketChoicePopupLayer);
REGISTER_COMPONENT(LootboxTicketTotal);

// Adds up all entries of the kind, since a list may hold several: entries of 2 and 3 give 5, and
// no entry gives 0.
int CountTickets(const std::vector<Ticket>& tickets, ::item_enum::ItemRarity type)
{
    int count = 0;
    for (const Ticket& ticket : tickets)
        if (ticket.Type == type)
            count += ticket.Count;
    return count;
}

void LootboxTicketTotal::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(icon, countLabel, ticketIcons);
}

void LootboxTicketTotal::Setup(::item_enum::ItemRarity type, int count)
{
    SetActive(true);
    icon->SetSprite(ticketIcons->Get(type));
    countLabel->SetText("×" + std::to_string(count));
}

void LootboxTicketButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(confirmButton, disableImage, nameLabel, countLabel, icon, ticketIcons);
}

void LootboxTicketButton::Setup(::item_enum::ItemRarity type, int count, TicketKindSelect select)
{
    ticketType = type;
    onSelect = std::move(select);
    SetActive(true);
    nameLabel->SetText(LootboxTicket::TicketName(type));
    icon->SetSprite(ticketIcons->Get(type));
    countLabel->SetText(
        Localize("所持数: {0}", ItemTypeExtension::ToDetailCountString(::item_enum::gacha_ticket, count)));
    // With a count of 0 the kind stays in the list but its button is switched off; from 1 upwards
    // it can be chosen.
    SetSwitchedOn(*confirmButton, count >= 1, OffTap::TellsWhy, disableImage.Get());
    confirmButton->OnClick(this, [this] { onSelect(ticketType); });
}

void LootboxTicketChoicePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, buttonTemplate, contentArea);
}

Task<> LootboxTicketChoicePopupLayer::OnOpen()
{
    if (const Ref<Node> background = GetNode().Find("common_bg_bottomdialog"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    buttonTemplate->SetActive(false);
    // Closing this way reports nothing, so the callback from Setup runs only for a choice.
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void LootboxTicketChoicePopupLayer::Setup(const std::vector<Ticket>& tickets, TicketKindSelect select)
{
    onSelect = std::move(select);
    // Hidden here as well as in OnOpen, so the order of the two does not matter; each clone shows
    // itself in its own Setup.
    buttonTemplate->SetActive(false);
    // Adds buttons without removing earlier ones, so Setup is meant to run once for each popup.
    for (const int kind : LootboxTicket::DrawKinds) {
        const auto type = static_cast<::item_enum::ItemRarity>(kind);
        Instantiate(buttonTemplate, contentArea)
            ->Setup(type, CountTickets(tickets, type),
                    {this, [this](::item_enum::ItemRarity chosen) { OnSelect(chosen); }});
    }
}

void LootboxTicketChoicePopupLayer::OnSelect(::item_enum::ItemRarity type)
{
    Close();
    onSelect(type);
}

} // namespace Verant::Pomlet
