// How a player of the room is made, where the own pair starts, how the figures are built and stand, and how a player
// leaves: the room's own operations over `room/ParkRoomPlayers`, which a kind of room may do otherwise.

#include "app/park/ParkHandlerBase.h"
#include "app/care/CareHandler.h"
#include "app/core/AbstractHandler.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/field/CellMap.h"
#include "app/field/PotCellObject.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomRecords.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/sound/ISoundHandler.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet::Park {

namespace {

/// How many start cells are drawn at most in search of one in the clear.
constexpr int MostStartDraws = 200;

} // namespace

Ref<ParkPlayer> ParkHandlerBase::CreateParkPlayer(bool self, std::string mycode, bool jumpIn)
{
    // The services are built while mycode still holds its text, because the next statement moves
    // it into the player.
    ParkPlayerServices services = CreatePlayerServices(mycode);
    return Make<ParkPlayer>(self, std::move(mycode), jumpIn, std::move(services));
}

// The callbacks given to a player look up the care and trick handlers when they are called, not
// here. A player may therefore be made before those handlers exist, and each callback has its own
// answer for a missing one.
ParkPlayerServices ParkHandlerBase::CreatePlayerServices(const std::string& mycode)
{
    ParkPlayerServices services;
    services.skillEffectPrefab = setup.skillEffPrefab;
    services.soundHandler = &GetSoundHandler();
    services.sceneTransform = Ref<Node>(SceneTransform());
    // The flag is read at each call, so a player made during loading sees the room become ready
    // later.
    services.isReadyScene = {this, [this] { return loadingCompleted; }};
    services.playShowerEffect = {
        this,
        [this](IslandPomlet& pomlet, float scale, const Ref<Node>&, Callback<> onComplete) -> Ref<PotShowerEffect> {
            // Without a care handler the effect counts as finished at once, so whatever waits for
            // onComplete goes on, and the null result means that no effect is running.
            if (!careHandler) {
                onComplete();
                return nullptr;
            }
            return careHandler->PlayShowerEffect(pomlet, scale, std::move(onComplete));
        }};
    services.playFeedAction = {this, [this](IslandPomlet& pomlet, const Ref<Node>&,
                                            Ref<const ::item::FeedEffectData> effect, Callback<Task<>(bool)> done) {
                                   if (careHandler)
                                       careHandler->PlayFeedAction(pomlet, std::move(effect), std::move(done));
                                   else
                                       done(false).Forget();
                               }};
    services.playExcreteVerera = {
        this,
        [this](IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toilet, float scale, const Ref<Node>& placeHolder,
               Callback<> onPomletAnimationFinished, Callback<void(Ref<Verera>)> onExcreteDd,
               Callback<> onVereraAnimationFinished, const Ref<Node>& pileParent) {
            // Without a care handler no pile appears: the figure's part is reported as done, and
            // the two callbacks about the pile are not called.
            if (!careHandler) {
                onPomletAnimationFinished();
                return;
            }
            // A trick's pile lies in the area after its caster has gone: it falls under the scene, not the player.
            careHandler->PlayExcreteVerera(pomlet, toilet, scale, placeHolder, std::move(onPomletAnimationFinished),
                                           std::move(onExcreteDd), std::move(onVereraAnimationFinished), pileParent);
        }};
    // The user's tricks that newcomers must see, and the tasks that continue others' on this screen.
    services.getRunningZodOvodiActionParameters = {
        this, [this](const std::string& user) {
            return zodOvodiActionHandler ? zodOvodiActionHandler->GetRunningSharableZodOvodiActionParameters(user)
                                         : std::vector<std::string>();
        }};
    // The code is captured by copy because the callback outlives this call. Without a trick
    // handler the task is null.
    services.createZodOvodiAction = {
        this, [this, mycode](const std::string& text) {
            return zodOvodiActionHandler ? zodOvodiActionHandler->CreateAlreadyActivatedZodOvodiTask(mycode, text)
                                         : Ref<ParkTaskBase>();
        }};
    // This callback holds the room weakly. Once the room is gone it answers that no record is
    // shown.
    services.isShownBioRecord = [weak = Weak<ParkHandlerBase>(this)](const IslandPomlet& pomlet) {
        const Ref<ParkHandlerBase> room = weak.Lock();
        return room && room->records->IsShown(pomlet);
    };
    services.enablePomletLevel = Master().Setting().EnablePomletLevel();
    services.creatureScale = CreatureScale();
    return services;
}

// Picks the avatar's cell alone; the creature's cell is derived from an avatar's cell elsewhere,
// as StepAsideFrom does with CompanionStart. The height of the result is 0.
CellPosition ParkHandlerBase::GetSelfPlayerInitialPosition()
{
    // A pair that lands behind a sign or on another player's could not be told apart nor tapped: the avatar starts
    // in the clear, and in a room crowded everywhere on any cell after a while.
    int draws = 0;
    // The test counts its own calls. Draws 1 to 200 must be in the clear, while on draw 201 the
    // count exceeds MostStartDraws and the cell is taken without asking taps, so a full room
    // cannot hold up the search.
    const Cell cell = potMap->GetRandomValidCell(
        [&](int x, int y) { return ++draws > MostStartDraws || taps->StandsInTheClear({x, y, 0}); });
    return {cell.x, cell.y, 0};
}

