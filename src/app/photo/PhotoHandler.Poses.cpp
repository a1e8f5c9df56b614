// Posing the characters for a photo: bigger, smaller, and the ways an avatar carries its creature.

#include "app/photo/PhotoHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/tracking/UserEvent.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/localization/LocalizeManager.h"
#include "app/photo/screens/PhotoActionCommandLayer.h"
#include "app/photo/screens/PhotoFooterLayer.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileHandler.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/sound/SoundTypes.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Verant::Pomlet {

using namespace PhotoDef;

namespace {

constexpr LayerType PoseLayerType = LayerType::Back;

// Tells a held avatar by its animation alone, so the answer changes as soon as the animation does.
bool IsPicked(const IslandHom& hom)
{
    return hom.CurrentAnimation() == IslandHom::AnimationType::Pick1;
}

// Both the start of the pinch and its loop count, or a creature would seem free during the first
// moments in the hand.
bool IsPinched(const IslandPomlet& pomlet)
{
    return pomlet.CurrentAnimation() == PomletAnimationType::PinchIn ||
           pomlet.CurrentAnimation() == PomletAnimationType::PinchLoop;
}

/// Whether the avatar's outfit allows the pose.
bool Allows(const IslandHom& hom, ExternalPomletAttachType type)
{
    using enum ExternalPomletAttachType;
    switch (type) {
    case RidePomlet:
    case RidePomlet2:
        return hom.CanRidePomlet();
    case HomHug1:
        return hom.CanHugPomlet1();
    case HomHug2:
        return hom.CanHugPomlet2();
    case HomHug3:
        return hom.CanHugPomlet3();
    case HomHug4:
        return hom.CanHugPomlet4();
    case HomHead:
        return hom.CanHeadPomlet();
    case Pomlet:
    case Pomlet2:
        return hom.CanAttachPomlet();
    case None:
        return true;
    }
    // The type comes from a cast integer, so it may match no enumerator; such a pose is allowed,
    // as `None` is.
    return true;
}

// Null stands for a missing list as well as an index past its end: asking for index 3 of two
// creatures gives null instead of reading outside the list.
template<typename T>
Ref<T> At(const std::shared_ptr<std::vector<Ref<T>>>& list, std::size_t index)
{
    return list && index < list->size() ? (*list)[index] : nullptr;
}

} // namespace

// Grades the pair in a fixed order and returns the first reason that applies: hidden or missing,
// playing with an item, held by a finger, nothing to change to. `nextConfig` is cleared at the
// start and holds a value only with `Success`, so a caller may test either one.
ActionNGType PhotoHandler::GetNextAttachConfig(std::optional<AttachConfig>& nextConfig, const IslandHom* hom,
                                               const IslandPomlet* pomlet)
{
    nextConfig.reset();
    if (!hom || !pomlet || !hom->SafeActiveSelf() || !pomlet->SafeActiveSelf())
        return ActionNGType::TargetHide;
    if (pomlet->Agent() && pomlet->Agent()->IsPomletActionPlaying())
        return ActionNGType::PlayActionItem;
    if (IsPicked(*hom) || IsPinched(*pomlet))
        return ActionNGType::TargetPick;
    const std::vector<AttachConfig>& configs = pomlet->AttachConfigs();
    // With a single pose there is nothing to switch to, whatever the outfit allows.
    if (configs.size() < 2)
        return ActionNGType::CommandFailure;

    // Keeps the creature's own order of poses, which is the order that repeated commands step
    // through.
    std::vector<AttachConfig> allowed;
    std::ranges::copy_if(configs, std::back_inserter(allowed), [&](const AttachConfig& config) {
        return Allows(*hom, static_cast<ExternalPomletAttachType>(config.type));
    });
    // An outfit that allows none of the poses leaves nothing to change to.
    if (allowed.empty())
        return ActionNGType::CommandFailure;

    // The pose after the creature's present one, or the first when it is the last or not among them.
    std::size_t next = 0;
    const int current = static_cast<int>(pomlet->AttachType());
    // Stops one short of the end so that `index + 1` stays in range. Of three allowed poses, a
    // creature at index 1 moves to 2; one at index 2 is never matched, so `next` stays 0 and the
    // cycle starts over.
    for (std::size_t index = 0; index + 1 < allowed.size(); ++index) {
        if (allowed[index].type == current)
            next = index + 1;
    }
    const AttachConfig& candidate = allowed[next];
    // When the only allowed pose is the present one, the step lands on it again. The avatar is
    // compared too, since it keeps an attach type of its own beside the creature's.
    if (candidate.type == static_cast<int>(hom->AttachType()) || candidate.type == current)
        return ActionNGType::CommandFailure;
    nextConfig = candidate;
    return ActionNGType::Success;
}

