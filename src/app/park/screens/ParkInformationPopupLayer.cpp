/*
 * Builds a paged notice from page templates and keeps its buttons in step with the page shown.
 * Setup makes the pages and their dots, and OnOpen wires the buttons. Both a button press and the
 * scroll control's own change signal end in OnPanelChanged, which reads the page back from that
 * control, so no page number is kept here.
 */
#include "app/park/screens/ParkInformationPopupLayer.h"

#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/Toggle.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkInformationPopupLayer);

void ParkInformationPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, leftButton, rightButton, nextButton, pages, itemObjects, paginationToggle);
}

void ParkInformationPopupLayer::Setup(ISoundHandler* sound)
{
    soundHandler = sound;
    // The templates are switched on only while they are copied, since nothing activates the copies
    // afterwards; they are hidden again below.
    paginationToggle->GetNode().SetActive(true);
    for (const Ref<Node>& page : itemObjects)
        page->SetActive(true);
    const Ref<Node> dots = pages->Pagination();
    for (int index = 0; index < PageCount(); ++index) {
        if (dots)
            Instantiate(Ref<Node>(paginationToggle->GetNode()), dots);
        pages->AddPanel(*Instantiate(itemObjects[index], Ref<Node>(pages->GetNode())), index);
    }
    paginationToggle->GetNode().SetActive(false);
    for (const Ref<Node>& page : itemObjects)
        page->SetActive(false);
    pages->JumpToPanel(0);
    OnPanelChanged();
}

Task<> ParkInformationPopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
    okButton->SetOnClick(this, [this] { Close(); });
    leftButton->SetOnClick(this, [this] { Step(-1); });
    rightButton->SetOnClick(this, [this] { Step(1); });
    nextButton->SetOnClick(this, [this] { Step(1); });
    // Clearing first keeps a repeated opening from connecting the handler twice; it also drops
    // whatever else was connected to the signal.
    pages->onPanelChanged.Clear();
    pages->onPanelChanged.Connect(this, [this](int) { OnPanelChanged(); });
}

int ParkInformationPopupLayer::CurrentPage() const
{
    return pages->TargetPanel();
}

void ParkInformationPopupLayer::Step(int direction)
{
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::BannerSlide);
    if (direction < 0)
        pages->GoToPreviousPanel();
    else
        pages->GoToNextPanel();
    OnPanelChanged();
}

void ParkInformationPopupLayer::OnPanelChanged()
{
    const int current = CurrentPage();
    // Pages count from 0: of three, page 2 is the last, as 2 + 1 >= 3. Without pages this also
    // holds, so OK shows and next does not.
    const bool last = current + 1 >= PageCount();
    leftButton->GetNode().SetActive(current > 0);
    rightButton->GetNode().SetActive(!last);
    nextButton->GetNode().SetActive(!last);
    okButton->GetNode().SetActive(last);
}

} // namespace Verant::Pomlet::Park
