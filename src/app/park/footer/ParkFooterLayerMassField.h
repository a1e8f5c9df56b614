#pragma once

#include "app/park/footer/ParkFooterLayerBase.h"

namespace Verant::Pomlet::Park {

/// The footer of the mass field: a main bar with the buttons that open the trick and phrase panels, the chat button
/// and a reload button. A panel slides up from below over the bar, which makes way while it is open.
class ParkFooterLayerMassField final : public ParkFooterLayerBase {
public:
    static constexpr float InOutDurationSec = 0.2f;

    void Describe(Fields& fields) override;
    void Setup(const ParkFooterSetup& setup) override;
    void ShowMainFooter(bool show);
    void ShowZodOvodiPanel(bool show);
    /// The trick panel closes while the player picks a target for a trick, and opens again afterwards.
    void SetZodOvodiObjectSelection(const std::string& spellId, bool enable) override;

    ParkFooterSidePanelBase& ZodOvodiPanel() const override;
    IParkFooterTemplateMessagePanel* TemplateMessagePanel() const override;
    const Observable<ParkFooterSidePanelTransitionEvent>& ZodOvodiPanelTransitionObservable() const;
    const Observable<ParkFooterSidePanelTransitionEvent>& TemplateMessagePanelTransitionObservable() const;

protected:
    void SetNotDisplaySpellTexts() override;

private:
    void OnTransitionEventReceived(ParkFooterSidePanelTransitionEvent event);

    Ref<RectTransform> mainFooterRect;
    Ref<Q7Button> openZodOvodiButton;
    Ref<Q7Button> openTemplateMessageButton;
    Ref<Q7Button> openChatButton;
    Ref<Q7Button> massFieldReloadButton;
    Ref<Node> openChatButtonDisableObject;
    Ref<ParkFooterMassFieldZodOvodiPanel> zodOvodiPanel;
    Ref<ParkFooterMassFieldTemplateMessagePanel> templateMessagePanel;
};

} // namespace Verant::Pomlet::Park
