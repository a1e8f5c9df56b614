/*
 * Shows the possible targets of one posing command and keeps a grade for each that says whether it
 * can take the command now. Setup binds the buttons once; each Open then picks which of them to
 * show and plays an animation that fits the number of creatures. While the list is open, Update
 * regrades the shown buttons, and a tap reports the grade stored last. Two lists of a row can work
 * together, one reading the other's best grade through a callback. Closing stops the grading,
 * waits for the animation, hides the node and only then tells the caller.
 */
#include "app/photo/screens/PhotoActionCommandTargetList.h"

#include "app/photo/PhotoHandler.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/profile/ProfileData.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

using namespace PhotoDef;

namespace {

// The numbered tables are indexed by creature count minus one, so they cover one to four
// creatures.
constexpr std::array<const char*, 4> MyOpenAnimationKey = {"Open01", "Open02", "Open03", "Open04"};
constexpr std::array<const char*, 4> OtherOpenAnimationKey = {"FriendOpen01", "FriendOpen02", "FriendOpen03",
                                                              "FriendOpen04"};
constexpr std::array<const char*, 4> CloseAnimationBoolKey = {"close1", "close2", "close3", "close4"};
constexpr const char* CombiOpenAnimationKey = "CombiOpen";
constexpr const char* FriendCombiOpenAnimationKey = "FriendCombiOpen";
constexpr const char* CombiCloseAnimationKey = "combiclose";
constexpr const char* FriendCombiCloseAnimationKey = "friendcombiclose";
/// How long a close boolean stays set.
constexpr int CloseFrames = 20;

using ScaleStatus = PotCellObject::ScaleStatusType;

bool IsShownOwner(const PhotoActionCommandTargetList::CommandLayoutData& data)
{
    return data.owner && data.owner->IsActiveSelf();
}

Ref<IslandPomlet> At(const CreatureOperator::PomletList& list, std::size_t index)
{
    return list && index < list->size() ? (*list)[index] : nullptr;
}

std::size_t SizeOf(const CreatureOperator::PomletList& list)
{
    return list ? list->size() : 0;
}

// The caller has already checked data.owner; text and icon are optional. Without an entity the
// icon keeps the colour it had.
void ShowCreature(PhotoActionCommandTargetList::CommandLayoutData& data, const std::string& name,
                  const IslandPomlet* pomlet)
{
    data.owner->SetActive(true);
    if (data.text)
        data.text->SetText(OthersText(name));
    if (data.icon && pomlet && pomlet->Entity())
        data.icon->SetColor(pomlet->Entity()->GetColor()[0]);
}

} // namespace

REGISTER_COMPONENT(PhotoActionCommandTargetList);

void PhotoActionCommandTargetList::CommandLayoutData::Describe(Fields& fields)
{
    FIELDS(owner, button);
    OPTIONAL_FIELDS(icon, text, grayout);
}

void PhotoActionCommandTargetList::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(actionButton, allButton, homButton, otherHomButton, pomletList, actionCommandAnimator);
}

void PhotoActionCommandTargetList::Setup(Ref<CreatureOperator> creatures, ActionTargetCategory category,
                                         Callback<bool()> tapBlock, TapTarget tap,
                                         Callback<ActionNGType()> otherButtonListActive)
{
    creatureOperator = std::move(creatures);
    targetCategory = category;
    getTapBlock = std::move(tapBlock);
    onTapTarget = std::move(tap);
    getOtherButtonListActive = std::move(otherButtonListActive);
    Bind(actionButton, ActionTargetType::Owner);
    Bind(allButton, ActionTargetType::All);
    Bind(homButton, ActionTargetType::Hom1);
    Bind(otherHomButton, ActionTargetType::Hom2);
    // The target is found by enumerator arithmetic: index 2 gives Pomlet1 + 2, so the four
    // creature enumerators must be consecutive. Buttons past the fourth get no handler.
    for (std::size_t index = 0; index < pomletList.size() && index < 4; ++index)
        Bind(pomletList[index],
             static_cast<ActionTargetType>(static_cast<int>(ActionTargetType::Pomlet1) + static_cast<int>(index)));
}

void PhotoActionCommandTargetList::Bind(CommandLayoutData& data, ActionTargetType target)
{
    if (!data.button)
        return;
    // The handler holds a reference into the layout data, so pomletList must not grow or shrink
    // once Setup has run. commandType and ngType are read at the tap, which gives the command of
    // the latest Open and the grade of the latest Update.
    data.button->SetOnClick(this, [this, &data, target] {
        if (!getTapBlock || !onTapTarget || getTapBlock())
            return;
        onTapTarget(commandType, targetCategory, target, data.ngType);
    });
}

