#pragma once

#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/park/ParkDefines.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayerCreatureProperties.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/player/ParkTaskProcessor.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
} // namespace Engine
namespace chatuser {
class ChatUser;
}
namespace item {
class FeedEffectData;
}
namespace pomlet {
class ToiletInfo;
}

namespace Verant::Pomlet {
class CreatureOperator;
class ICellMap;
class ICellObject;
class ISoundHandler;
class IslandVisitEffect;
class PotShowerEffect;
class Verera;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// What a room hands each of its players: its scene, its services and the care effects of the island, bound once.
struct ParkPlayerServices {
    using PlayShowerEffect = Callback<Ref<PotShowerEffect>(IslandPomlet&, float, const Ref<Node>&, Callback<>)>;
    using PlayFeedAction =
        Callback<void(IslandPomlet&, const Ref<Node>&, Ref<const ::item::FeedEffectData>, Callback<Task<>(bool)>)>;
    using PlayExcreteVerera = Callback<void(IslandPomlet&, const ::pomlet::ToiletInfo&, float, const Ref<Node>&,
                                            Callback<>, Callback<void(Ref<Verera>)>, Callback<>, const Ref<Node>&)>;
    /// The texts of the tricks running on a user that a newcomer must see.
    using GetRunningZodOvodiActions = Callback<std::vector<std::string>(const std::string&)>;
    /// A task that continues a trick already running, made from its text; none when it cannot be made.
    using CreateZodOvodiAction = Callback<Ref<ParkTaskBase>(const std::string&)>;

    Ref<Template> skillEffectPrefab;
    ISoundHandler* soundHandler = nullptr;
    /// The room's root, under which both figures and the placeholder stand.
    Ref<Node> sceneTransform;
    /// Whether the room has finished loading.
    Callback<bool()> isReadyScene;
    PlayShowerEffect playShowerEffect;
    PlayFeedAction playFeedAction;
    PlayExcreteVerera playExcreteVerera;
    GetRunningZodOvodiActions getRunningZodOvodiActionParameters;
    CreateZodOvodiAction createZodOvodiAction;
    /// Whether creatures' name plates show their level.
    bool enablePomletLevel = false;
    /// The room's usual creature scale, which size steps start from.
    float creatureScale = ParkDefines::CreatureScale;
    /// Whether the creature's record is open, while which it stays where it is.
    IslandPomlet::IsShownBioRecord isShownBioRecord;
};

/// One user present in a park room (the own user, another or a character of the park) with the avatar and the
/// creature that stand for them, their name plates and balloons, and the queue through which everything the user
/// does is played, one step at a time. The room handler makes one per user, feeds it the room's messages as tasks and
/// disposes of it when the user leaves or the room goes.
class ParkPlayer : public Object {
public:
    using Direction = AvatarDef::Direction;
    using ScaleStatusType = PotCellObject::ScaleStatusType;
    using CreatureType = ParkDefines::ParkOperationCreatureType;
    using IsAccessoryBack = std::function<bool(const std::string&)>;

    /// Seconds that the name plates stay after the player is shown.
    static constexpr float NameDisplaySeconds = 4;
    /// Seconds that a move of the avatar, or of a held creature, takes.
    static constexpr float MoveSeconds = 1;

    ParkPlayer(bool self, std::string myCode, bool jumpIn, ParkPlayerServices services);
    ~ParkPlayer() override;

    const std::string& MyCode() const { return myCode; }
    bool Self() const { return self; }
    Ref<ParkHom> Diz() const { return diz; }
    Ref<ParkPomlet> Pomlet() const { return pomlet; }
    /// The user's look as the chat server tells it; the room sets it.
    const Ref<const ::chatuser::ChatUser>& UserData() const { return userData; }
    void SetUserData(Ref<const ::chatuser::ChatUser> user) { userData = std::move(user); }
    bool IsPomletColorChanged = false;
    bool IsAbsorbMainPomletColor = false;
    /// Turns true once, when the player is first shown.
    const ReactiveProperty<bool>& Appeared() const { return appeared; }
    bool IsAppeared() const { return appeared.Value(); }
    /// Tells of every change of cell of either figure.
    Subject<Ref<ICellObject>> UpdatePositionSubject;
    /// What ends with the player: its plates' timers and the room's watches on it.
    SubscriptionGroup Disposables;
    /// The own creature's worn items changed; empty for others.
    std::shared_ptr<const ReactiveProperty<bool>> UpdateWearingItemSubject;
    bool IsDisposed() const { return disposed; }
    bool IsBusy() const { return isBusy; }
    /// Whether either figure is there or being built: a room that lists the player again builds nothing more.
    bool HasFigures() const { return buildingFigures || diz || pomlet; }

