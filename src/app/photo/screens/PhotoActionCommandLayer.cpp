/*
 * Swaps each posing command between its button and its target lists, with one command selected at
 * a time. Setup must run first, as it stores the callbacks and wires the rows. A button click goes
 * to OpenTargetList, which closes the previous row's lists and opens the new ones; a tap in a list
 * comes back through OnTapTarget, which either closes the lists or hands the tap and its grade to
 * the callback given to Setup. prevSelectType carries the selection from one call to the next.
 */
#include "app/photo/screens/PhotoActionCommandLayer.h"

#include "app/creatures/CreatureOperator.h"
#include "app/profile/ProfileData.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using namespace PhotoDef;

REGISTER_COMPONENT(PhotoActionCommandLayer);

void PhotoActionCommandLayer::ActionLayoutData::Describe(Fields& fields)
{
    FIELDS(buttonOwner, button, text);
    OPTIONAL_FIELDS(myTarget, otherTarget, combiTarget);
}

void PhotoActionCommandLayer::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(bigButton, smallButton, combiButton);
}

std::vector<Ref<Node>> PhotoActionCommandLayer::GetButtonList() const
{
    // The row nearest the footer grows in first.
    return {combiButton.buttonOwner, smallButton.buttonOwner, bigButton.buttonOwner};
}

void PhotoActionCommandLayer::Setup(const IUserModel& model, Ref<ProfileData> owner, Ref<CreatureOperator> creatures,
                                    Callback<bool()> tapBlock, OnActionCommand onCommand)
{
    userModel = &model;
    otherData = std::move(owner);
    creatureOperator = std::move(creatures);
    getTapBlock = std::move(tapBlock);
    onActionCommand = std::move(onCommand);
    prevSelectType = ActionCommandType::None;
    SetUpRow(bigButton, ActionCommandType::Big);
    SetUpRow(smallButton, ActionCommandType::Small);
    SetUpRow(combiButton, ActionCommandType::Combi);
}

// The click handlers keep a reference to the row, which holds because the rows are members of this
// panel.
void PhotoActionCommandLayer::SetUpRow(ActionLayoutData& row, ActionCommandType type)
{
    const PhotoActionCommandTargetList::TapTarget tap{
        this, [this](ActionCommandType command, ActionTargetCategory category, ActionTargetType target,
                     ActionNGType grade) { OnTapTarget(command, category, target, grade); }};
    if (row.myTarget) {
        // Only the player's list merges the other side's grade into its every-target button. Max
        // stands for no grade, so a row without a second list changes nothing.
        Callback<ActionNGType()> otherGrade{
            this, [&row] { return row.otherTarget ? row.otherTarget->IsAllCtrl() : ActionNGType::Max; }};
        row.myTarget->Setup(creatureOperator, ActionTargetCategory::My, getTapBlock, tap, std::move(otherGrade));
    }
    if (row.otherTarget)
        row.otherTarget->Setup(creatureOperator, ActionTargetCategory::Other, getTapBlock, tap, {});
    // One carry list holds both avatars, so its category only picks the animations and goes along
    // with each tap.
    if (row.combiTarget)
        row.combiTarget->Setup(creatureOperator, otherData ? ActionTargetCategory::Other : ActionTargetCategory::My,
                               getTapBlock, tap, {});
    row.button->SetOnClick(this, [this, &row, type] {
        // Without a tap-block callback the button does nothing.
        if (getTapBlock && !getTapBlock())
            OpenTargetList(type, row.text->PlainText());
    });
}

PhotoActionCommandLayer::ActionLayoutData* PhotoActionCommandLayer::RowOf(ActionCommandType type)
{
    switch (type) {
    case ActionCommandType::Big:
        return &bigButton;
    case ActionCommandType::Small:
        return &smallButton;
    case ActionCommandType::Combi:
        return &combiButton;
    case ActionCommandType::None:
        break;
    }
    return nullptr;
}

void PhotoActionCommandLayer::ShowButtonWhenClosed(ActionLayoutData& row)
{
    const auto open = [](const Ref<PhotoActionCommandTargetList>& list) {
        return list && list->GetNode().IsActiveSelf();
    };
    // Each closing list calls this, and one may finish while the other is still open; the last one
    // brings the button back.
    if (!open(row.myTarget) && !open(row.combiTarget))
        row.button->GetNode().SetActive(true);
}

void PhotoActionCommandLayer::OpenTargetList(ActionCommandType type, const std::string& typeName)
{
    // With Big open, a click on Small closes Big's lists and brings Big's button back once they
    // are gone, hides Small's button, opens Small's lists and leaves prevSelectType at Small. For
    // None, RowOf gives null and only the closing happens.
    if (ActionLayoutData* previous = RowOf(prevSelectType)) {
        const Callback<> check{this, [previous] { ShowButtonWhenClosed(*previous); }};
        if (previous->myTarget)
            previous->myTarget->PlayCloseAnim(check);
        if (previous->combiTarget)
            previous->combiTarget->PlayCloseAnim(check);
        if (previous->otherTarget)
            previous->otherTarget->PlayCloseAnim();
    }
    ActionLayoutData* const row = RowOf(type);
    if (row)
        row->button->GetNode().SetActive(false);
    if (row && userModel) {
        if (type == ActionCommandType::Combi) {
            if (row->combiTarget)
                row->combiTarget->Open(*userModel, otherData, type, typeName);
        } else {
            if (row->myTarget)
                row->myTarget->Open(*userModel, otherData, type, typeName);
            if (row->otherTarget && otherData)
                row->otherTarget->Open(*userModel, otherData, type, typeName);
        }
    }
    prevSelectType = type;
}

void PhotoActionCommandLayer::OnTapTarget(ActionCommandType command, ActionTargetCategory category,
                                          ActionTargetType target, ActionNGType grade)
{
    if (!onActionCommand)
        return;
    // The heading is the way back: its tap closes the row and is not reported as a command.
    if (target == ActionTargetType::Owner) {
        OpenTargetList(ActionCommandType::None, {});
        return;
    }
    onActionCommand(command, category, target, grade);
}

} // namespace Verant::Pomlet