int PhotoActionCommandTargetList::CreatureCount() const
{
    if (!creatureOperator)
        return 0;
    return static_cast<int>(SizeOf(targetCategory == ActionTargetCategory::Other ? creatureOperator->OthersPomletList()
                                                                                 : creatureOperator->MyPomletList()));
}

void PhotoActionCommandTargetList::Open(const IUserModel& userModel, const Ref<ProfileData>& otherData,
                                        ActionCommandType type, const std::string& typeName)
{
    const IUserAccountModel& account = userModel.Account();
    const PomletProperties properties = account.IslandPomletPropertyList();
    const Ref<const ::pomlet::RunawayOtherPomletInfo> runaway = account.RunawayOtherPomletInfo();
    // Carrying is the avatars' own: its list offers them alone, the island owner's too where there is one.
    const bool combi = type == ActionCommandType::Combi;
    if (allButton.owner)
        allButton.owner->SetActive(!combi);
    if (otherHomButton.owner)
        otherHomButton.owner->SetActive(combi && creatureOperator && creatureOperator->OthersHom());
    for (std::size_t index = 0; index < pomletList.size(); ++index) {
        CommandLayoutData& data = pomletList[index];
        if (!data.owner)
            continue;
        // Every creature button starts hidden, so one shown by an earlier Open does not stay when
        // its creature is gone.
        data.owner->SetActive(false);
        if (!creatureOperator || combi)
            continue;
        if (targetCategory == ActionTargetCategory::Other) {
            const Ref<IslandPomlet> pomlet = At(creatureOperator->OthersPomletList(), index);
            if (pomlet && otherData && index < otherData->PomletDataList().size())
                ShowCreature(data, otherData->PomletDataList()[index]->Name(), pomlet.Get());
            continue;
        }
        const Ref<IslandPomlet> pomlet = At(creatureOperator->MyPomletList(), index);
        if (!pomlet)
            continue;
        // The runaway takes the slot just after the player's own creatures: with two properties,
        // indices 0 and 1 use their names and index 2 the runaway's, provided the creature list
        // has a third entry.
        if (index < properties.size())
            ShowCreature(data, properties[index]->Name(), pomlet.Get());
        else if (index == properties.size() && runaway)
            ShowCreature(data, runaway->pomlet_name(), pomlet.Get());
    }

    closing = false;
    GetNode().SetActive(true);
    commandType = type;
    if (actionButton.text)
        actionButton.text->SetText(typeName);

    const bool other = targetCategory == ActionTargetCategory::Other;
    const int count = CreatureCount();
    // Carrying has one animation per category whatever the count. Otherwise three creatures on the
    // other side play FriendOpen03, and a count outside one to four plays nothing.
    if (type == ActionCommandType::Combi)
        actionCommandAnimator->Play(other ? FriendCombiOpenAnimationKey : CombiOpenAnimationKey);
    else if (count >= 1 && count <= 4)
        actionCommandAnimator->Play((other ? OtherOpenAnimationKey : MyOpenAnimationKey)[count - 1]);
}

// The node is switched only on a change, as this runs every frame. The grade is stored regardless,
// because a tap on a grey button still reports it.
void PhotoActionCommandTargetList::Grade(CommandLayoutData& data, ActionNGType grade)
{
    const bool grey = grade != ActionNGType::Success;
    if (data.grayout && data.grayout->IsActiveSelf() != grey)
        data.grayout->SetActive(grey);
    data.ngType = grade;
}

// The order of the tests decides which reason is reported: a missing or hidden avatar first, then
// one that is picked up, and only then the size limit.
ActionNGType PhotoActionCommandTargetList::GradeHom(const IslandHom* hom) const
{
    // A button for an avatar that the island lacks cannot act on it.
    if (!hom || !hom->SafeActiveSelf())
        return ActionNGType::TargetHide;
    if (hom->CurrentAnimation() == IslandHom::AnimationType::Pick1)
        return ActionNGType::TargetPick;
    // Only the limit in the command's own direction counts: at Minimum, Small fails but Big
    // succeeds.
    if ((commandType == ActionCommandType::Small && hom->ScaleStatus() == ScaleStatus::Minimum) ||
        (commandType == ActionCommandType::Big && hom->ScaleStatus() == ScaleStatus::Maximum))
        return ActionNGType::CommandFailure;
    return ActionNGType::Success;
}

