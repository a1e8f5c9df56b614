/*
 * Turns spells, phrases and verera amounts into the entries of the footer's panels, and adds what
 * each panel has beyond the shared side panel. The data classes give an entry its key and label,
 * and the item classes add a highlight or a picture. The spell model filters what the trick panel
 * shows. The verera panel differs most: it opens by sliding, switches its node on and off, and
 * reports a cancelled choice.
 */
#include "app/park/footer/ParkFooterPanels.h"

#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "chatgen1/system/masterdata.pb.h"
#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/core/Shared.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/input/FlickGesture.h"
#include "master/trick_master.pb.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkFooterZodOvodiPanelItem);
REGISTER_COMPONENT(ParkFooterZodOvodiPanel);
REGISTER_COMPONENT(ParkFooterVoxZodOvodiPanel);
REGISTER_COMPONENT(ParkFooterMassFieldZodOvodiPanel);
REGISTER_COMPONENT(ParkFooterTemplateMessagePanel);
REGISTER_COMPONENT(ParkFooterVoxTemplateMessagePanel);
REGISTER_COMPONENT(ParkFooterMassFieldTemplateMessagePanel);
REGISTER_COMPONENT(ParkFooterVerEraPanelItem);
REGISTER_COMPONENT(ParkFooterVerEraPanel);

// The trick panel

ParkFooterSidePanelKey ParkFooterZodOvodiPanelItemData::Key() const
{
    return OriginalData->mst_zodovodi_spell_id();
}

std::string ParkFooterZodOvodiPanelItemData::Text() const
{
    return OriginalData->spell_text();
}

void ParkFooterZodOvodiPanelItem::Describe(Fields& fields)
{
    ParkFooterSidePanelItem::Describe(fields);
    FIELDS(highlightImage);
}

void ParkFooterZodOvodiPanelItem::Setup(ParkFooterSidePanelItemDataPtr data, TapCallback onTap)
{
    ParkFooterSidePanelItem::Setup(std::move(data), std::move(onTap));
    // A new entry starts unlit, whatever state its template's image was left in.
    SetHighlightEnabled(false);
}

void ParkFooterZodOvodiPanelItem::SetHighlightEnabled(bool enabled)
{
    highlightImage->SetEnabled(enabled);
}

bool ParkFooterZodOvodiPanelItem::IsHighlighted() const
{
    return highlightImage->IsEnabled();
}

// Null spells are dropped, so users of the result need no check for them. The returned list is a
// member that the next call empties and fills again, so a caller that needs it longer must copy
// it.
const std::vector<SpellPtr>& FooterSpellModel::CreateSpells()
{
    displaySpells.clear();
    for (const SpellPtr& spell : spells) {
        if (spell && !notDisplaySpellTexts.contains(spell->spell_text()))
            displaySpells.push_back(MakeShared<const ::master::MstZodovodiSpell>(*spell));
    }
    return displaySpells;
}

// The search stops at the first match, so the list must come sorted by view order, and it must
// hold no null. Orders 10, 20, 1000 and 1010 give 2; a list that begins at 1000 gives 0, which
// puts the separator before the first entry.
std::optional<int> ParkFooterZodOvodiPanel::SeparatorPosition(const std::vector<SpellPtr>& spells)
{
    for (std::size_t index = 0; index < spells.size(); ++index) {
        if (spells[index]->view_order() >= SecondGroupViewOrder)
            return static_cast<int>(index);
    }
    return std::nullopt;
}

// The phrase panel

ParkFooterSidePanelKey ParkFooterTemplateMessagePanelItemData::Key() const
{
    return OriginalData->msg_id();
}

std::string ParkFooterTemplateMessagePanelItemData::Text() const
{
    return OriginalData->msg_nm();
}

template<typename Variant>
void ParkFooterPhrasePanel<Variant>::Describe(Fields& fields)
{
    Variant::Describe(fields);
    // Optional, because one of the variants comes without this button; Setup checks for it.
    OPTIONAL_FIELDS(chatButton);
}

template<typename Variant>
void ParkFooterPhrasePanel<Variant>::Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback tap,
                                           Callback<> onChatButtonTap, bool hideKey)
{
    Variant::Setup(safeArea, std::move(tap));
    if (!chatButton)
        return;
    // The mark is found by name, so the node under the button must go on being called "disable".
    SetSwitchedOn(*chatButton, !hideKey, OffTap::Refused, chatButton->GetNode().Find("disable").Get());
    chatButton->SetOnClick(this, [onChatButtonTap] { onChatButtonTap(); });
}