// Works out the next pose at the moment of use instead of taking one from the panel, because the
// pair may have been hidden or picked up since the button was graded. The reason for a refusal is
// dropped here; the caller learns only whether a change began.
bool PhotoHandler::CharacterAttachChange(bool isMyAttach, float homDefaultScale)
{
    const Ref<CreatureOperator>& creatures = scene.creatureOperator;
    if (!creatures)
        return false;
    // The other player's avatar is paired with that player's own creature, not with whichever
    // comes first in the island's list.
    const Ref<IslandHom> hom = isMyAttach ? creatures->MyHom() : creatures->OthersHom();
    const Ref<IslandPomlet> pomlet = isMyAttach ? creatures->MyPomlet() : creatures->OtherMyPomlet();
    std::optional<AttachConfig> next;
    GetNextAttachConfig(next, hom.Get(), pomlet.Get());
    if (!next)
        return false;
    // The scene's taps wait while the pair jumps out and back in.
    return creatures->ChangeAttachState(hom, pomlet, *next,
                                        {this,
                                         [this] {
                                             if (scene.setTapBlock)
                                                 scene.setTapBlock(true);
                                         }},
                                        {this,
                                         [this] {
                                             if (scene.setTapBlock)
                                                 scene.setTapBlock(false);
                                         }},
                                        {this, [this](SeType type) { PlaySe(type); }}, homDefaultScale);
}

void PhotoHandler::ChangeActionCommandLayer(bool isOn)
{
    if (isOn)
        OpenActionCommandLayer().Forget();
    else
        CloseActionCommandLayer(false);
}

Task<> PhotoHandler::OpenActionCommandLayer()
{
    // Opening suspends while the profile loads and the layer is added, so a panel on its way must
    // block a second one just as a shown panel does.
    if (actionCommandLayer || actionCommandOpening)
        co_return;
    // Lowers the flag if the coroutine ends early; left raised, it would keep the panel from ever
    // opening again.
    Hold opening({this, [this] { actionCommandOpening = false; }});
    actionCommandOpening = true;
    // Stays null when there is no other player's code or no profile handler, and the panel is set
    // up with that null.
    Ref<ProfileData> owner;
    if (!otherCode.empty() && profileHandler)
        owner = co_await profileHandler->LoadProfileData(otherCode);
    const Ref<PhotoActionCommandLayer> panel = co_await LayerHandler().AddLayerAsync<PhotoActionCommandLayer>(
        PoseLayerType, SubLayerType::PhotoActionCommandLayer);
    opening.Release();
    actionCommandLayer = panel;
    panel->Setup(UserModel(), owner, scene.creatureOperator, scene.getTapBlock,
                 {this, [this](ActionCommandType command, ActionTargetCategory category, ActionTargetType target,
                               ActionNGType grade) { OnActionCommandButton(command, category, target, grade); }});
}

void PhotoHandler::CloseActionCommandLayer(bool force)
{
    if (const Ref<PhotoActionCommandLayer> panel = actionCommandLayer.Lock()) {
        panel->Close(force ? Trellis::CloseMode::Force : Trellis::CloseMode::Normal);
        actionCommandLayer = nullptr;
    }
    // Told even when no panel was found, so that the footer doesn't go on showing the commands as
    // open.
    if (const Ref<PhotoFooterLayer> bar = footer.Lock())
        bar->CloseActionCommand();
}

