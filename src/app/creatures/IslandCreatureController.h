#pragma once

#include "app/creatures/BusyReasons.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IAction.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/mini/IslandMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace Verant::Pomlet {

class CareHom;
class CarePomlet;
class ICellMap;
class ICellObject;
class IslandVisitEffect;
class PomletProperty;
class ISoundHandler;
class IslandActionItem;
class VizirivOverhead;

/// Owns every creature that lives on one island field: the player's avatar and creatures, and later the visitors. It
/// makes them from their parameters, stands each on its cell, gives each its agent and starts it, and passes the
/// scene's taps and moves on to them.
///
/// How a scene brings its island to life:
///
///     controller = Make<IslandCreatureController>(cellMap, "Pot", 1.0f, creatureHolder, &Sound(), hooks);
///     co_await controller->CreateCreatureAsync(homParameter, pomletParameters); // the main creature first
///     controller->UpdatePositionSubject().Subscribe(this, ...);                  // cells that creatures step on
///     controller->FieldTapped(Cell(worldPoint));                                  // the main creature walks there
///     ...
///     controller->Dispose();                                                      // when the scene unloads
///
/// The agents run by themselves from their creation on: the avatar idles, the creatures wander, idle, sleep and use
/// the island's toy. `Operable` tells whether the player may command the main creature now.
class IslandCreatureController : public Object {
public:
    /// What the scene lends the controller; each may be empty.
    struct Hooks {
        /// The worn items of one of the player's creatures changed.
        std::function<void(IslandPomlet&)> pomletItemUpdated;
        /// Whether a worn accessory is drawn behind the body.
        IslandPomlet::IsAccessoryBack isBackground;
        /// Whether the status page of that creature is open: it then stays off the toys.
        IslandPomlet::IsShownBioRecord isShownBioRecord;
        /// The island's toy, if one is placed.
        IslandPomlet::GetActionItem getActionItem;
        IIslandFeedingController* islandFeedingController = nullptr;
        /// How the rambling creature of a ramble item moves.
        IslandRambleMiniPomlet::GetRambleData getRambleData;
        /// Uploads the pictures of the avatar and of a creature, and drops a cached picture.
        ThumbnailCreator::AvatarUpload thumbnailUploadAsync;
        ThumbnailCreator::PomletUpload pomletThumbnailUploadAsync;
        ThumbnailCreator::RemoveCache removeThumbnailCacheFunc;
        /// Whether the player's creatures carry their name plates; an island that shows none leaves them off.
        bool namePlates = true;
    };

    /// Given to every avatar's placement: its back accessories draw this far below it.
    static constexpr int UnderOrderValue = 50;

    IslandCreatureController(ICellMap& potMap, std::string layerName, float creatureDefaultScale, Ref<Node> parent,
                             ISoundHandler* soundHandler, Hooks hooks);
    ~IslandCreatureController() override;

    // Creation

    /// The player's avatar and creatures, in the order given, and the rambling creatures of the placed ramble items;
    /// a creature whose rig cannot be made is left out. The avatar bursts into `skillEffectTemplate` when it works.
    Task<> CreateCreatureAsync(IslandHom::CreateParameter homCreateParam,
                               std::vector<IslandPomlet::CreateParameter> pomletCreateParams,
                               std::vector<IslandRambleMiniPomlet::CreateParameter> mPomletCreateParams = {},
                               Ref<Template> skillEffectTemplate = nullptr);
    /// The present-bringer, placed and given its agent; `StartMiniPomletAction` leads it in. One that was here is
    /// replaced.
    Task<> CreateCreatureAsync(IslandMiniPomlet::CreateParameter mPomletCreateParam);
    /// Hears the present-bringer put its present down.

    /// How the milestone visitor brings its creatures: any join, standing apart, or carried.
    enum class PomNpcAppearanceType { Random = 0, Individual = 1, Carry = 2 };

    /// The visiting avatar of a milestone, hidden until `EnterNpc`; one that was here is replaced.
    Task<> CreateNpcHomAsync(IslandHom::CreateParameter createParameter);
    /// Its creatures, hidden; the first joins the visitor as `appearanceType` says.
    Task<> CreateNpcPomlettesAsync(std::vector<IslandPomlet::CreateParameter> createParameters,
                                   PomNpcAppearanceType appearanceType);
    /// The visitors appear; `onFinish` when all have.
    void EnterNpc(Callback<> onFinish);
    /// The visitors leave and are removed; `onFinish` after that.
    void OutNpc(Callback<> onFinish);
    /// The visiting avatar plays that animation; `onFinish` at once when no visitor is here.
    void PlayNpcAnimation(IslandHom::AnimationType type, bool loop, Callback<> onFinish);