    void SetScreenType(ParkDefines::ScreenType type) { screenType = type; }

    // Building (ParkPlayer.cpp)

    /// Builds the creature, then the avatar, then shows the player when it is ready.
    Task<> SetupCreature(IslandPomlet::CreateParameter pomletParameter, IslandHom::CreateParameter homParameter,
                         float scale, Ref<IslandVisitEffect> visitEffect, IsAccessoryBack isAccessoryBack,
                         ICellMap& map, Callback<> onJumpIn);
    /// Builds one figure on the player's map.
    Task<> CreatePomlet(IslandPomlet::CreateParameter parameter, float scale, IsAccessoryBack isAccessoryBack);
    virtual Task<> CreateIslandHom(IslandHom::CreateParameter parameter, float scale, IsAccessoryBack isAccessoryBack);
    virtual void SetupPomletAgent(ICellMap& map);
    /// Replaces both figures where they stand, with a jump out and back in.
    void ReCreateCreatuers(IslandHom::CreateParameter homCreateParameter,
                           IslandPomlet::CreateParameter pomletCreateParameter, float scale,
                           const IsAccessoryBack& isAccessoryBack);

    // Properties and showing (ParkPlayer.cpp)

    void SetInitialProperties(CellPosition homPosition, Direction homDirection, ScaleStatusType homScale,
                              CellPosition pomletPosition, Direction pomletDirection, ScaleStatusType pomletScale,
                              ExternalPomletAttachType attachType);
    void SetInitialProperties(ParkPlayerCreatureProperties creatureProperties);
    void SetInitialPropertiesNpc(ParkPlayerCreatureProperties creatureProperties, bool showHom, bool showPomlet);
    const std::optional<ParkPlayerCreatureProperties>& GetInitialProperties() const { return initialProperties; }
    const std::optional<ParkPlayerCreatureProperties>& InitialCreatureProperties() const { return initialProperties; }
    /// Moves the cells where the figures are to come into view, before they have.
    void MoveInitialCells(CellPosition hom, CellPosition pomlet)
    {
        if (initialProperties) {
            initialProperties->HomPosition = hom;
            initialProperties->PomletPosition = pomlet;
        }
    }
    virtual ParkPlayerCreatureProperties GetCurrentCreatureProperties() const;

    bool Ready() const { return IsReady(); }
    virtual bool IsReady() const;
    virtual bool ShouldShow() const;
    /// Shows the player the first time it is ready; `levelUpValue` above 0 shows the creature's new level after the
    /// jump-in.
    virtual void Show(Callback<> onJumpIn, int levelUpValue);
    void ShowNpc(bool showHom, bool showPomlet);
    virtual void ApplyInitialProperties();
    virtual void ActivateCreatures(bool showHom, bool showPomlet);

    void DisplayName();
    void DisplayName(const Ref<ParkPomlet>& parkPomlet);
    void DisplayNameNpc(bool showHom, bool showPomlet);
    virtual void SetActiveHomOverHead(bool show);
    void SetActivePomletOverHead(bool show);
    void SetActivePomletOverHead(bool show, const Ref<ParkPomlet>& parkPomlet);
    virtual void FadeOutHomName();
    void FadeOutPomletName();

    void JumpIn(Callback<> onFinish);
    void JumpIn(Callback<> onFinish, const Ref<ParkPomlet>& parkPomlet);
    virtual void JumpInCreature(Callback<> onFinish, const Ref<ParkPomlet>& parkPomlet);
    /// Waits for a running jump first; a player disposed meanwhile never calls `onFinish`, and its leave ends.
    void JumpOut(Callback<> onFinish);
    virtual void JumpOutCreature(Callback<> onFinish);
    /// Ends when no jump runs.
    virtual Task<> WaitBusy();

