#pragma once

#include "app/park/footer/ParkFooterLayerBase.h"

#include <string>

namespace Verant::Pomlet::Park {

/// The footer of the members' club rooms: its trick and phrase panels come in from the sides by a flick or their
/// buttons, in the colour of the club's area.
class ParkFooterLayerVox final : public ParkFooterLayerBase {
public:
    void Describe(Fields& fields) override;
    /// Tints the three panels with an HTML colour; a code that does not parse leaves them as they are.
    void SetColor(const std::string& colorCode);

    ParkFooterSidePanelBase& ZodOvodiPanel() const override;
    IParkFooterTemplateMessagePanel* TemplateMessagePanel() const override;

protected:
    void SetNotDisplaySpellTexts() override;
    void OnDdPanelTransitionEventReceived(ParkFooterSidePanelTransitionEvent event) override;

private:
    Ref<ParkFooterVoxZodOvodiPanel> zodOvodiPanel;
    Ref<ParkFooterVoxTemplateMessagePanel> templateMessagePanel;
};

} // namespace Verant::Pomlet::Park