// The template's members are defined in this source file, so each variant that is used elsewhere
// must be instantiated here, or the program does not link.
template class ParkFooterPhrasePanel<ParkFooterSidePanel>;
template class ParkFooterPhrasePanel<ParkFooterVoxSidePanel>;
template class ParkFooterPhrasePanel<ParkFooterMassFieldSubPanel>;

// The verera panel

std::string ParkFooterVerEraPanelItemData::Text() const
{
    return Format("{0}dd", Amount);
}

void ParkFooterVerEraPanelItem::Describe(Fields& fields)
{
    ParkFooterSidePanelItem::Describe(fields);
    FIELDS(ddSpriteHolder, ddImage);
}

void ParkFooterVerEraPanelItem::Setup(ParkFooterSidePanelItemDataPtr itemData, TapCallback onTap)
{
    // The cast comes before the move, which empties `itemData`. The pointer stays good afterwards
    // because the base item keeps the data. For null or another kind of data it is null, and the
    // entry shows no picture.
    const auto* amount = dynamic_cast<const ParkFooterVerEraPanelItemData*>(itemData.get());
    ParkFooterSidePanelItem::Setup(std::move(itemData), std::move(onTap));
    ddImage->SetSprite(amount ? ddSpriteHolder->Get(amount->Amount) : nullptr);
}

const std::vector<std::int32_t>& ParkFooterVerEraPanel::SelectionAmounts()
{
    static const std::vector<std::int32_t> amounts{1, 5, 10, 50, 100, 500, 1000};
    return amounts;
}

void ParkFooterVerEraPanel::Describe(Fields& fields)
{
    ParkFooterSidePanelBase::Describe(fields);
    FIELDS(closeButton, flickGesture, backgroundImage);
}

void ParkFooterVerEraPanel::OnCreate()
{
    ParkFooterSidePanelBase::OnCreate();
    flickGesture->onFlicked.Connect(this, [this](Vec2, Vec2 vector) { Flicked(vector); });
    closeButton->SetOnClick(this, [this] {
        Close(false);
        onCancel();
    });
}

void ParkFooterVerEraPanel::Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback tap)
{
    ParkFooterSidePanelBase::Setup(safeArea, std::move(tap));
    // The base Setup has to come first, since the slide needs the safe area it stores. The instant
    // close then leaves the panel below the edge with its node inactive.
    Close(true);
}

void ParkFooterVerEraPanel::Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback tap,
                                  Callback<> cancel)
{
    Setup(safeArea, std::move(tap));
    // Close never calls this by itself; only the close button and a flick down do. A footer that
    // closes the panel after a choice therefore hears no cancel.
    onCancel = std::move(cancel);
}

void ParkFooterVerEraPanel::SetBalance(std::int64_t maxDd)
{
    for (const Ref<ParkFooterSidePanelItem>& item : itemList) {
        const auto* amount = dynamic_cast<const ParkFooterVerEraPanelItemData*>(item->Data().get());
        // With a balance of 60 the amounts 1, 5, 10 and 50 are on, and 100, 500 and 1000 are off.
        // The comparison is made in 64 bits, so a large balance is not cut short.
        item->SetInteractable(amount && maxDd >= static_cast<std::int64_t>(amount->Amount));
    }
}

void ParkFooterVerEraPanel::SetColor(const std::string& colorCode)
{
    if (const std::optional<Color> color = Color::Parse(colorCode))
        backgroundImage->SetColor(*color);
}

void ParkFooterVerEraPanel::Flicked(Vec2 screenVector)
{
    // A flick down puts the amounts aside as the close button does: whoever asked for an amount hears that none comes,
    // or the balance it brought down for the choice stays there with its buttons off.
    if (screenVector.y < 0 && IsOpen()) {
        Close(false);
        onCancel();
    }
}

void ParkFooterVerEraPanel::OpenInternal(Handlers handlers, bool instant)
{
    SlideInInternal(std::move(handlers), instant);
}

void ParkFooterVerEraPanel::OnOpenAnimationStart()
{
    ParkFooterSidePanelBase::OnOpenAnimationStart();
    // PlaySlide runs the start handler before it builds the tweens, so the node is active by the
    // time it has to move. Listeners to OpenStart are called just before that.
    GetNode().SetActive(true);
}

void ParkFooterVerEraPanel::CloseInternal(Handlers handlers, bool instant)
{
    SlideOutInternal(std::move(handlers), instant);
}

void ParkFooterVerEraPanel::OnCloseAnimationComplete()
{
    ParkFooterSidePanelBase::OnCloseAnimationComplete();
    // This comes last, so listeners to CloseComplete still find the node active.
    GetNode().SetActive(false);
}

} // namespace Verant::Pomlet::Park