    /// Shows another player's words as typed; the typing balloon comes back after it while the user still types.
    virtual void ShowMessageBalloon(const std::string& text, bool playSe);
    virtual void SetWritingBalloonActive(bool active);
    virtual void ClearHomEffectAndBalloon();

    virtual void StartHomAgent();
    virtual void StopHomAgent();
    void StartPomletAgent();
    void StartPomletAgent(const Ref<ParkPomlet>& parkPomlet);
    void StopPomletAgent();

    /// New colours, when they differ from those shown.
    void UpdatePomletColor(const std::array<Color, 3>& colors);
    virtual void SetCreatureColor(const std::array<Color, 3>& colors);
    void UpdatePomletSatiation(int satiation);
    void UpdatePomletSize(int sizeInfo, float parkScale);

    /// The avatar for `Diz`, the creature for anything else.
    Ref<PotCellObject> GetCreature(CreatureType creatureType) const;

    /// Destroys the figures, ends the watches and empties the queue; afterwards nothing is shown and no task taken.
    /// A leave still jumping out ends with it, unfinished.
    void Dispose();
    /// Ends once the player is disposed, by its own leave or by its room.
    Task<> WhenDisposed() const { return gone.GetTask(); }
    virtual void DestroyCreatures();
    void DisposeTask();

    // The queue (ParkPlayer.Tasks.cpp)

    /// Takes the task unless the player is disposed or leaving.
    void AddTask(Ref<ParkTaskBase> task);
    void AddLeaveTask(Callback<> onFinish);
    void AddTextMessageTask(std::string text, bool playSe);
    void AddMoveTask(CreatureType creatureType, CellPosition cellPosition, Direction direction, Callback<> onComplete);
    void AddLiftTask(CreatureType creatureType);
    void AddWritingTask(bool active);
    void AddShowerTask(Callback<> onFinish);
    void AddPoopTask(int vereraAmount, bool trouble, Callback<> onPomletAnimationFinished,
                     Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished);
    /// Others' feeding has no effect data and nothing to call.
    void AddFeedTask(Ref<const ::item::FeedEffectData> effectData, Callback<> onFinish);
    /// A trick's task, made by the trick handler.
    void AddZodOvodiActionTask(Ref<ParkTaskBase> task);
    bool RunningTaskExists() const { return taskProcessor->RunningTaskExists(); }
    bool TaskAcceptable() const { return taskAcceptable; }
    void StopAcceptingTasks() { taskAcceptable = false; }
    std::string GetTaskQueueStateString() const;

    // Movement, lifting, joining and size (ParkPlayer.Movement.cpp)

    /// Moves to a cell of the grid; a cell off the grid is refused.
    void MoveCreature(CreatureType creatureType, CellPosition cellPosition, Direction direction, Callback<> onComplete);
    /// Where a move heard before the figures came into view takes them once they do.
    virtual void MoveBeforeShown(CreatureType creatureType, CellPosition cellPosition, Direction direction);
    void MoveHom(CellPosition cellPosition, Direction direction, Callback<> onComplete);
    void MovePomlet(CellPosition cellPosition, Direction direction, Callback<> onComplete);
    virtual bool CanMovePomlet() const;
    virtual void LiftCreature(CreatureType creatureType);
    virtual bool CanLiftCreature() const;
    virtual bool CanPinchPomlet() const;
    Ref<PotCellObject> TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const;
    ExternalPomletAttachType GetNextAttachType() const;
    bool CanAttach() const;
    void Attach(ExternalPomletAttachType attachType, Callback<> onFinish);
    void Scale(CreatureType creatureType, ScaleStatusType status, bool instant, Callback<> onFinish);
    virtual Ref<PotCellObject> GetScaleTargetOrAttachCreature(bool target, CreatureType creatureType) const;
    Ref<PotCellObject> GetScaleTargetCreature(CreatureType creatureType) const;
    Ref<PotCellObject> GetScaleAttachedCreature(CreatureType creatureType) const;
    virtual void SetHomScaleStatus(ScaleStatusType status);
    void SetPomletScaleStatus(ScaleStatusType status);
    virtual void ApplyInitialPositionAndDirection();
    virtual void ApplyCenterPositionAndDirection(Vec3 position);
    void OnZoom(float scale);