// Moves the own pair when another player's cell is too near to where it has just landed. A pair
// not yet in view gets new initial cells, while one already in view jumps out and comes back
// elsewhere.
void ParkHandlerBase::StepAsideFrom(CellPosition other)
{
    const Ref<ParkPlayer> player = players->Self();
    const std::optional<CellPosition> landing = players->SelfJustLanded();
    if (!player || !player->Diz() || !landing || ParkRoomTaps::StandApart(*landing, other))
        return;
    // The same limit of 200 draws holds here, but a cell must also stand apart from the other
    // player's. From draw 201 both demands are dropped, so the new cell may again be near the
    // other.
    int draws = 0;
    const Cell cell = potMap->GetRandomValidCell([&](int x, int y) {
        return ++draws > MostStartDraws ||
               (taps->StandsInTheClear({x, y, 0}) && ParkRoomTaps::StandApart({x, y, 0}, other));
    });
    const CellPosition hom{cell.x, cell.y, 0};
    // The creature's cell follows from the avatar's new one, so the two are moved together and
    // never singly.
    const CellPosition pomlet = players->CompanionStart(hom);
    if (!player->IsAppeared()) {
        // Still to come into view, the pair lands there instead, and the room is told.
        const std::optional<ParkPlayerCreatureProperties>& initial = player->InitialCreatureProperties();
        if (!initial)
            return;
        // The player's own cells and the noted landing change before the messages go out. The
        // messages repeat the directions chosen at the start, since just the cells differ.
        player->MoveInitialCells(hom, pomlet);
        players->MoveSelfLanding(hom);
        messages->MoveCreature(ParkDefines::ParkOperationCreatureType::Diz, hom, initial->HomDirection, true);
        messages->MoveCreature(ParkDefines::ParkOperationCreatureType::Pomlet, pomlet, initial->PomletDirection, true);
        return;
    }
    // A pair in view is left where it is unless it is ready and idle, as the jump would otherwise
    // cut into a running task.
    if (!players->IsSelfReady() || player->RunningTaskExists())
        return;
    // The branch above passes on the new cell as the landing; here an empty one is passed, before
    // the jump begins.
    players->MoveSelfLanding(std::nullopt);
    LiftCreatures();
    // The cells change between the two jumps, so the pair is not seen sliding across the room. The
    // callback keeps the player object alive, but the player may have been disposed of during the
    // jump, hence the check first.
    player->JumpOut({this, [this, player, hom, pomlet] {
                         if (player->IsDisposed())
                             return;
                         if (const Ref<ParkHom> diz = player->Diz())
                             diz->SetCellPosition(hom.x, hom.y, hom.z);
                         if (const Ref<ParkPomlet> creature = player->Pomlet())
                             creature->SetCellPosition(pomlet.x, pomlet.y, pomlet.z);
                         // Sent after both cells are set and before the jump in, so the room hears
                         // of the move before the pair is back.
                         messages->MoveCreaturesToInitialPosition();
                         player->JumpIn({this, [] {}});
                     }});
}

// Both figures start at the default scale and the creature is attached to nobody; the caller
// decides just the cells and directions.
void ParkHandlerBase::SetPlayerInitialProperties(ParkPlayer& player, CellPosition homPosition,
                                                 AvatarDef::Direction homDirection, CellPosition pomletPosition,
                                                 AvatarDef::Direction pomletDirection)
{
    using Scale = ParkPlayerCreatureProperties::ScaleStatusType;
    player.SetInitialProperties(homPosition, homDirection, Scale::Default, pomletPosition, pomletDirection,
                                Scale::Default, ExternalPomletAttachType::None);
}

// Loads the visit effect, builds the figures and then connects them to the room. The code is taken
// by value and the player looked up after the first wait, so a player who left in between is
// simply not built.
Task<> ParkHandlerBase::CreateCreature(std::string mycode, IslandHom::CreateParameter homParameter,
                                       IslandPomlet::CreateParameter pomletParameter)
{
    const auto visitEffect = Make<IslandVisitEffect>();
    co_await visitEffect->InitAsync();
    // The player may have left while the effect loaded.
    const Ref<ParkPlayer> player = players->Get(mycode);
    if (!player)
        co_return;
    // What is worn on the back, as wings are, draws under the figure's body.
    co_await player->SetupCreature(std::move(pomletParameter), std::move(homParameter), CreatureScale(), visitEffect,
                                   Master().Item().AccessoryBackTest(), *potMap, {this, [this] { OnPlayerJumpIn(); }});
    // The subscription is kept by the player and ends with the player's other disposables.
    player->Disposables.Add(player->UpdatePositionSubject.Subscribe(
        this, [this](const Ref<ICellObject>& object) { OnCellObjectPositionChanged(*object); }));
    // What follows ties the room's handlers to the user's own player; the others need none of it.
    if (!player->Self())
        co_return;
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->SetSelfPlayer(player);
    if (areaStateObjectHandler)
        areaStateObjectHandler->SetSelfPlayer(player);
    // The first value is skipped, so the items are refreshed from the second one on. The player
    // owns this subscription, so a strong reference in the callback would make a cycle that keeps
    // the player alive; it is held weakly instead.
    if (player->UpdateWearingItemSubject)
        player->Disposables.Add(
            player->UpdateWearingItemSubject->Skip(1).Subscribe(this, [this, weak = Weak<ParkPlayer>(player)](bool) {
                if (const Ref<ParkPlayer> own = weak.Lock(); own && own->Pomlet())
                    OnPomletItemUpdated(*own->Pomlet());
            }));
}