    /// The visiting researcher's avatar, hidden, with its agent running; one that was here is replaced.
    Task<> CreateCareHomAsync(IslandHom::CreateParameter createParameter, Ref<Template> skillEffect);
    /// The researcher's creatures, hidden, in the order given; one whose rig cannot be made is left out.
    Task<> CreateCarePomlettesAsync(std::vector<IslandPomlet::CreateParameter> createParameters);
    /// The researcher's avatar arrives with its first creature; `onFinish` when both have.
    void JumpInCareCreatures(Callback<> onFinish);
    /// The researcher's avatar leaves, its creatures 13 frames later; all are removed, then `onFinish`.
    void JumpOutCareCreatures(Callback<> onFinish);

    // Running

    /// Starts the avatar's agent and the ready agents of the creatures and the rambling creatures.
    void StartAgent();
    /// Leads the present-bringer to the step: in with its present, down with it, free, and away. Away is taken only
    /// from the free walk.
    void StartMiniPomletAction(MiniPomlet::ActionState state);
    /// Starts all but the listed creatures, busy or not.
    void StartAgentExcludeSpecifyPomlets(const std::vector<Ref<IslandPomlet>>& excluded);
    /// The tapped creature plays its own animation, if it may be operated now.
    void PomletTapped(IslandPomlet& pomlet);
    /// The main creature walks to the tapped cell, idles and goes back to its own behaviour.
    void FieldTapped(CellPosition cell);
    /// Where a tap on that cell sends the main creature: a free cell inside the field, as the cell map finds one.
    CellPosition GetTargetCell(CellPosition cell);
    void Move(ActionReason reason, CellPosition target, Callback<> onFinish);
    void PlayAgentAnimation(ActionReason reason, PomletAnimationType type, Callback<> onFinish);
    /// Plays on the main creature with its agent stopped; whoever calls it starts the agents again.
    void PlayAnimation(PomletAnimationType type, bool loop, Callback<> onFinish);
    void PlayAnimation(PomletAnimationType type, Callback<> onFinish)
    {
        PlayAnimation(type, false, std::move(onFinish));
    }

    // Arriving and leaving; `onFinish` runs when all have arrived or left, at once when nobody goes

    /// The avatar and the creature of that uid.
    void JumpInMyCreature(const std::string& pomletUid, Callback<> onFinish);
    void JumpInPomlet(const std::string& pomletUid, Callback<> onFinish);
    void JumpOutMyCreature(const std::string& pomletUid, Callback<> onFinish);
    void JumpOutPomlet(const std::string& pomletUid, Callback<> onFinish);
    void JumpOutHom(Callback<> onFinish);

    // Hit tests, through the registry; none before the creatures are made

    Ref<PotCellObject> TryGetHitCreature(const Camera& camera, Vec2 screenPoint) const;
    Ref<PotCellObject> TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const;
    Ref<IslandPomlet> TryGetHitPomlet(const Camera& camera, Vec2 screenPoint) const;
    bool TryGetHitMiniPomlet(const Camera& camera, Vec2 screenPoint) const;

    // Colours and pictures

    /// Recolours the creature; one of the player's own is remembered for its picture, and the main one's colours
    /// reach the avatar.
    void UpdatePomletColor(IslandPomlet& pomlet, const Ref<PomletProperty>& property);
    /// The avatar takes on the main creature's colours, if it wears them.
    void UpdateHomColor(const std::vector<Color>& colors);
    /// Uploads the pictures of the creatures recolored since the last upload, and the avatar's when it wears the
    /// main one's colours. A failure keeps them for the next time.
    Task<> UploadThumbnailIfNeeded(Ref<const ::fashion::Coordinate> homCoordinate);
    /// The picture of one creature, uploaded; its new address, empty when nothing was uploaded.
    Task<std::string> UploadPomletThumbnail(Ref<PomletProperty> property);
    /// The avatar's picture in that outfit, with the main creature's colours, uploaded as the profile's; its new
    /// address, empty when nothing was uploaded.
    Task<std::string> UploadHomThumbnail(Ref<const ::fashion::Coordinate> homCoordinate,
                                         std::vector<Color> mainPomletColors);
    /// The player's creatures recolored since the last upload, by uid, each as first recorded.
    const OrderedMap<std::string, Ref<PomletProperty>>& UpdatedPomletProperties() const
    {
        return updatedPomletProperties;
    }

    /// The player's creature of that uid shows its new level; nothing when none has it.
    void ShowLevelUp(const std::string& pomletUid, int level);
    /// The camera's zoom changed: the name plates hear of it.
    void OnZoom(float zoomScale);
    /// Every one of the player's creatures lets its name plate fade away.
    void DisableNamePlate();
    void SetActiveOverhead(bool active);
    /// The plate that every island and room hangs over its creatures, loaded once for the run.
    static Task<Ref<VizirivOverhead>> LoadOverheadTemplateAsync();
    /// Loads the clips that the own avatar, creatures and rambling creatures play most, in three batches, so that
    /// none of them waits for its first. After the own creatures are made.
    Task<> PreloadAnimationAsync();
    /// Hangs that plate over a creature as its own, with its name, birthday mark and the own colours or the others'
    /// by `self`; none when the template is missing or the creature has gone meanwhile.
    static Task<Ref<VizirivOverhead>> HangNamePlate(Ref<IslandPomlet> pomlet, IslandPomlet::CreateParameter param);

