#pragma once

#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/park/ParkDefines.h"
#include "app/park/player/ParkPlayerCreatureProperties.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace chatuser {
class ChatUser;
}
namespace item {
class FeedEffectData;
}

namespace Verant::Pomlet {
class ICellMap;
class ISoundHandler;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// What a room hands each of its players.
struct ParkPlayerSetup {
    ICellMap* potMap = nullptr;
    Ref<Node> parent;
    ISoundHandler* soundHandler = nullptr;
    float scale = ParkDefines::CreatureScale;
    /// Whether the room has loaded far enough for its players to appear.
    std::function<bool()> isReadyScene;
};

/// One user of a park room, with an avatar and a creature, and a queue of tasks through which what the user does in
/// the room is played one after another. The room and its features reach a user's figures only through it.
class ParkPlayer : public Object {
public:
    /// How long a line that the user said stays over the pair.
    static constexpr double BalloonSeconds = 5;

    ParkPlayer(bool self, std::string mycode, bool jumpIn, ParkPlayerSetup setup);
    ~ParkPlayer() override;

    /// Builds the avatar and the creature, and shows the player once it is ready.
    Task<> SetupCreature(IslandHom::CreateParameter homParameter, IslandPomlet::CreateParameter pomletParameter,
                         Callback<> onJumpIn);
    const std::string& MyCode() const;
    bool Self() const;
    /// The initial properties are set, both figures exist, and the player is neither busy nor gone.
    bool Ready() const;
    const ReactiveProperty<bool>& Appeared() const;
    /// The avatar and the creature, each of which may be missing.
    Ref<IslandHom> Diz() const;
    Ref<IslandPomlet> Pomlet() const;
    /// The look the player was set up with.
    Ref<const ::chatuser::ChatUser> UserData() const;
    void SetUserData(Ref<const ::chatuser::ChatUser> user);
    const std::optional<ParkPlayerCreatureProperties>& InitialCreatureProperties() const;

    /// Shows the player once it is ready: a jumping-in player jumps in, shows its names, the creature's level-up
    /// when `levelUpValue` is above 0, and then runs `onJumpIn`.
    void Show(Callback<> onJumpIn, int levelUpValue);
    void SetInitialProperties(const ParkPlayerCreatureProperties& properties);
    virtual ParkPlayerCreatureProperties GetCurrentCreatureProperties() const;

    void AddLeaveTask(Callback<> onFinish);
    void AddMoveTask(ParkDefines::ParkOperationCreatureType creatureType, CellPosition cellPosition,
                     AvatarDef::Direction direction, Callback<> onComplete);
    void AddLiftTask(ParkDefines::ParkOperationCreatureType creatureType);
    /// The text as it was typed: the balloon shows it through `OthersText`.
    void AddTextMessageTask(std::string text, bool playSe);
    void AddWritingTask(bool active);
    void AddShowerTask(Callback<> onFinish);
    void AddFeedTask(Ref<const ::item::FeedEffectData> effect, Callback<> onFinish);
    bool RunningTaskExists() const;
    std::string GetTaskQueueStateString() const;

    void JumpOut(Callback<> onFinish);
    void UpdatePomletColor(const std::array<Color, 3>& colors);
    void UpdatePomletSatiation(int satiation);
    void UpdatePomletSize(int size, float parkScale);
    /// Destroys the figures and ends the player's subscriptions and tasks.
    void Dispose();

private:
    using TaskFactory = std::function<Task<>()>;

    void AddTask(TaskFactory task);
    Task<> RunTasks();
    void ApplyInitialProperties();
    void Activate(bool active);
    Task<> JumpOutTask(Callback<> onFinish);
    Task<> MoveTask(ParkDefines::ParkOperationCreatureType creatureType, CellPosition cellPosition,
                    AvatarDef::Direction direction, Callback<> onComplete);
    Task<> SayTask(std::string text);
    void ShowLine(const std::string& text);

    bool self;
    std::string mycode;
    bool jumpIn;
    ParkPlayerSetup setup;
    Ref<IslandHom> hom;
    Ref<IslandPomlet> pomlet;
    std::string pomletName;
    Ref<const ::chatuser::ChatUser> userData;
    std::optional<ParkPlayerCreatureProperties> initialProperties;
    ReactiveProperty<bool> appeared{false};
    Callback<> pendingJumpIn;
    bool busy = false;
    bool disposed = false;
    bool writing = false;
    std::deque<TaskFactory> tasks;
    bool runningTask = false;
    ScopedSubscription lineTimer;
};

} // namespace Verant::Pomlet::Park
