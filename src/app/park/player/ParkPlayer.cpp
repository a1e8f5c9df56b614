#include "app/park/player/ParkPlayer.h"

#include "app/creatures/CreatureAgent.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/ICellMap.h"
#include "app/field/PotLayouter.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Node.h"

#include <sstream>

namespace Verant::Pomlet::Park {

namespace {

using ParkDefines::ParkOperationCreatureType;

/// What a user writes shows as three dots over the pair until the line is sent.
constexpr std::string_view WritingMark = "…";

} // namespace

ParkPlayer::ParkPlayer(bool isSelf, std::string code, bool jumpsIn, ParkPlayerSetup playerSetup)
    : self(isSelf), mycode(std::move(code)), jumpIn(jumpsIn), setup(std::move(playerSetup))
{}

ParkPlayer::~ParkPlayer() = default;

const std::string& ParkPlayer::MyCode() const
{
    return mycode;
}

bool ParkPlayer::Self() const
{
    return self;
}

bool ParkPlayer::Ready() const
{
    return initialProperties && (!setup.isReadyScene || setup.isReadyScene()) && hom && pomlet && !busy && !disposed;
}

const ReactiveProperty<bool>& ParkPlayer::Appeared() const
{
    return appeared;
}

Ref<IslandHom> ParkPlayer::Diz() const
{
    return hom;
}

Ref<IslandPomlet> ParkPlayer::Pomlet() const
{
    return pomlet;
}

Ref<const ::chatuser::ChatUser> ParkPlayer::UserData() const
{
    return userData;
}

void ParkPlayer::SetUserData(Ref<const ::chatuser::ChatUser> user)
{
    userData = std::move(user);
}

const std::optional<ParkPlayerCreatureProperties>& ParkPlayer::InitialCreatureProperties() const
{
    return initialProperties;
}

Task<> ParkPlayer::SetupCreature(IslandHom::CreateParameter homParameter, IslandPomlet::CreateParameter pomletParameter,
                                 Callback<> onJumpIn)
{
    const std::string layer(PotLayouter::LayerName);
    Ref<IslandHom> newHom = self ? co_await IslandHom::CreateSelfAsync(homParameter, setup.scale, setup.parent)
                                 : co_await IslandHom::CreateAsync(homParameter, setup.scale, setup.parent);
    Ref<IslandPomlet> newPomlet =
        self ? co_await IslandPomlet::CreateSelfAsync(pomletParameter, setup.scale, setup.parent)
             : co_await IslandPomlet::CreateAsync(pomletParameter, setup.scale, setup.parent);
    if (disposed) {
        // The player left while its figures were being made.
        if (newHom)
            newHom->GetNode().Destroy();
        if (newPomlet)
            newPomlet->GetNode().Destroy();
        co_return;
    }
    if (!newHom || !newPomlet || !setup.potMap) {
        // A user whose figures cannot be drawn is never shown.
        Log::Warning("The park could not draw the figures of {0}.", mycode);
        co_return;
    }
    newHom->SetSoundHandler(setup.soundHandler);
    newHom->SetupCell(layer, 0, homParameter.position, {}, {}, IslandCreatureController::UnderOrderValue);
    newHom->SetupAgent(*setup.potMap);
    newPomlet->SetSoundHandler(setup.soundHandler);
    newPomlet->SetupCell(layer, 0, pomletParameter.position, {}, {});
    newPomlet->SetupAgent(*setup.potMap, {}, {}, ParkDefines::ScreenType::Normal);
    pomletName = pomletParameter.name;
    hom = newHom;
    pomlet = newPomlet;
    co_await IslandCreatureController::HangNamePlate(newPomlet, pomletParameter);
    Activate(false);
    Show(std::move(onJumpIn), -1);
}

void ParkPlayer::Activate(bool active)
{
    if (hom)
        hom->GetNode().SetActive(active);
    if (pomlet)
        pomlet->GetNode().SetActive(active);
}

void ParkPlayer::Show(Callback<> onJumpIn, int levelUpValue)
{
    if (onJumpIn)
        pendingJumpIn = std::move(onJumpIn);
    if (!Ready() || appeared.Value())
        return;
    appeared.SetValue(true);
    ApplyInitialProperties();
    Activate(true);
    const auto arrived = [this, levelUpValue] {
        busy = false;
        if (levelUpValue > 0 && pomlet)
            pomlet->ShowLevelUp(levelUpValue);
        if (pomlet && pomlet->Agent())
            pomlet->Agent()->Start();
        if (hom && hom->Agent())
            hom->Agent()->Start();
        if (const Callback<> action = std::exchange(pendingJumpIn, {}))
            action();
    };
    if (!jumpIn || !hom->Agent()) {
        arrived();
        return;
    }
    busy = true;
    hom->Agent()->OperateEnter(ActionReason::Fixed, hom->GetDirection(), {this, arrived});
}

void ParkPlayer::SetInitialProperties(const ParkPlayerCreatureProperties& properties)
{
    initialProperties = properties;
    if (appeared.Value())
        ApplyInitialProperties();
    else
        Show({}, -1);
}

void ParkPlayer::ApplyInitialProperties()
{
    if (!initialProperties)
        return;
    if (hom) {
        hom->SetCellPosition(initialProperties->HomPosition.x, initialProperties->HomPosition.y);
        hom->SetDirection(initialProperties->HomDirection);
    }
    if (pomlet) {
        pomlet->SetCellPosition(initialProperties->PomletPosition.x, initialProperties->PomletPosition.y);
        pomlet->SetDirection(initialProperties->PomletDirection);
    }
}

ParkPlayerCreatureProperties ParkPlayer::GetCurrentCreatureProperties() const
{
    ParkPlayerCreatureProperties properties = initialProperties.value_or(ParkPlayerCreatureProperties{});
    if (hom) {
        properties.HomPosition = hom->GetCellPosition();
        properties.HomDirection = hom->GetDirection();
    }
    if (pomlet) {
        properties.PomletPosition = pomlet->GetCellPosition();
        properties.PomletDirection = pomlet->GetDirection();
    }
    return properties;
}

void ParkPlayer::AddTask(TaskFactory task)
{
    if (disposed)
        return;
    tasks.push_back(std::move(task));
    if (!runningTask)
        RunTasks().Forget();
}

Task<> ParkPlayer::RunTasks()
{
    runningTask = true;
    while (!tasks.empty() && !disposed) {
        const TaskFactory next = std::move(tasks.front());
        tasks.pop_front();
        try {
            co_await next();
        } catch (const std::exception& error) {
            // A task that fails must not hold the queue: the next one runs.
            Log::Warning("A task of the park's player {0} failed: {1}", mycode, error.what());
        }
    }
    runningTask = false;
}

bool ParkPlayer::RunningTaskExists() const
{
    return runningTask;
}

void ParkPlayer::AddLeaveTask(Callback<> onFinish)
{
    AddTask([this, onFinish] { return JumpOutTask(onFinish); });
}

void ParkPlayer::JumpOut(Callback<> onFinish)
{
    JumpOutTask(std::move(onFinish)).Forget();
}

Task<> ParkPlayer::JumpOutTask(Callback<> onFinish)
{
    co_await WaitUntil(Callback<bool()>(this, [this] { return !busy; }));
    if (!hom || !hom->Agent() || !appeared.Value()) {
        onFinish();
        co_return;
    }
    busy = true;
    TaskCompletionSource<> out;
    if (pomlet && pomlet->Agent())
        pomlet->Agent()->Stop();
    hom->Agent()->OperateOut(ActionReason::Fixed, {this, [out] { out.SetResult(); }});
    co_await WhenAny(out.GetTask(), Delay(3));
    Activate(false);
    busy = false;
    onFinish();
}

void ParkPlayer::AddMoveTask(ParkOperationCreatureType creatureType, CellPosition cellPosition,
                             AvatarDef::Direction direction, Callback<> onComplete)
{
    AddTask([this, creatureType, cellPosition, direction, onComplete] {
        return MoveTask(creatureType, cellPosition, direction, onComplete);
    });
}

Task<> ParkPlayer::MoveTask(ParkOperationCreatureType creatureType, CellPosition cellPosition,
                            AvatarDef::Direction direction, Callback<> onComplete)
{
    if (creatureType == ParkOperationCreatureType::Pomlet && pomlet && pomlet->Agent()) {
        TaskCompletionSource<> arrived;
        pomlet->Agent()->OperateMove(ActionReason::Fixed, cellPosition, direction,
                                     {this, [arrived] { arrived.SetResult(); }}, {});
        // A walk that an agent drops still ends the task.
        co_await WhenAny(arrived.GetTask(), Delay(10));
    } else if (creatureType == ParkOperationCreatureType::Diz && hom) {
        hom->SetCellPosition(cellPosition.x, cellPosition.y);
        hom->SetDirection(direction);
    }
    if (onComplete)
        onComplete();
}

void ParkPlayer::AddLiftTask(ParkOperationCreatureType creatureType)
{
    AddTask([this, creatureType]() -> Task<> {
        // The lifted figure stops where it is until it is put down with a move.
        if (creatureType == ParkOperationCreatureType::Pomlet && pomlet && pomlet->Agent())
            pomlet->Agent()->StopWalking();
        return {};
    });
}

void ParkPlayer::AddTextMessageTask(std::string text, bool)
{
    AddTask([this, text = std::move(text)] { return SayTask(text); });
}

Task<> ParkPlayer::SayTask(std::string text)
{
    writing = false;
    // The plate shows another player's words as typed; a long line is cut to what a plate can hold.
    constexpr int MaxGraphemes = 40;
    ShowLine(GraphemeCount(text) > MaxGraphemes ? GraphemeSubstring(text, 0, MaxGraphemes) + "…" : text);
    co_return;
}

void ParkPlayer::ShowLine(const std::string& text)
{
    if (!pomlet || !pomlet->OverheadUI())
        return;
    pomlet->OverheadUI()->SetName(text);
    pomlet->SetActiveOverhead(true);
    lineTimer = Streams::Timer(BalloonSeconds).Subscribe(this, [this] {
        if (pomlet && pomlet->OverheadUI() && !writing)
            pomlet->OverheadUI()->SetName(pomletName);
    });
}

void ParkPlayer::AddWritingTask(bool active)
{
    AddTask([this, active]() -> Task<> {
        writing = active;
        if (pomlet && pomlet->OverheadUI())
            pomlet->OverheadUI()->SetName(active ? std::string(WritingMark) : pomletName);
        return {};
    });
}

void ParkPlayer::AddShowerTask(Callback<> onFinish)
{
    // TODO(park-care): the shower's effect over a creature in the park.
    AddTask([onFinish]() -> Task<> {
        if (onFinish)
            onFinish();
        return {};
    });
}

void ParkPlayer::AddFeedTask(Ref<const ::item::FeedEffectData>, Callback<> onFinish)
{
    // TODO(park-care): the feeding's effect over a creature in the park.
    AddTask([onFinish]() -> Task<> {
        if (onFinish)
            onFinish();
        return {};
    });
}

std::string ParkPlayer::GetTaskQueueStateString() const
{
    std::ostringstream text;
    text << "isSelf:" << (self ? "True" : "False") << ", Mycode:" << mycode << "\n"
         << "RunningTask: " << (runningTask ? "task" : "null") << "\nQueue:";
    for (std::size_t index = 0; index < tasks.size(); ++index)
        text << "task, ";
    return text.str();
}

void ParkPlayer::UpdatePomletColor(const std::array<Color, 3>& colors)
{
    if (pomlet && pomlet->Entity())
        pomlet->Entity()->SetColor(colors);
}

void ParkPlayer::UpdatePomletSatiation(int satiation)
{
    if (pomlet && pomlet->Agent())
        pomlet->Agent()->UpdateSatiation(satiation);
}

void ParkPlayer::UpdatePomletSize(int, float)
{
    // TODO(park-care): a creature that grew or shrank in the park shows its new size.
}

void ParkPlayer::Dispose()
{
    disposed = true;
    tasks.clear();
    lineTimer.Dispose();
    if (hom)
        hom->GetNode().Destroy();
    if (pomlet)
        pomlet->GetNode().Destroy();
    hom = nullptr;
    pomlet = nullptr;
}

} // namespace Verant::Pomlet::Park