    // Care (ParkPlayer.Care.cpp)

    void PlayHomSkillEffect();
    virtual void PlayHomSkillEff();
    void PlayShowerEffect(Callback<> onFinish);
    void PlayFeedAction(Ref<const ::item::FeedEffectData> effectData, Callback<Task<>(bool)> onFinish);
    void PlayExcreteVerera(const ::pomlet::ToiletInfo& toiletInfo, bool playHomSkillEffect,
                           Callback<> onPomletAnimationFinished, Callback<void(Ref<Verera>)> onExcreteDd,
                           Callback<> onVereraAnimationFinished);
    void PlayExcreteDefaultScaleVerera(int vereraAmount, Callback<> onPomletAnimationFinished,
                                       Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished,
                                       Ref<Node> parentTransform);
    void PlayGasAnimation(Callback<> onFinish, Callback<> onExcreteDd);

protected:
    /// The cell itself when it lies on the grid, else none.
    static std::optional<CellPosition> OnGrid(CellPosition cell);
    /// A cell of the room for a figure that was sent one off the grid.
    CellPosition PlaceOnGrid(CellPosition cell) const;
    /// Whether the avatar's join has the creature carry it (20 and above), or the avatar carry the creature.
    static bool CreatureCarries(ExternalPomletAttachType type);
    static bool AvatarCarries(ExternalPomletAttachType type);
    ExternalPomletAttachType HomAttachType() const;
    ExternalPomletAttachType PomletAttachType() const;
    /// For rooms whose players stand for the avatar otherwise.
    void SetBusy(bool busy) { isBusy = busy; }
    /// For players that come into their room in a way of their own.
    void MarkAppeared() { appeared.SetValue(true); }
    /// Shows one creature's name plate, which fades after `NameDisplaySeconds`.
    void DisplayPomletName(const Ref<ParkPomlet>& parkPomlet);
    bool IsWriting() const { return isWriting; }
    void SetWriting(bool writing) { isWriting = writing; }
    const Ref<CreatureOperator>& GetCreatureOperator() const { return creatureOperator; }
    bool HasInitialProperties() const { return initialProperties.has_value(); }
    bool IsSceneReady() const { return services.isReadyScene(); }
    std::optional<ParkPlayerCreatureProperties>& MutableInitialProperties() { return initialProperties; }

    const ParkPlayerServices services;

private:
    Task<> RunSetupCreature(IslandPomlet::CreateParameter pomletParameter, IslandHom::CreateParameter homParameter,
                            float scale, Ref<IslandVisitEffect> visitEffect, IsAccessoryBack isAccessoryBack,
                            Callback<> onJumpIn);
    Task<> RebuildCreatures(IslandHom::CreateParameter homParameter, IslandPomlet::CreateParameter pomletParameter,
                            float scale, IsAccessoryBack isAccessoryBack);
    Task<> RunJumpOut(Callback<> onFinish);
    Task<> PlayGas(Callback<> onFinish, Callback<> onExcreteDd);
    void FadeNamesLater(bool homShown, bool pomletShown, Weak<ParkPomlet> shownPomlet);

    std::string myCode;
    bool self;
    Ref<const ::chatuser::ChatUser> userData;
    Ref<ParkHom> diz;
    Ref<ParkPomlet> pomlet;
    ReactiveProperty<bool> appeared{false};
    std::optional<ParkPlayerCreatureProperties> initialProperties;
    Ref<CreatureOperator> creatureOperator;
    /// The cell map that the figures stand on, set with them.
    ICellMap* potMap = nullptr;
    bool isBusy = false;
    bool buildingFigures = false;
    bool disposed = false;
    TaskCompletionSource<> gone;
    bool isWriting = false;
    bool jumpIn;
    Ref<PotShowerEffect> activeShowerEffect;
    Ref<Node> placeHolder;
    ParkDefines::ScreenType screenType = ParkDefines::ScreenType::Normal;
    Ref<ParkTaskProcessor> taskProcessor = Make<ParkTaskProcessor>();
    bool taskAcceptable = true;
    /// The running moves of this player's own figures, which a new move of the same figure replaces.
    std::optional<Tween> homMove;
    std::optional<Tween> pomletMove;
};

} // namespace Verant::Pomlet::Park
