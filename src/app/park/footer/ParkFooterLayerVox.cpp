/*
 * Gives the shared footer its two side panels, tints them together with the verera panel, and
 * settles how a closed trick panel makes way for the verera amounts.
 */
#include "app/park/footer/ParkFooterLayerVox.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkFooterLayerVox);

void ParkFooterLayerVox::Describe(Fields& fields)
{
    ParkFooterLayerBase::Describe(fields);
    FIELDS(zodOvodiPanel, templateMessagePanel);
}

ParkFooterSidePanelBase& ParkFooterLayerVox::ZodOvodiPanel() const
{
    return *zodOvodiPanel;
}

IParkFooterTemplateMessagePanel* ParkFooterLayerVox::TemplateMessagePanel() const
{
    return templateMessagePanel.Get();
}

void ParkFooterLayerVox::SetNotDisplaySpellTexts()
{
    // An empty set leaves no command out, so the list keeps each spell that was given.
    spellModel.SetNotDisplaySpellText({});
}

void ParkFooterLayerVox::SetColor(const std::string& colorCode)
{
    zodOvodiPanel->SetColor(colorCode);
    templateMessagePanel->SetColor(colorCode);
    ddPanel->SetColor(colorCode);
}

// The trick panel's state is read at each event. Open, it is left to the base's handling; closed,
// its open button shrinks to nothing at OpenStart and returns at CloseStart.
void ParkFooterLayerVox::OnDdPanelTransitionEventReceived(ParkFooterSidePanelTransitionEvent event)
{
    if (zodOvodiPanel->IsOpen())
        return ParkFooterLayerBase::OnDdPanelTransitionEventReceived(event);
    // A closed trick panel has only its open button to make way with.
    if (event == ParkFooterSidePanelTransitionEvent::OpenStart)
        zodOvodiPanel->SetOpenButtonScale({0, 0, 0});
    else if (event == ParkFooterSidePanelTransitionEvent::CloseStart)
        zodOvodiPanel->SetOpenButtonScale({1, 1, 1});
}

} // namespace Verant::Pomlet::Park
