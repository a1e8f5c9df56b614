/*
 * Runs the celebration that a pending level-up effect brings to the island, from the visitor's
 * arrival to its leaving. PlayNiceRoundLevelActionIfNeeded takes the effect, creates the visitor
 * and its creatures, then goes through entering, cheering with poppers, and leaving, one awaited
 * step after another. The entering, the cheer and the leaving each put their own completion source
 * into celebrationStep, so that member stands for the step in progress. The scene can lose its
 * creature controller during a wait, so the code looks at it again after waiting. The flight of a
 * present into the header is separate and shares none of this state.
 */
#include "app/home/PotScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/EffectPlayer.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotHeader.h"
#include "app/island/PotOperator.h"
#include "app/island/PotSceneModel.h"
#include "app/model/IUserModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "engine/assets/Resources.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "fashion/fashion.pb.h"
#include "levelup/levelup.pb.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Verant::Pomlet {

namespace {

/// How long the poppers of the visitor and of its creatures stand apart.
constexpr std::int64_t PomletPopperDelayMilliseconds = 500;
// Counted from the creatures' poppers, not from the visitor's. The visitor's popper shows at 0 ms,
// the creatures' at 500, the visitor's sound comes at 600 and the creatures' sound at 1100, so
// each sound follows its own popper by 600 ms.
constexpr std::int64_t PopperSoundDelayMilliseconds = 100;

// Both paths are fallbacks for a skin that brings no popper. If loading gives nothing either, that
// popper is left out and the celebration goes on.
constexpr const char* DizPopperTemplatePath = "Effect/PartyPopperEFF";
constexpr const char* PomletPopperTemplatePath = "Effect/PomletPartyPopperEFF";
/// Where the poppers are held: in the visitor's raised hand, and before each creature's mouth.
constexpr Vec3 DizPopperOffset{-1.6f, 4.6f, 0};
// Added to the mouth's position, or to its fallback, and not to the creature's root.
constexpr Vec3 PomletPopperOffset{-0.8f, 1.6f, 0};
/// Where a creature's mouth is when its rig names none.
constexpr Vec3 MouthFallbackOffset{0, 1.0f, 0};

/// The sounds of the visitor's popper and of its creatures'; the big popper has none of its own.
const std::map<::levelup_enum::LevelUpEffectType, std::pair<std::string, std::string>> PartyPopperSounds{
    {::levelup_enum::PARTY_POPPER_1, {ToName(SeType::Cracker), ToName(SeType::PomletCracker)}},
    {::levelup_enum::PARTY_POPPER_2, {ToName(SeType::Cracker2), ToName(SeType::PomletCracker2)}},
    {::levelup_enum::PARTY_POPPER_3, {ToName(SeType::Cracker3), ToName(SeType::PomletCracker3)}},
    {::levelup_enum::PARTY_POPPER_4, {ToName(SeType::Cracker4), ToName(SeType::PomletCracker4)}},
    {::levelup_enum::PARTY_POPPER_BIG_1, {std::string(), std::string()}},
};

/// The visitor's own creatures, as the celebration describes them.
std::vector<IslandPomlet::CreateParameter> NpcPomlets(const ::levelup::LevelUpEffect& effect)
{
    std::vector<IslandPomlet::CreateParameter> parameters;
    for (const ::levelup::PomletGlance& glance : effect.pomlet_glance_list()) {
        IslandPomlet::CreateParameter parameter;
        parameter.pomletId = glance.mst_pomlet_id();
        parameter.name = glance.nickname();
        for (const auto& item : glance.wearing_items())
            parameter.wearingItems.push_back(item.id());
        // Every creature of the visitor starts with the same position and direction, however many
        // the effect lists.
        parameter.position = Pot::Define::PotNpcPomletPosition;
        parameter.direction = Pot::Define::PotNpcPomletDirection;
        // Colour and size are optional in the message. When one is absent, the parameter keeps its
        // default instead of taking an empty message's values.
        if (glance.has_color())
            parameter.colors = Pomlet::ToColorArray(glance.color());
        if (glance.has_size())
            parameter.pomletSizeInfo = glance.size().size();
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

} // namespace

void PotScene::PlayMiniPomletPresentGet(Vec2 screen)
{
    // The caller doesn't wait: adding the header layer may take a while, and the flight starts
    // whenever the layer is there.
    FlyPresentIntoHeader(screen).Forget();
}

Task<> PotScene::FlyPresentIntoHeader(Vec2 screen)
{
    Ref<PotHeader> header = LayerHandler().GetLayer<PotHeader>(LayerType::Back, SubLayerType::PotHeader);
    if (!header)
        header = co_await LayerHandler().AddLayerAsync<PotHeader>(LayerType::Back, SubLayerType::PotHeader);
    // Checked again because adding the layer may also end without a header, in which case the
    // flight is dropped.
    if (header)
        header->PlayMiniPomletPresentGet(screen);
}

bool PotScene::CheckDevivComing()
{
    // Asks without taking the effect, because SetupCareCreatures asks too and the celebration
    // itself takes it only after this check.
    return static_cast<bool>(PotSceneModel::PendingLevelUpEffect());
}

Task<> PotScene::PlayNiceRoundLevelActionIfNeeded()
{
    // Without a creature controller the effect is not taken, so this has to run after
    // SetupCreatures has made one.
    if (!CheckDevivComing() || !creatureController)
        co_return;
    // The badge of new comments on the player's board rests while the visitor is here.
    UserModel().Notice().RestBadge(NoticeType::BbsMyThread, true);
    // Hidden for the length of the visit; the last step sets it again from isUiHidden.
    if (currentTree)
        currentTree->Overhead()->HideIcon(true);
    // This reference keeps the effect alive through all the waits below, up to the poppers, which
    // read it last.
    const Ref<const ::levelup::LevelUpEffect> effect = PotSceneModel::TakeLevelUpEffect();

    co_await creatureController->CreateNpcHomAsync({
        .coordinate = std::make_shared<const ::fashion::Coordinate>(effect->npc_coordinate()),
        .position = Pot::Define::PotNpcHomPosition,
        .direction = Pot::Define::PotNpcHomDirection,
    });
    // The scene may have dropped its controller while the visitor was being created, so the member
    // is tested after the wait and not only before it.
    if (!creatureController)
        co_return;
    co_await creatureController->CreateNpcPomlettesAsync(
        NpcPomlets(*effect), static_cast<IslandCreatureController::PomNpcAppearanceType>(effect->appearance_type()));
    if (!creatureController)
        co_return;

    co_await WaitForCelebrationStep(CelebrationStep::Enter);
    if (potOperator)
        potOperator->NiceRoundLevelUp();

    // The visitor cheers on its own unless a creature of its own carries it.
    const bool carried = creatureController && creatureController->NpcAttachType() != ExternalPomletAttachType::None;
    // Copies of the source share one completion, so the member, the animation callback and this
    // method all speak of the same cheer.
    const TaskCompletionSource<> cheered;
    celebrationStep = cheered;
    // Nothing will call back when the visitor is carried or the controller is gone, so the cheer
    // is settled at once; otherwise the wait further down would not end.
    if (carried || !creatureController)
        cheered.SetResult();
    else
        creatureController->PlayNpcAnimation(IslandHom::AnimationType::Npc1, false,
                                             {this, [cheered] { cheered.SetResult(); }});
    // The zero value of the enum means no popper. The poppers run while the cheer plays, and the
    // celebration goes on only when both are over.
    if (effect->effect_type() != ::levelup_enum::LevelUpEffectType{})
        co_await PlayPartyPopper(effect);
    co_await cheered.GetTask();
    // A carried visitor was not given the cheering animation, so it needs no return to idling.
    if (!carried && creatureController)
        creatureController->PlayNpcAnimation(IslandHom::AnimationType::Idle1, false, {});

    co_await WaitForCelebrationStep(CelebrationStep::Leave);
    // Takes the current UI state instead of plainly showing the icon, so a UI hidden in the
    // meantime keeps it hidden. In the player's shop the icon is left as it is.
    if (currentTree && !(potOperator && potOperator->isMyShop))
        currentTree->Overhead()->HideIcon(isUiHidden);
    UserModel().Notice().RestBadge(NoticeType::BbsMyThread, false);
}

Task<> PotScene::WaitForCelebrationStep(CelebrationStep step)
{
    // The unload cancels the step that is waited for, which ends the celebration where it stands.
    const TaskCompletionSource<> finished;
    // Stored before the controller is asked to move anyone, so the step can be cancelled from its
    // very start. It replaces the source of the step before, which is finished by then.
    celebrationStep = finished;
    // The same callback ends the entering and the leaving. Without a controller the source is
    // completed directly, so the wait below returns at once.
    const Callback<> done{this, [finished] { finished.SetResult(); }};
    if (creatureController && step == CelebrationStep::Enter)
        creatureController->EnterNpc(done);
    else if (creatureController)
        creatureController->OutNpc(done);
    else
        finished.SetResult();
    co_await finished.GetTask();
}

Task<> PotScene::PlayPartyPopper(Ref<const ::levelup::LevelUpEffect> effect)
{
    // Taken once and passed to every wait here, so cancelling the scene ends the sequence at
    // whichever wait it has reached.
    const CancellationToken token = sceneCancellation.Token();
    // The number picks the animation state by name: kind 3 plays "shock_eff_ac_3" for the visitor
    // and "shock_eff_L_ac_3" for its creatures.
    const int kind = static_cast<int>(effect->effect_type());
    // The season may bring poppers of its own.
    const PomletSkinSetting* skin = skinDefine ? skinDefine->GetSkin("") : nullptr;
    const Ref<Template> dizPopper =
        skin && skin->partyPopper ? skin->partyPopper : Resources::TryLoad<Template>(DizPopperTemplatePath);
    const Ref<Template> pomletPopper = skin && skin->pomletPartyPopper
                                           ? skin->pomletPartyPopper
                                           : Resources::TryLoad<Template>(PomletPopperTemplatePath);
    // Whichever popper plays last tells when the celebration may go on.
    auto lastDone = std::make_shared<bool>(true);
    const auto play = [&](const Ref<Template>& popper, const std::string& state, Vec3 position) {
        if (!popper)
            return;
        // Each popper gets a new flag, and its callback holds that one. With a visitor and two
        // creatures there are three flags, and only the third is waited for. A missing template
        // returns before this, leaving the previous flag in place.
        lastDone = std::make_shared<bool>(false);
        // Drawn over the island and everyone on it.
        const Ref<Node> shown =
            EffectPlayer::PlayOneShot(*popper, state, position, Ref<Node>(&GetNode()),
                                      Pot::Define::ForemostOrderInLayer, {this, [done = lastDone] { *done = true; }});
        // It faces the island from where the visitor stands.
        shown->SetLocalEuler({0, 180, 0});
        const Vec3 scale = shown->LocalScale();
        // Together with the half turn about Y this mirrors the effect left to right but keeps its
        // depth. At unit scale a point (1, 2, 3) becomes (1, 2, -3), and the turn makes it (-1, 2,
        // 3).
        shown->SetLocalScale({scale.x, scale.y, -scale.z});
    };
    if (const Ref<IslandHom> visitor = creatureController ? creatureController->NpcHom() : nullptr)
        play(dizPopper, Format("shock_eff_ac_{0}", kind), visitor->GetNode().WorldPosition() + DizPopperOffset);
    co_await DelayMilliseconds(PomletPopperDelayMilliseconds, token);
    bool pomletPopped = false;
    for (const ::levelup::PomletGlance& glance : effect->pomlet_glance_list()) {
        // Fetched anew for each glance; without a controller the list is empty and no creature is
        // found.
        const auto& npcs = creatureController ? creatureController->NpcPomletList() : std::vector<Ref<IslandPomlet>>{};
        const auto found = std::ranges::find_if(
            npcs, [&](const Ref<IslandPomlet>& npc) { return npc && npc->PomletId() == glance.mst_pomlet_id(); });
        if (found == npcs.end())
            break;
        const Ref<Node> mouth = (*found)->GetNode().FindDescendant("MouthPosition");
        // A creature at (2, 0, 0) whose rig has no such node gets its mouth at (2, 1, 0), and its
        // popper at (1.2, 2.6, 0).
        const Vec3 at = mouth ? mouth->WorldPosition() : (*found)->GetNode().WorldPosition() + MouthFallbackOffset;
        play(pomletPopper, Format("shock_eff_L_ac_{0}", kind), at + PomletPopperOffset);
        pomletPopped = true;
    }
    co_await DelayMilliseconds(PopperSoundDelayMilliseconds, token);
    // An effect type that isn't in the table plays no sound, but the delays stay the same.
    const auto sounds = PartyPopperSounds.find(effect->effect_type());
    if (sounds != PartyPopperSounds.end())
        SoundHandler().PlaySystemSe(sounds->second.first);
    // With no creature found, both the extra delay and the second sound are skipped.
    if (pomletPopped) {
        co_await DelayMilliseconds(PomletPopperDelayMilliseconds, token);
        if (sounds != PartyPopperSounds.end())
            SoundHandler().PlaySystemSe(sounds->second.second);
    }
    // A popper that has gone counts as played to its end.
    co_await WaitUntil(this, [lastDone] { return *lastDone; }, token);
}

} // namespace Verant::Pomlet