void PhotoHandler::OnActionCommandButton(ActionCommandType commandType, ActionTargetCategory targetCategory,
                                         ActionTargetType targetType, ActionNGType ngType)
{
    // Later steps use the operator without checking it again, so its absence has to be caught
    // here.
    if (commandType == ActionCommandType::None || !scene.creatureOperator || !scene.creatureOperator->MyPomlet())
        return;
    if (ngType != ActionNGType::Success) {
        PlaySe(SeType::NG);
        AddToast(commandType, targetType, ngType);
        return;
    }
    // A negative time means that no refusal is remembered: after a command that was let through,
    // the next refusal shows its toast at once.
    prevNgToastTime = -1;
    // The scale and combi commands take no target arguments; they read the lists filled here, so
    // this has to come first.
    SetActionCommandTarget(commandType, targetCategory, targetType);
    switch (commandType) {
    case ActionCommandType::Big:
        ActionCommandScale(true);
        break;
    case ActionCommandType::Small:
        ActionCommandScale(false);
        break;
    case ActionCommandType::Combi:
        ActionCommandCombi();
        break;
    case ActionCommandType::None:
        break;
    }
    prevCommandType = commandType;
    prevTargetType = targetType;
}

// Fills two parallel lists in which the same index makes up one target, with null for a half that
// isn't there. Both are cleared first, so a combination that matches nothing leaves them empty and
// the command then changes nothing.
void PhotoHandler::SetActionCommandTarget(ActionCommandType commandType, ActionTargetCategory targetCategory,
                                          ActionTargetType targetType)
{
    targetHomList.clear();
    targetPomletList.clear();
    const CreatureOperator& creatures = *scene.creatureOperator;
    // The one place that appends, always to both lists, which keeps their lengths equal for the
    // loop in `ActionCommandScale`.
    const auto add = [this](Ref<IslandHom> hom, Ref<IslandPomlet> pomlet) {
        targetHomList.push_back(std::move(hom));
        targetPomletList.push_back(std::move(pomlet));
    };
    // The four creature targets have consecutive values from 5 to 8: `Pomlet3` gives 7 - 5 = 2,
    // the third in the list, while `Hom1` gives 3 - 5 = -2 and is no creature target.
    const int pomletIndex = static_cast<int>(targetType) - static_cast<int>(ActionTargetType::Pomlet1);
    const bool isPomletTarget = pomletIndex >= 0 && pomletIndex < 4;

    // A pair is chosen by the avatar alone and the category is not looked at: `Hom1` is the
    // player's avatar and `Hom2` the other one.
    if (commandType == ActionCommandType::Combi) {
        if (targetType == ActionTargetType::Hom1)
            add(creatures.MyHom(), nullptr);
        else if (targetType == ActionTargetType::Hom2)
            add(creatures.OthersHom(), nullptr);
        return;
    }
    if (commandType != ActionCommandType::Big && commandType != ActionCommandType::Small)
        return;
    const CreatureOperator::PomletList& mine = creatures.MyPomletList();
    const CreatureOperator::PomletList& others = creatures.OthersPomletList();
    if (targetCategory == ActionTargetCategory::My) {
        if (targetType == ActionTargetType::Hom1) {
            add(creatures.MyHom(), nullptr);
        } else if (targetType == ActionTargetType::All) {
            // Each avatar goes in together with its own creature, so that the two are scaled in
            // one call; the remaining creatures follow one by one.
            add(creatures.MyHom(), creatures.MyPomlet());
            add(creatures.OthersHom(), creatures.OtherMyPomlet());
            for (const CreatureOperator::PomletList* list : {&mine, &others}) {
                if (!*list)
                    continue;
                for (const Ref<IslandPomlet>& pomlet : **list) {
                    // The two creatures added with their avatars can be in these lists as well,
                    // and a second entry would scale them twice for one tap.
                    if (std::ranges::find(targetPomletList, pomlet) == targetPomletList.end())
                        add(nullptr, pomlet);
                }
            }
        } else if (isPomletTarget) {
            add(nullptr, At(mine, static_cast<std::size_t>(pomletIndex)));
        }
        return;
    }
    // Within this category `Hom1` means the other player's avatar, unlike in the combi command,
    // where that one is `Hom2`.
    if (targetType == ActionTargetType::Hom1)
        add(creatures.OthersHom(), nullptr);
    else if (isPomletTarget)
        add(nullptr, At(others, static_cast<std::size_t>(pomletIndex)));
}

