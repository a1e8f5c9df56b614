/*
 * Shows the player's draw tickets one kind at a time, as rows of a recycling list under a row of
 * tabs. The popup reads the wallet, turns the current kind's entries into one-ticket rows and
 * moves them into the list, whose cells look their ticket up by index whenever they are filled. A
 * change of tab comes back from the header through a callback and replaces the rows. The popup's
 * Setup has to come first: it sets the model that the rows are read from and gives the header that
 * callback.
 */
#include "app/gacha/ticket/LootboxTicketListPopupLayer.h"

#include "app/core/TimeUtility.h"
#include "app/gacha/ticket/LootboxTicketChoicePopupLayer.h"
#include "app/gacha/ticket/LootboxTicketDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/item_enum.pb.h"
#include "framework/list/LayoutGroup.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LootboxTicketListItem);
REGISTER_COMPONENT(LootboxTicketListLayout);
REGISTER_COMPONENT(LootboxTicketListCategoryHeader);
REGISTER_COMPONENT(LootboxTicketListPopupLayer);

namespace {

// One day in milliseconds, the unit of the expiry times: 24 × 60 × 60 × 1000.
constexpr std::int64_t TicketDay = 86'400'000;

} // namespace

void LootboxTicketListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemIcon, lineDot, nameLabel, expireTimeLabel, ticketIcons, expireTimeColor, expireTimeDeadlineNearColor);
}

void LootboxTicketListItem::Initialize(std::function<const Ticket*(int)> cellData, std::function<int()> count)
{
    getCellData = std::move(cellData);
    dataCount = std::move(count);
}

// Fills the cell for one row. Without a ticket at the index it returns false before it touches a
// widget, so the cell keeps what it showed.
bool LootboxTicketListItem::UpdateData(int index)
{
    const Ticket* ticket = getCellData ? getCellData(index) : nullptr;
    if (!ticket)
        return false;
    itemIcon->SetSprite(ticketIcons->Get(ticket->Type));
    // Off for the last row: with three tickets it shows at indexes 0 and 1 and not at 2.
    lineDot->SetActive(index != dataCount() - 1);
    nameLabel->SetText(LootboxTicket::TicketName(ticket->Type));
    expireTimeLabel->SetText(Localize("{0} まで", TimeUtility::ToPomletDateTimeString(ticket->ExpireAt)));
    // An expiry exactly a day away still has the normal colour, and one that has passed counts as
    // near, since there is no lower bound.
    const bool near = ticket->ExpireAt < TimeUtility::GetCurrentUnixTimestampMillis() + TicketDay;
    expireTimeLabel->SetColor(near ? expireTimeDeadlineNearColor : expireTimeColor);
    return true;
}

void LootboxTicketListLayout::Describe(Fields& fields)
{
    LayoutGroupScrollRect::Describe(fields);
    FIELDS(itemTemplate);
}

// The rows are stored before the list is initialised, because the cells that Create makes read
// their count and tickets from `source`. The template gives the cell size and is itself hidden, as
// it is there to be cloned.
void LootboxTicketListLayout::Setup(std::vector<Ticket> tickets)
{
    source = std::move(tickets);
    itemTemplate->SetActive(false);
    ScrollView& view = ScrollRect();
    const auto direction =
        view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal : Trellis::LayoutGroup::Scroll::Vertical;
    List().Initialize(direction, Ref<RectTransform>(view.Rectangle()), static_cast<int>(source.size()),
                      itemTemplate->Rectangle().Size(), {this, [this] { return Create(); }});
}

void LootboxTicketListLayout::UpdateSource(std::vector<Ticket> tickets)
{
    // This ends the life of the old rows, so a pointer that a cell was given earlier must not be
    // kept. UpdateData uses its pointer within the one call.
    source = std::move(tickets);
    const Ref<RectTransform> content = ScrollRect().Content();
    content->SetAnchoredY(0);
    List().ForceUpdate(static_cast<int>(source.size()));
}

Ref<UiComponent> LootboxTicketListLayout::Create()
{
    const Ref<LootboxTicketListItem> cell = Instantiate(itemTemplate, Ref<Node>(List().GetNode()));
    // The cell's functions hold the layout weakly: they don't keep it alive, and they answer null
    // and 0 once it is gone.
    const Weak<LootboxTicketListLayout> self(this);
    cell->Initialize(
        [self](int index) -> const Ticket* {
            const Ref<LootboxTicketListLayout> layout = self.Lock();
            if (!layout || index < 0 || index >= std::ssize(layout->source))
                return nullptr;
            return &layout->source[index];
        },
        [self] {
            const Ref<LootboxTicketListLayout> layout = self.Lock();
            return layout ? static_cast<int>(layout->source.size()) : 0;
        });
    return cell;
}

void LootboxTicketListCategoryHeader::TabInfo::Describe(Fields& fields)
{
    FIELDS(category, toggle, quantityText);
}

void LootboxTicketListCategoryHeader::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(toggles, tabMore);
}

