/*
 * Turns presses on a column of buttons into one callback and switches each button between its
 * forms. The clicks are bound at start; the callback is looked up at each press, so it may be set
 * later or be absent. Delete mode has no flag of its own here: its alternative form being active
 * stands for it. Changing the category updates the animator, the coordinate group and the delete
 * button together.
 */
#include "app/dressup/DressupSideMenu.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupCoordGroupMenu);
REGISTER_COMPONENT(DressupSideMenu);

using Dressup::MainCategory;

// The coordinate group

void DressupCoordGroupMenu::SetSaveMode(bool value)
{
    saveMode = value;
    Publish();
}

// Repeats the kept flag at each enabling, so the animator gets the current value whenever the node
// comes back.
void DressupCoordGroupMenu::OnEnable()
{
    UiComponent::OnEnable();
    Publish();
}

void DressupCoordGroupMenu::Publish()
{
    if (const Ref<Animator> animator = GetNode().Get<Animator>())
        animator->SetBool("save", saveMode);
}

// The side menu

void DressupSideMenu::ButtonSet::Describe(Fields& fields)
{
    FIELDS(type, on);
    OPTIONAL_FIELDS(name, off);
}

void DressupSideMenu::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(buttonSet);
    OPTIONAL_FIELDS(coordGroup);
}

void DressupSideMenu::OnStart()
{
    UiComponent::OnStart();
    for (const ButtonSet& entry : buttonSet) {
        // Copied so that the handlers hold the value and not a reference into the list.
        const ButtonType type = entry.type;
        entry.on->SetOnClick(this, [this, type] {
            // The form is swapped before the report, so whatever the callback does to the button
            // has the last word.
            if (type == ButtonType::Delete)
                SetButtonEnable(ButtonType::Delete, false);
            Report(type, true);
        });
        if (const Ref<Q7Button> off = entry.off ? entry.off->Get<Q7Button>() : nullptr)
            off->SetOnClick(this, [this, type] {
                if (type == ButtonType::Delete)
                    SetButtonEnable(ButtonType::Delete, true);
                Report(type, false);
            });
    }
}

// The first entry of a type wins. The pointer leads into `buttonSet` and holds only while that
// list is unchanged.
DressupSideMenu::ButtonSet* DressupSideMenu::Find(ButtonType type)
{
    for (ButtonSet& entry : buttonSet)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

void DressupSideMenu::Report(ButtonType type, bool on)
{
    if (onButtonAction)
        onButtonAction(type, on);
}

void DressupSideMenu::SetButtonEnable(ButtonType type, bool enable)
{
    ButtonSet* entry = Find(type);
    if (!entry)
        return;
    // Without an alternative the button stays visible and is only switched; with one, exactly one
    // of the two forms is active.
    if (!entry->off) {
        SetSwitchedOn(*entry->on, enable);
        return;
    }
    entry->on->SetActive(enable);
    entry->off->SetActive(!enable);
}

void DressupSideMenu::SetButtonActive(ButtonType type, bool enable)
{
    // Acts on the parent node, so the choice between the two forms is left as it is.
    if (ButtonSet* entry = Find(type))
        if (const Ref<Node> parent = entry->on->GetNode().Parent())
            parent->SetActive(enable);
}

void DressupSideMenu::EnableCoordDelete(bool enable)
{
    ButtonSet* entry = Find(ButtonType::Delete);
    if (!entry)
        return;
    // The leave report is sent only if delete mode was showing.
    if (!enable && entry->off && entry->off->IsActiveSelf()) {
        Report(ButtonType::Delete, false);
        entry->on->SetActive(true);
        // Delete mode is over, so its form goes as on every other way out of it.
        entry->off->SetActive(false);
    }
    SetSwitchedOn(*entry->on, enable);
}

void DressupSideMenu::SetCategory(MainCategory category)
{
    // MAKEUP and PERFUME give 2, WEARING gives 0, and the rest, the book included, give 1.
    const int tab = category == MainCategory::MAKEUP || category == MainCategory::PERFUME ? kFaceTab
                    : category == MainCategory::WEARING                                   ? kClosetTab
                                                                                          : kNormalTab;
    if (const Ref<Animator> animator = GetNode().Get<Animator>())
        animator->SetInt("tab", tab);
    if (coordGroup)
        coordGroup->SetSaveMode(category != MainCategory::COORDBOOK);
    if (category != MainCategory::COORDBOOK) {
        // Sent on each call for a tab other than the book, even if delete mode was not on, so the
        // callback must accept it repeatedly.
        Report(ButtonType::Delete, false);
        SetButtonEnable(ButtonType::Delete, true);
    }
}

} // namespace Verant::Pomlet