void PhotoHandler::ActionCommandScale(bool isBig)
{
    // One target that changes is enough for the command to count as done, so when all are scaled,
    // those already at their limit don't turn it into a refusal.
    bool changed = false;
    for (std::size_t index = 0; index < targetHomList.size(); ++index) {
        Ref<IslandHom> hom = targetHomList[index];
        Ref<IslandPomlet> pomlet = targetPomletList[index];
        // The halves are dropped separately: a held avatar stays as it is while its creature is
        // still scaled.
        if (hom && (!hom->SafeActiveSelf() || IsPicked(*hom)))
            hom = nullptr;
        if (pomlet && (!pomlet->SafeActiveSelf() || IsPinched(*pomlet)))
            pomlet = nullptr;
        if (!hom && !pomlet)
            continue;
        // Every target is measured against the player's own avatar.
        changed |= scene.creatureOperator->CharacterScale(hom, pomlet, isBig, myHomDefaultScale);
    }
    // Reached with empty lists too, and when each target was hidden, held or already at its limit.
    // It gives the refusal sound but no toast.
    if (!changed) {
        PlaySe(SeType::NG);
        return;
    }
    TrackUserEvent(isBig ? UserEvent::PhotoUseBig : UserEvent::PhotoUseSmall);
    PlaySe(isBig ? SeType::Big : SeType::Small);
}

void PhotoHandler::ActionCommandCombi()
{
    const Ref<CreatureOperator>& creatures = scene.creatureOperator;
    // The null test matters because a missing avatar is put in the target list as null, and a
    // plain search for null would find it.
    const auto holds = [this](const Ref<IslandHom>& hom) {
        return hom && std::ranges::find(targetHomList, hom) != targetHomList.end();
    };
    // At most one pair changes per command, the player's own being tried first, and each pair is
    // measured by the default scale of its own avatar.
    bool started = false;
    if (holds(creatures->MyHom()))
        started = CharacterAttachChange(true, myHomDefaultScale);
    else if (holds(creatures->OthersHom()))
        started = CharacterAttachChange(false, otherHomDefaultScale);
    // Tracked only when the change has begun, so refused taps don't count as use.
    if (started) {
        TrackUserEvent(UserEvent::PhotoUsePair);
        PlaySe(SeType::Tap);
    } else {
        PlaySe(SeType::NG);
    }
}

// Says why a command was refused. The caller has already played the refusal sound, so a toast held
// back here still leaves the tap with an answer.
void PhotoHandler::AddToast(ActionCommandType commandType, ActionTargetType targetType, ActionNGType ngType)
{
    const double now = Time::Now();
    // Only the command and the target are compared, not the reason. The time moves on only when a
    // toast is shown, so steady tapping doesn't put off the next one.
    if (commandType == prevCommandType && targetType == prevTargetType && prevNgToastTime >= 0 &&
        now - prevNgToastTime < NgToastTime)
        return;
    std::string text;
    switch (ngType) {
    case ActionNGType::Success:
        return;
    case ActionNGType::TargetPick:
        text = Localize("摘んでいる時は発動できません");
        break;
    case ActionNGType::TargetHide:
        text = Localize("非表示中は発動できません");
        break;
    case ActionNGType::PlayActionItem:
        text = Localize("アクションアイテム作動中は発動できません");
        break;
    // These grades have no text of their own; the command decides below what is said.
    case ActionNGType::CommandFailure:
    case ActionNGType::Max:
        break;
    }
    if (text.empty()) {
        if (commandType == ActionCommandType::Combi)
            text = Localize("今の服装では、/pairを発動できません");
        else if (commandType == ActionCommandType::Small)
            text = Localize("これ以上小さくなりません");
        else if (commandType == ActionCommandType::Big)
            text = Localize("これ以上大きくなりません");
    }
    if (text.empty())
        return;
    LayerHandler().AddToast(text);
    // Remembered only after a toast has really been shown, so the silent returns above leave the
    // interval untouched.
    prevNgToastTime = now;
    prevCommandType = commandType;
    prevTargetType = targetType;
}

} // namespace Verant::Pomlet
