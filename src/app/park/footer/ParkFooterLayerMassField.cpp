/*
 * Lets the main bar and the panels that slide over it take turns on the screen. Setup ties the
 * bar's buttons to the panels and listens to both panels' transition events. A tap opens a panel,
 * the panel reports the start of its slide, and the handler here moves the bar out of view; the
 * slide out brings it back.
 */
#include "app/park/footer/ParkFooterLayerMassField.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkFooterLayerMassField);

namespace {

/// The log trick is the mass field's own: its log is always at hand.
constexpr const char* LogSpellText = "/log";

} // namespace

void ParkFooterLayerMassField::Describe(Fields& fields)
{
    ParkFooterLayerBase::Describe(fields);
    FIELDS(mainFooterRect, openZodOvodiButton, openTemplateMessageButton, openChatButton, massFieldReloadButton,
           openChatButtonDisableObject, zodOvodiPanel, templateMessagePanel);
}

ParkFooterSidePanelBase& ParkFooterLayerMassField::ZodOvodiPanel() const
{
    return *zodOvodiPanel;
}

IParkFooterTemplateMessagePanel* ParkFooterLayerMassField::TemplateMessagePanel() const
{
    return templateMessagePanel.Get();
}

const Observable<ParkFooterSidePanelTransitionEvent>&
ParkFooterLayerMassField::ZodOvodiPanelTransitionObservable() const
{
    return zodOvodiPanel->TransitionEventObservable();
}

const Observable<ParkFooterSidePanelTransitionEvent>&
ParkFooterLayerMassField::TemplateMessagePanelTransitionObservable() const
{
    return templateMessagePanel->TransitionEventObservable();
}

void ParkFooterLayerMassField::SetNotDisplaySpellTexts()
{
    // CreateSpells compares whole command texts, so only a spell whose text is exactly "/log" is
    // left out. The set takes effect the next time the spell list is built.
    spellModel.SetNotDisplaySpellText({LogSpellText});
}

void ParkFooterLayerMassField::Setup(const ParkFooterSetup& setup)
{
    openZodOvodiButton->SetOnClick(this, [this] { zodOvodiPanel->Open(false); });
    openTemplateMessageButton->SetOnClick(this, [this] { templateMessagePanel->Open(false); });
    // The callback is looked up at the tap, so the handler may be attached before onReload is
    // filled. While it is empty a tap does nothing.
    massFieldReloadButton->SetOnClick(this, [this] {
        if (onReload)
            onReload();
    });
    SetSwitchedOn(*openChatButton, !setup.hideKey, OffTap::Refused, openChatButtonDisableObject.Get());
    // The callback is copied into the handler because `setup` is only a reference and may be gone
    // by the time of a tap.
    openChatButton->SetOnClick(this, [this, onChat = setup.onChatMessage] { OpenFreeChatInputWith(onChat, {}); });
    for (const ParkFooterSidePanelBase* panel :
         {static_cast<ParkFooterSidePanelBase*>(zodOvodiPanel.Get()), &templateMessagePanel->Panel()})
        footerSubscriptions.Add(panel->TransitionEventObservable().Subscribe(
            this, [this](ParkFooterSidePanelTransitionEvent event) { OnTransitionEventReceived(event); }));
    ParkFooterLayerBase::Setup(setup);
}

void ParkFooterLayerMassField::ShowMainFooter(bool show)
{
    // The bar goes down by its own height and the bottom inset together: 120 high with an inset of
    // 34, it slides to -154.
    const float hidden = -(mainFooterRect->Height() + GetSafeAreaSize().bottom);
    Tweens::SlideY(*mainFooterRect, show ? 0.0f : hidden, InOutDurationSec);
}

void ParkFooterLayerMassField::OnTransitionEventReceived(ParkFooterSidePanelTransitionEvent event)
{
    // The verera panel has the bar where it is.
    if (ddPanel->IsOpen())
        return;
    // Only the start events count, so the bar moves alongside the panel instead of after it. The
    // other events leave it in place.
    if (event == ParkFooterSidePanelTransitionEvent::SlideInStart)
        ShowMainFooter(false);
    else if (event == ParkFooterSidePanelTransitionEvent::SlideOutStart)
        ShowMainFooter(true);
}

// Open and Close drop a request that comes while the panel is still moving, so a quick change of
// mind here is not made up for later.
void ParkFooterLayerMassField::ShowZodOvodiPanel(bool show)
{
    if (show)
        zodOvodiPanel->Open(false);
    else
        zodOvodiPanel->Close(false);
}

void ParkFooterLayerMassField::SetZodOvodiObjectSelection(const std::string&, bool enable)
{
    // The flag is turned round: a selection that begins (true) closes the panel. The spell's id
    // plays no part.
    ShowZodOvodiPanel(!enable);
}

} // namespace Verant::Pomlet::Park
