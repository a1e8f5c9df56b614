/*
 * Runs a row of creature buttons and a storage button, and moves a frame to show which is chosen.
 * Setup clones an inactive template for each creature; a tap goes from the clone to OnTapPomlet,
 * which records the uid, tells the owner and then moves the frame. The owner can also move the
 * frame without a tap, through MarkPomlet or SelectedInStorage. Setup supplies the callbacks that
 * taps call, so it has to come before them.
 */
#include "app/dressup/pomlet/DressupPomletChangePanel.h"

#include "app/assets/SpriteWaiter.h"
#include "app/model/account/PomletProperty.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupPomletChangeButton);
REGISTER_COMPONENT(DressupPomletChangePanel);

// One button

void DressupPomletChangeButton::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(button, thumbnail, defaultThumbnail, selectedFrame);
}

void DressupPomletChangeButton::OnCreate()
{
    // Connected once on creation; the lambda reads both members at tap time, so it uses whatever
    // the latest Setup stored.
    button->OnClick(this, [this] { onTap(pomletProperty); });
}

void DressupPomletChangeButton::Setup(Ref<PomletProperty> pomlet, Callback<void(Ref<PomletProperty>)> tap)
{
    pomletProperty = std::move(pomlet);
    onTap = std::move(tap);
    // The creature must not be null here, as its uid names the node.
    GetNode().SetName(pomletProperty->PomletUid());
    RefreshThumbnail();
}

void DressupPomletChangeButton::RefreshThumbnail()
{
    if (!pomletProperty)
        return;
    // The species picture is shown first and stays until the callback below swaps the two, so the
    // button has a picture while the uploaded one loads.
    defaultThumbnail->GetNode().SetActive(true);
    defaultThumbnail->SetPomletThumbnailAsync(pomletProperty->PomletId(), false, IconSize::S);
    if (pomletProperty->ThumbUrl().empty()) {
        thumbnail->GetNode().SetActive(false);
        return;
    }
    thumbnail->SetTextureAsync(pomletProperty->ThumbUrl(), 0, false, {this, [this] {
                                                                          thumbnail->GetNode().SetActive(true);
                                                                          defaultThumbnail->GetNode().SetActive(false);
                                                                      }});
}

void DressupPomletChangeButton::SetSelected(bool selected)
{
    selectedFrame->SetActive(selected);
}

// The panel

void DressupPomletChangePanel::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(openButton, pomletStorageButton, pomletStorageSelectedFrame, pomletSelectParent, pomletSelectButton,
           canvasGroup);
}

void DressupPomletChangePanel::OnCreate()
{
    // An x scale of 0 keeps the row flat and unseen until the first ToggleShow, in step with
    // opened starting as false.
    pomletSelectParent->SetLocalScale({0, 1, 1});
    pomletSelectButton->GetNode().SetActive(false);
    openButton->OnClick(this, [this] { ToggleShow(); });
    pomletStorageButton->OnClick(this, [this] { onSelectStorage(); });
}

void DressupPomletChangePanel::Setup(const std::vector<Ref<PomletProperty>>& pomlets,
                                     Callback<void(Ref<PomletProperty>)> onSelect, Callback<> onStorage,
                                     const std::string& selectedUid)
{
    onSelectPomlet = std::move(onSelect);
    onSelectStorage = std::move(onStorage);
    selectedPomletUid = selectedUid;
    // The template stays inactive and only its clones are seen, which is why each clone is
    // activated in the loop.
    pomletSelectButton->GetNode().SetActive(false);
    bool matched = false;
    for (const Ref<PomletProperty>& pomlet : pomlets) {
        const auto button = Instantiate(pomletSelectButton, pomletSelectParent);
        button->GetNode().SetLocalPosition(Vec3(0));
        button->GetNode().SetActive(true);
        button->Setup(pomlet, {this, [this](Ref<PomletProperty> tapped) { OnTapPomlet(tapped); }});
        const bool selected = pomlet->PomletUid() == selectedUid;
        button->SetSelected(selected);
        matched = matched || selected;
        pomletSelectButtons.push_back(button);
    }
    // A selected creature outside the row counts as one from storage: with buttons for a and b,
    // uid c frames the storage button and clears the uid recorded above. An empty uid frames
    // nothing.
    if (!matched && !selectedUid.empty())
        SelectedInStorage();
}

void DressupPomletChangePanel::OnTapPomlet(const Ref<PomletProperty>& pomlet)
{
    selectedPomletUid = pomlet->PomletUid();
    // The owner's callback runs before the frames change, so a frame it sets while running is
    // overwritten below.
    onSelectPomlet(pomlet);
    pomletStorageSelectedFrame->SetActive(false);
    for (const Ref<DressupPomletChangeButton>& button : pomletSelectButtons)
        if (button)
            button->SetSelected(button->Pomlet()->PomletUid() == pomlet->PomletUid());
}

void DressupPomletChangePanel::SelectedInStorage()
{
    selectedPomletUid.reset();
    pomletStorageSelectedFrame->SetActive(true);
    for (const Ref<DressupPomletChangeButton>& button : pomletSelectButtons)
        if (button)
            button->SetSelected(false);
}

void DressupPomletChangePanel::MarkPomlet(const std::string& uid)
{
    // An empty row matches nothing, so it too ends with the storage button framed.
    const bool inRow = std::ranges::any_of(pomletSelectButtons, [&](const Ref<DressupPomletChangeButton>& button) {
        return button && button->Pomlet()->PomletUid() == uid;
    });
    if (!inRow) {
        SelectedInStorage();
        return;
    }
    selectedPomletUid = uid;
    pomletStorageSelectedFrame->SetActive(false);
    for (const Ref<DressupPomletChangeButton>& button : pomletSelectButtons)
        if (button)
            button->SetSelected(button->Pomlet()->PomletUid() == uid);
}

void DressupPomletChangePanel::ToggleShow()
{
    // Flipped first, because the start and end values follow the new state: opening runs from 0 to
    // 1, closing from 1 to 0.
    opened = !opened;
    // A running sequence is stopped so that two do not drive the same scale and alpha. The new one
    // starts from its full start value, so a toggle halfway through opening jumps to scale 1 and
    // then shrinks.
    if (sequence)
        sequence->Kill();
    const float from = opened ? 0.0f : 1.0f;
    const float to = opened ? 1.0f : 0.0f;
    pomletSelectParent->SetLocalScale({from, from, 1});
    const Ref<CanvasGroup> group = CanvasGroup::Of(*canvasGroup);
    group->SetAlpha(from);
    sequence = Tweens::NewSequence()
                   .Join(Tweens::Scale(pomletSelectParent, Vec3(to), duration))
                   .Join(Tweens::FadeGroup(canvasGroup, to, duration));
}

void DressupPomletChangePanel::RefreshPomletButtons()
{
    for (const Ref<DressupPomletChangeButton>& button : pomletSelectButtons)
        if (button)
            button->RefreshThumbnail();
}

} // namespace Verant::Pomlet