// Tests in the same order as GradeHom, with a running action placed before the pinch, so a
// creature that is in both states reports PlayActionItem.
ActionNGType PhotoActionCommandTargetList::GradePomlet(const IslandPomlet* pomlet) const
{
    if (!pomlet || !pomlet->SafeActiveSelf())
        return ActionNGType::TargetHide;
    if (pomlet->Agent() && pomlet->Agent()->IsPomletActionPlaying())
        return ActionNGType::PlayActionItem;
    if (pomlet->CurrentAnimation() == PomletAnimationType::PinchIn ||
        pomlet->CurrentAnimation() == PomletAnimationType::PinchLoop)
        return ActionNGType::TargetPick;
    if ((commandType == ActionCommandType::Small && pomlet->ScaleStatus() == ScaleStatus::Minimum) ||
        (commandType == ActionCommandType::Big && pomlet->ScaleStatus() == ScaleStatus::Maximum))
        return ActionNGType::CommandFailure;
    return ActionNGType::Success;
}

void PhotoActionCommandTargetList::Update()
{
    // While the closing animation runs, the buttons keep their last look and grade.
    if (!creatureOperator || closing)
        return;
    const CreatureOperator& creatures = *creatureOperator;
    // Carrying is graded by the photo handler's own rule, whose next configuration is dropped here
    // because only the grade matters. isAllCtrl stays untouched, as Open hides the every-target
    // button for this command.
    if (commandType == ActionCommandType::Combi) {
        std::optional<AttachConfig> next;
        if (IsShownOwner(homButton))
            Grade(homButton,
                  PhotoHandler::GetNextAttachConfig(next, creatures.MyHom().Get(), creatures.MyPomlet().Get()));
        if (IsShownOwner(otherHomButton))
            Grade(otherHomButton, PhotoHandler::GetNextAttachConfig(next, creatures.OthersHom().Get(),
                                                                    creatures.OtherMyPomlet().Get()));
        return;
    }

    // Smaller enumerators count as better, so the merge relies on Success being the lowest:
    // TargetPick, Success and TargetHide together give Success, and one willing target keeps the
    // every-target button from going grey. If nothing is graded, Max remains and the button is
    // grey.
    ActionNGType best = ActionNGType::Max;
    const auto take = [&best](ActionNGType grade) { best = std::min(best, grade); };
    const bool other = targetCategory == ActionTargetCategory::Other;
    const IslandHom* firstHom = other ? creatures.OthersHom().Get() : creatures.MyHom().Get();
    if (IsShownOwner(homButton)) {
        Grade(homButton, GradeHom(firstHom));
        take(homButton.ngType);
    }
    if (!other && IsShownOwner(otherHomButton)) {
        Grade(otherHomButton, GradeHom(creatures.OthersHom().Get()));
        take(otherHomButton.ngType);
    }
    const CreatureOperator::PomletList& pomlets = other ? creatures.OthersPomletList() : creatures.MyPomletList();
    // SizeOf gives zero for a null list, so the loop body never dereferences one.
    for (std::size_t index = 0; index < pomletList.size() && index < SizeOf(pomlets); ++index) {
        CommandLayoutData& data = pomletList[index];
        if (!IsShownOwner(data))
            continue;
        Grade(data, GradePomlet((*pomlets)[index].Get()));
        take(data.ngType);
    }
    // This is what the other list's latest Update left, which may be a frame old. It can improve
    // the result but never worsen it.
    if (getOtherButtonListActive) {
        const ActionNGType others = getOtherButtonListActive();
        if (others != ActionNGType::Max && others < best)
            best = others;
    }
    isAllCtrl = best;
    if (allButton.owner)
        Grade(allButton, best);
}

void PhotoActionCommandTargetList::PlayCloseAnim(Callback<> afterward)
{
    if (!GetNode().IsActiveSelf())
        return;
    CloseAnimation(std::move(afterward)).Forget();
}

Task<> PhotoActionCommandTargetList::CloseAnimation(Callback<> afterward)
{
    closing = true;
    const bool other = targetCategory == ActionTargetCategory::Other;
    const int count = CreatureCount();
    const char* key = nullptr;
    if (commandType == ActionCommandType::Combi)
        key = other ? FriendCombiCloseAnimationKey : CombiCloseAnimationKey;
    else if (count >= 1 && count <= 4)
        key = CloseAnimationBoolKey[count - 1];
    // The boolean is held for CloseFrames frames and then cleared, so that it does not stay set
    // for the next opening. With no creatures, or more than four, there is no key and the list
    // goes without a wait.
    if (key) {
        actionCommandAnimator->SetBool(key, true);
        co_await DelayFrames(CloseFrames, Lifetime());
        actionCommandAnimator->SetBool(key, false);
    }
    // The node must be off before the callback runs: ShowButtonWhenClosed tests exactly that and
    // would otherwise leave the command's button hidden.
    GetNode().SetActive(false);
    closing = false;
    if (afterward)
        afterward();
}

} // namespace Verant::Pomlet