void LootboxTicketListCategoryHeader::OnCreate()
{
    UiComponent::OnCreate();
    for (const TabInfo& tab : toggles) {
        const ::item_enum::ItemRarity category = tab.category;
        tab.toggle->OnValueChanged(this, [this, category](bool on) {
            // A toggle that goes off is ignored, and so is one for the category already current.
            // The second test lets Setup turn a tab on without a report, provided that it sets
            // currentCategory first.
            if (!on || category == currentCategory)
                return;
            currentCategory = category;
            if (const TabInfo* shown = FindTab(category))
                MoveTabBg(*shown);
            onChangeCategory(category);
        });
    }
}

const LootboxTicketListCategoryHeader::TabInfo*
LootboxTicketListCategoryHeader::FindTab(::item_enum::ItemRarity category) const
{
    const auto found = std::ranges::find(toggles, category, &TabInfo::category);
    return found == toggles.end() ? nullptr : &*found;
}

void LootboxTicketListCategoryHeader::MoveTabBg(const TabInfo& tab)
{
    // Measured where the highlight is placed, after the tabs have been laid out.
    const Ref<RectTransform> space = RectTransform::Of(*tabMore->GetNode().Parent());
    const Rect toggle = tab.toggle->Rectangle().BoundsIn(*space);
    const Rect highlight = tabMore->BoundsIn(*space);
    // Shifts the highlight by the distance between the two centres. With an anchored x of 10, the
    // highlight's centre at 50 and the tab's at 170, the new x is 130.
    tabMore->SetAnchoredX(tabMore->AnchoredPosition().x + (toggle.x + toggle.width / 2) -
                          (highlight.x + highlight.width / 2));
}

// The category and callback are stored even when no tab matches. The listener isn't notified here,
// so the highlight has to be moved by hand.
void LootboxTicketListCategoryHeader::Setup(::item_enum::ItemRarity category,
                                            Callback<void(::item_enum::ItemRarity)> onChange)
{
    currentCategory = category;
    onChangeCategory = std::move(onChange);
    const TabInfo* tab = FindTab(category);
    if (!tab)
        return;
    tab->toggle->SetIsOnWithoutNotify(true);
    MoveTabBg(*tab);
}

// SetIsOn may notify, but the listener then finds the category already current and returns, so
// onChangeCategory isn't called.
void LootboxTicketListCategoryHeader::Setup(::item_enum::ItemRarity category)
{
    currentCategory = category;
    if (const TabInfo* tab = FindTab(category)) {
        tab->toggle->SetIsOn(true);
        MoveTabBg(*tab);
    }
}

void LootboxTicketListCategoryHeader::SetupQuantity(::item_enum::ItemRarity category, int count)
{
    const TabInfo* tab = FindTab(category);
    if (!tab)
        return;
    // Only the retry tab is hidden at zero; the other kinds stay and show ×0.
    if (count == 0 && category == ::item_enum::RETRY) {
        tab->toggle->SetActive(false);
        return;
    }
    tab->quantityText->SetText("×" + std::to_string(count));
}

void LootboxTicketListPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, ticketCategoryHeader, ticketListLayout, noItem);
}

void LootboxTicketListPopupLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    closeButton->OnClick(this, [this] { Close(); });
}

// Starts on the normal kind each time. The counts cover all kinds, while the rows cover the
// current one.
Task<> LootboxTicketListPopupLayer::Setup(Ref<IUserModel> userModel)
{
    currentCategory = ::item_enum::NORMAL;
    model = std::move(userModel);
    // A failed reload has told the player already; the list goes on with the tickets the wallet holds.
    if (model->Wallet().TicketDirty())
        co_await model->Operator().LoadLootboxTicketAsync();
    const std::vector<Ticket> tickets = model->Wallet().LootboxTicketList();
    for (const int kind : LootboxTicket::AllKinds) {
        const auto type = static_cast<::item_enum::ItemRarity>(kind);
        ticketCategoryHeader->SetupQuantity(type, CountTickets(tickets, type));
    }
    std::vector<Ticket> shown = TicketsOfCategory();
    noItem->SetActive(shown.empty());
    ticketCategoryHeader->Setup(currentCategory,
                                {this, [this](::item_enum::ItemRarity kind) { OnChangeCategory(kind); }});
    ticketListLayout->Setup(std::move(shown));
}

// Splits each wallet entry by its count: one with a Count of 3 becomes three rows of Count 1 with
// the same expiry. A count of 0 or less still gives one row.
std::vector<Ticket> LootboxTicketListPopupLayer::TicketsOfCategory() const
{
    std::vector<Ticket> shown;
    // A row for each ticket, also of those that expire together.
    for (const Ticket& ticket : model->Wallet().LootboxTicketList())
        if (ticket.Type == currentCategory)
            shown.insert(shown.end(), std::max(ticket.Count, 1), Ticket{ticket.Type, ticket.ExpireAt, 1});
    return shown;
}

void LootboxTicketListPopupLayer::OnChangeCategory(::item_enum::ItemRarity category)
{
    currentCategory = category;
    UpdateList();
}

void LootboxTicketListPopupLayer::UpdateList()
{
    std::vector<Ticket> shown = TicketsOfCategory();
    // Read before the move below, which leaves nothing dependable in `shown`.
    noItem->SetActive(shown.empty());
    ticketListLayout->UpdateSource(std::move(shown));
}

} // namespace Verant::Pomlet