    /// Disposes every creature and empties the lists.
    void Dispose();

    // What the scene reads

    /// Whether the player may command the creatures: true once they are made, while none of the player's own is busy.
    const ReactiveProperty<bool>& Operable() const { return busy->Operable(); }
    /// Why each creature of the field is busy.
    BusyReasons& Busy() const { return *busy; }
    /// Every creature whose cell changes.
    const Observable<Ref<ICellObject>>& UpdatePositionSubject() const { return updatePositionSubject; }
    const std::vector<Ref<IslandPomlet>>& PomletList() const { return *pomletList; }
    const std::vector<Ref<IslandRambleMiniPomlet>>& RambleMiniPomletList() const { return *rambleMiniPomletList; }
    /// The present-bringer, or none.
    Ref<IslandMiniPomlet> LandMiniPomlet() const;
    /// The sparkle of arrivals and departures, once the creatures are made.
    const Ref<IslandVisitEffect>& VisitEffect() const { return visitEffect; }
    /// The registry of the field's creatures, once they are made.
    const Ref<CreatureOperator>& Operator() const { return creatureOperator; }
    /// The first of the player's creatures, or none.
    Ref<IslandPomlet> MainPomlet() const;
    const Ref<IslandHom>& Diz() const { return hom; }
    const Ref<IslandHom>& NpcHom() const { return npcHom; }
    const std::vector<Ref<IslandPomlet>>& NpcPomletList() const { return npcPomletList; }
    ExternalPomletAttachType NpcAttachType() const { return npcAttachType; }
    /// Told true when a visitor has been made, false when it has left; also when unchanged.
    const ReactiveProperty<bool>& NpcHomObserver() const { return npcHomObserver; }
    ICellMap& Map() const { return potMap; }
    /// The visiting researcher's avatar and creatures while they are here.
    const Ref<CareHom>& GetCareHom() const { return careHom; }
    const std::vector<Ref<IslandPomlet>>& CarePomletList() const { return *carePomletList; }
    /// Told true when the researcher's avatar has been made, false when it has left; also when unchanged.
    const ReactiveProperty<bool>& CareHomObserver() const { return careHomObserver; }

private:
    PotCellObject::Announce Announcer();
    Ref<IslandPomlet> FindPomlet(const std::string& uid) const;
    bool NpcLedByPomlet() const;
    void StartRambleMiniPomletAgents();
    Task<> EnterNpcAsync(Ref<CreatureOperator::Waiter> waiter);
    Task<> OutNpcAsync(Ref<CreatureOperator::Waiter> waiter);
    void RemoveNpc(Callback<> onFinish);
    Task<> JumpOutCareAsync(Ref<CreatureOperator::Waiter> waiter);
    void RemoveCareCreatures(Callback<> onFinish);

    ICellMap& potMap;
    Ref<Node> parent;
    std::string layerName;
    float creatureDefaultScale;
    ISoundHandler* soundHandler;
    Hooks hooks;
    /// Shared with the registry, which sees every change.
    std::shared_ptr<std::vector<Ref<IslandPomlet>>> pomletList = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    Ref<CreatureOperator> creatureOperator;
    Ref<IslandVisitEffect> visitEffect;
    Ref<IslandHom> hom;
    Ref<IslandMiniPomlet> miniPomlet;
    /// Shared with the registry too.
    CreatureOperator::RambleMiniPomletList rambleMiniPomletList =
        std::make_shared<std::vector<Ref<IslandRambleMiniPomlet>>>();
    MiniPomlet::ActionState miniPomletCurrentActionState = MiniPomlet::ActionState::None;
    OrderedMap<std::string, Ref<PomletProperty>> updatedPomletProperties;
    Subject<Ref<ICellObject>> updatePositionSubject;
    SubscriptionGroup disposables;
    Ref<BusyReasons> busy = Make<BusyReasons>();
    Ref<IslandHom> npcHom;
    std::vector<Ref<IslandPomlet>> npcPomletList;
    ExternalPomletAttachType npcAttachType = ExternalPomletAttachType::None;
    ReactiveProperty<bool> npcHomObserver{false};
    Ref<CareHom> careHom;
    /// Shared with the registry while the researcher is here.
    std::shared_ptr<std::vector<Ref<IslandPomlet>>> carePomletList = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    ReactiveProperty<bool> careHomObserver{false};
};

} // namespace Verant::Pomlet