// The last parameter is not used here. Leaving is handed to the player as a task, which takes over
// onFinish.
void ParkHandlerBase::Leave(Ref<ParkPlayer> player, Callback<> onFinish, bool)
{
    player->AddLeaveTask(std::move(onFinish));
}

// A player whose avatar is not built yet gives -1.
int ParkHandlerBase::GetHomSortOrder(const ParkPlayer& player) const
{
    return player.Diz() ? player.Diz()->SortOrder() : -1;
}

// Without an avatar the answer is the world's origin, so a caller who must tell the two apart asks
// CreatureExists first.
Vec3 ParkHandlerBase::GetHomPosition(const ParkPlayer& player) const
{
    return player.Diz() ? player.Diz()->GetNode().WorldPosition() : Vec3{0, 0, 0};
}

bool ParkHandlerBase::CreatureExists(const ParkPlayer& player) const
{
    return player.Diz() && player.Pomlet();
}

// Cells count from 0, so x equal to MapWidth is already outside. The height z is not looked at.
bool ParkHandlerBase::IsValidHomPosition(CellPosition cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < CellMap::MapWidth && cell.y < CellMap::MapHeight;
}

CellPosition ParkHandlerBase::GetHomCellPosition() const
{
    const Ref<ParkPlayer>& self = players->Self();
    return self && self->Diz() ? self->Diz()->GetCellPosition() : CellPosition{0, 0, 0};
}

// Both jumps, in StepAsideFrom and ResetPosition, send this before they start, so the room knows
// that the pair is off the ground.
void ParkHandlerBase::LiftCreatures()
{
    messages->LiftCreature(ParkDefines::ParkOperationCreatureType::Diz, true);
    messages->LiftCreature(ParkDefines::ParkOperationCreatureType::Pomlet, true);
}

void ParkHandlerBase::ResetPosition()
{
    const Ref<ParkPlayer> player = players->Self();
    // A missing trick handler raises no objection; a present one may refuse, as may a running
    // task.
    if (!players->IsSelfReady() || player->RunningTaskExists() ||
        (zodOvodiActionHandler && !zodOvodiActionHandler->CanResetPosition(*player)))
        return;
    LiftCreatures();
    player->JumpOut({this, [this, player] {
                         if (player->IsDisposed())
                             return;
                         // The camera is read after the jump out, so the pair lands where the user
                         // looks by then, not where the view was when the reset was asked for.
                         // Depth is set to 0 because the camera's own is no place in the room.
                         Vec3 centre = MainCamera() ? MainCamera()->GetNode().WorldPosition() : Vec3{0, 0, 0};
                         centre.z = 0;
                         player->ApplyCenterPositionAndDirection(centre);
                         messages->MoveCreaturesToInitialPosition();
                         player->JumpIn({this, [this] { OnFinishResetPosition(); }});
                     }});
}

// The items come from the user's account, so a creature that has no property there is left as it
// is. The update is not waited for.
void ParkHandlerBase::OnPomletItemUpdated(ParkPomlet& pomlet)
{
    if (const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(pomlet.PomletUid()))
        pomlet.UpdateItems(property->WearingItems()).Forget();
}

Task<> ParkHandlerBase::UploadThumbnailIfNeeded()
{
    return looks->UploadOwnIfChanged(players->Self());
}

// The headings are written even when there is no trick handler, so an empty section can mean
// either no handler or nothing to tell.
std::string ParkHandlerBase::GetTaskQueueStateString() const
{
    std::string text = "\nPlayer TaskQueue\n";
    for (const Ref<ParkPlayer>& player : players->All())
        text += player->GetTaskQueueStateString() + "\n";
    text += "\nSpot TaskQueue\n";
    if (zodOvodiActionHandler)
        text += zodOvodiActionHandler->GetSpotTaskQueueStateString();
    text += "\nActive ZodOvodiAction\n";
    if (zodOvodiActionHandler)
        text += zodOvodiActionHandler->GetActiveZodOvodiString();
    return text;
}

} // namespace Verant::Pomlet::Park
