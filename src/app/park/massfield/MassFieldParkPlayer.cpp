/*
 * Drives a player whose avatar is a picture in a panel slot and whose creature walks the field, so
 * many calls split into a panel half and a creature half. The panels are held weakly and locked
 * when needed; once they are gone, the panel half does nothing. `playerIndex` picks the slot: it
 * is taken from the initial properties, handed to the panels and given out again with the current
 * properties. Work that has to wait runs in coroutines started from plain methods, which check for
 * disposal after the wait before they touch the player again.
 */
#include "app/park/massfield/MassFieldParkPlayer.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/park/massfield/ParkMassFieldHomOperator.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include "chatgen1/chatuser/chatuser.pb.h"

#include <cmath>

namespace Verant::Pomlet::Park {
namespace {

/// How long the room waits, after another player's creature changed colour, before the new picture is fetched: the
/// player uploads it before telling of the feed.
constexpr std::int64_t RefetchDelayMilliseconds = 1500;

// The remainder keeps the sign of its input, so a negative one is moved up by a full turn: -90
// becomes 270, while 450 becomes 90.
float Normalised(float degrees)
{
    const float turned = std::fmod(degrees, 360.0f);
    return turned < 0 ? turned + 360.0f : turned;
}

} // namespace

MassFieldParkPlayer::MassFieldParkPlayer(bool self, std::string myCode, bool jumpIn, ParkPlayerServices services,
                                         Weak<ParkMassFieldHomOperator> panels)
    : ParkPlayer(self, std::move(myCode), jumpIn, std::move(services)), massHomOperator(std::move(panels))
{}

std::string MassFieldParkPlayer::ThumbUrl() const
{
    // Without user data the address is empty, and CreateMassHom still passes it on to the panels.
    return UserData() ? UserData()->thumb_url() : std::string();
}

Task<> MassFieldParkPlayer::CreateMassHom(bool show)
{
    // This strong reference is held across the wait, so the panels cannot go away while the
    // picture loads.
    if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock())
        co_await panels->CreateHomThumbnail(ThumbUrl(), playerIndex, MyCode(), Self(), show);
}

Task<> MassFieldParkPlayer::UpdateHomThumbnail()
{
    return CreateMassHom(true);
}

void MassFieldParkPlayer::ShowMessageBalloon(const std::string& text, bool playSe)
{
    if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock())
        panels->ShowMessage(playerIndex, text, playSe, {this, &MassFieldParkPlayer::OnFinishShowMessage}, Self());
}

// When a message ends, the writing balloon is put back in the slot if the player is still writing.
void MassFieldParkPlayer::OnFinishShowMessage()
{
    if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock(); panels && IsWriting())
        panels->SetWritingBalloonActive(playerIndex, true, Self());
}

void MassFieldParkPlayer::SetWritingBalloonActive(bool active)
{
    // The state is recorded even without panels, since OnFinishShowMessage asks for it once a
    // message has ended.
    SetWriting(active);
    if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock())
        panels->SetWritingBalloonActive(playerIndex, active, Self());
}

// Places the creature alone; the slot is taken in ApplyInitialProperties. Without properties or a
// creature nothing moves.
void MassFieldParkPlayer::ApplyInitialPositionAndDirection()
{
    const auto& properties = GetInitialProperties();
    if (!properties || !Pomlet())
        return;
    const CellPosition cell = PlaceOnGrid(properties->PomletPosition);
    Pomlet()->SetCellPosition(cell.x, cell.y);
    Pomlet()->SetDirection(properties->PomletDirection);
}

void MassFieldParkPlayer::ApplyCenterPositionAndDirection(Vec3 position)
{
    if (!Pomlet())
        return;
    Pomlet()->SetPosition(position + ParkDefines::POMLET_CENTER_POSITION_OFFSET);
    Pomlet()->SetDirection(Direction::RIGHT_DOWN);
}

// Places and scales the creature, then rebuilds each listed trick from its parameter string and
// queues it. The slot is changed last and gets no picture here; that is left to CreateMassHom.
void MassFieldParkPlayer::ApplyInitialProperties()
{
    const auto& properties = GetInitialProperties();
    if (!properties)
        return;
    ApplyInitialPositionAndDirection();
    Scale(CreatureType::Pomlet, properties->PomletScale, true, {});
    for (const std::string& trick : properties->ZodOvodiActionParametersList)
        AddZodOvodiActionTask(services.createZodOvodiAction(trick));
    // A new slot: the old one is freed at once.
    const int newIndex = properties->HomPosition.x;
    // `playerIndex` must still name the old slot when its picture is sent out. A player at 3 whose
    // properties say 7 frees 3 and then takes 7; the starting index of -1 frees nothing.
    if (playerIndex >= 0 && playerIndex != newIndex)
        if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock())
            if (const auto old = panels->GetHomThumbnail(playerIndex, false, MassFieldThumbnailTypeEnum::User))
                old->JumpOut({}, true, MyCode());
    playerIndex = newIndex;
}

void MassFieldParkPlayer::MoveBeforeShown(CreatureType creatureType, CellPosition cellPosition, Direction direction)
{
    // The avatar's place here is its slot, which no move changes.
    if (creatureType == CreatureType::Pomlet)
        ParkPlayer::MoveBeforeShown(creatureType, cellPosition, direction);
}

// A player already on the field is shown again only when its properties name another slot: at slot
// 3 with properties for 7 this is true, and it turns false once ApplyInitialProperties has taken
// 7. A busy player is not ready, so a running jump holds this back.
bool MassFieldParkPlayer::ShouldShow() const
{
    if (!IsReady())
        return false;
    const auto& properties = GetInitialProperties();
    return !IsAppeared() || (properties && properties->HomPosition.x != playerIndex);
}

void MassFieldParkPlayer::ActivateCreatures(bool showHom, bool showPomlet)
{
    RunActivateCreatures(showHom, showPomlet).Forget();
}

Task<> MassFieldParkPlayer::RunActivateCreatures(bool showHom, bool showPomlet)
{
    co_await CreateMassHom(showHom);
    if (IsDisposed())
        co_return;
    // Locked only after the wait, because the panels may have gone in the meantime.
    const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock();
    if (panels && IsNpc())
        panels->ShowNpcThumbnail(playerIndex, true, true).Forget();
    if (panels)
        panels->SetActive(playerIndex, showHom);
    if (Pomlet())
        Pomlet()->SetActive(showPomlet);
}

// Completes at once, so a caller here goes on without regard to a jump in progress.
Task<> MassFieldParkPlayer::WaitBusy()
{
    co_return;
}

void MassFieldParkPlayer::JumpInCreature(Callback<> onFinish, const Ref<ParkPomlet>& parkPomlet)
{
    // The coroutine takes its own reference to the creature, since the caller's may end before the
    // picture has loaded.
    RunJumpInCreature(std::move(onFinish), parkPomlet).Forget();
}

Task<> MassFieldParkPlayer::RunJumpInCreature(Callback<> onFinish, Ref<ParkPomlet> parkPomlet)
{
    // A failed picture is remembered rather than thrown on: the creature still jumps in, and only
    // the panels' half of the jump is dropped.
    bool pictured = true;
    try {
        // Loaded without being shown, because the panels' JumpIn below brings it into view.
        co_await CreateMassHom(false);
    } catch (const std::exception& error) {
        Log::Warning("park: the picture of {0} could not be put up: {1}", MyCode(), error.what());
        pictured = false;
    }
    if (IsDisposed())
        co_return;
    const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock();
    if (panels && IsNpc() && canSlideNpcThumbnail)
        panels->ShowNpcThumbnail(playerIndex, true, false).Forget();
    // The creature's landing does not report to `onFinish`; it only starts the agent. The callback
    // holds a weak reference, so a creature released before it lands is not kept alive by it and
    // gets no agent.
    if (const Ref<CreatureOperator>& creatures = GetCreatureOperator())
        creatures->JumpInCreature(nullptr, parkPomlet,
                                  {this,
                                   [this, weak = Weak<ParkPomlet>(parkPomlet)] {
                                       if (const Ref<ParkPomlet> landed = weak.Lock())
                                           StartPomletAgent(landed);
                                   }},
                                  true);
    // A player whose picture failed, or whose index names no slot, still ends its jump: it is never left busy.
    const bool slotted = panels && panels->GetHomThumbnail(playerIndex, false);
    // Either this branch calls `onFinish` or JumpIn takes it over, never both.
    if (!pictured || !slotted) {
        onFinish();
        co_return;
    }
    panels->JumpIn(std::move(onFinish), playerIndex);
}

void MassFieldParkPlayer::JumpOutCreature(Callback<> onFinish)
{
    // The slot gets an empty callback, so `onFinish` depends on the creature's jump alone.
    JumpOutHom();
    JumpOutPomlet(std::move(onFinish));
}

void MassFieldParkPlayer::JumpOutHom()
{
    if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock())
        panels->JumpOut({}, playerIndex, MyCode());
}

// Both ways out run the same `finish`: after the creature's jump, or at once when there is no
// creature operator. Scale and busy state are reset before `onFinish`, so the callback meets a
// player that is free again. The NPC picture comes last and uses the index held at that moment,
// not the one from the start of the jump.
void MassFieldParkPlayer::JumpOutPomlet(Callback<> onFinish)
{
    const Ref<CreatureOperator>& creatures = GetCreatureOperator();
    auto finish = [this, onFinish = std::move(onFinish)] {
        SetPomletScaleStatus(ScaleStatusType::Default);
        SetBusy(false);
        onFinish();
        const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock();
        if (panels && IsNpc() && canSlideNpcThumbnail)
            panels->ShowNpcThumbnail(playerIndex, false, false).Forget();
    };
    if (!creatures) {
        finish();
        return;
    }
    creatures->JumpOutCreature(nullptr, Pomlet(), {this, std::move(finish)});
}

void MassFieldParkPlayer::JumpOutDuplicatedPomlet(Callback<> onFinish)
{
    // With no creature operator there is nothing to send out, so the callback runs and the busy
    // state is left as it was.
    if (!GetCreatureOperator()) {
        onFinish();
        return;
    }
    RunJumpOutDuplicatedPomlet(std::move(onFinish)).Forget();
}

Task<> MassFieldParkPlayer::RunJumpOutDuplicatedPomlet(Callback<> onFinish)
{
    co_await WaitBusy();
    if (IsDisposed())
        co_return;
    // The agent stops first, so that it does not steer a creature that is leaving. The busy state
    // set here is cleared by the `finish` step of JumpOutPomlet.
    StopPomletAgent();
    SetBusy(true);
    JumpOutPomlet(std::move(onFinish));
}

void MassFieldParkPlayer::ClearHomEffectAndBalloon()
{
    if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock())
        panels->ClearEffectAndBalloon(playerIndex, Self());
}

bool MassFieldParkPlayer::CanMovePomlet() const
{
    return static_cast<bool>(Pomlet());
}

// A lift of the avatar is ignored, as there is no figure to pick up.
void MassFieldParkPlayer::LiftCreature(CreatureType creatureType)
{
    if (creatureType == CreatureType::Pomlet)
        ParkPlayer::LiftCreature(creatureType);
}

bool MassFieldParkPlayer::CanLiftCreature() const
{
    return !IsDisposed() && Pomlet();
}

bool MassFieldParkPlayer::CanPinchPomlet() const
{
    return static_cast<bool>(Pomlet());
}

// The agent is given the world position of the panels' lift limit. If the creature, the panels or
// the limit is missing, no agent is set up and nothing here tries again.
void MassFieldParkPlayer::SetupPomletAgent(ICellMap& map)
{
    const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock();
    if (!Pomlet() || !panels || !panels->PomletLiftLimit())
        return;
    Pomlet()->SetupAgentForMass(map, panels->PomletLiftLimit()->WorldPosition(), services.isShownBioRecord, nullptr);
}

// There is no avatar to build; its picture comes from CreateMassHom instead.
Task<> MassFieldParkPlayer::CreateIslandHom(IslandHom::CreateParameter, float, IsAccessoryBack)
{
    co_return;
}

Ref<PotCellObject> MassFieldParkPlayer::GetScaleTargetOrAttachCreature(bool target, CreatureType creatureType) const
{
    // Only a scale target is ever given; a request for something to attach to gets null.
    return target ? GetCreature(creatureType) : nullptr;
}

void MassFieldParkPlayer::PlayHomSkillEff()
{
    if (const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock())
        panels->PlayHomSkillEffect(playerIndex);
}

// The creature takes the colours at once, while the picture follows after the delay. Each call
// starts its own wait, so two changes within 1.5 seconds fetch the picture twice.
void MassFieldParkPlayer::SetCreatureColor(const std::array<Color, 3>& colors)
{
    if (Pomlet() && Pomlet()->Entity())
        Pomlet()->Entity()->SetColor(colors);
    RefetchHomLater().Forget();
}

Task<> MassFieldParkPlayer::RefetchHomLater()
{
    co_await DelayMilliseconds(RefetchDelayMilliseconds, Lifetime());
    if (!IsDisposed())
        co_await UpdateHomThumbnail();
}

// The counterpart of ApplyInitialProperties: slot 7 leaves as the position {7, 0, 0} and is read
// back from its x. The avatar's direction and scale are fixed values, since a picture in a slot
// does not use them. Without a creature its fields keep their defaults.
ParkPlayerCreatureProperties MassFieldParkPlayer::GetCurrentCreatureProperties() const
{
    ParkPlayerCreatureProperties properties;
    properties.HomPosition = {playerIndex, 0, 0};
    properties.HomDirection = Direction::RIGHT_DOWN;
    properties.HomScale = ScaleStatusType::Default;
    properties.AttachType = ExternalPomletAttachType::None;
    if (Pomlet()) {
        properties.PomletPosition = Pomlet()->GetCellPosition();
        properties.PomletDirection = Pomlet()->GetDirection();
        properties.PomletScale = Pomlet()->ScaleStatus();
    }
    properties.ZodOvodiActionParametersList = services.getRunningZodOvodiActionParameters(MyCode());
    return properties;
}

// Readiness needs a creature but not a picture, so a player whose picture failed can still be
// ready.
bool MassFieldParkPlayer::IsReady() const
{
    return HasInitialProperties() && IsSceneReady() && Pomlet() && !IsBusy() && !IsDisposed();
}

// Null once the panels are gone, so callers have to check the result.
Ref<ParkMassFieldThumbnail> MassFieldParkPlayer::GetHomThumbnail(bool self) const
{
    const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock();
    return panels ? panels->GetHomThumbnail(playerIndex, self) : nullptr;
}

Ref<ParkMassFieldThumbnail> MassFieldParkPlayer::GetStonedThumbnail(bool self) const
{
    const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock();
    return panels ? panels->GetStonedThumbnail(playerIndex, self) : nullptr;
}

bool MassFieldParkPlayer::IsSubPanelMode() const
{
    const Ref<ParkMassFieldHomOperator> panels = massHomOperator.Lock();
    return panels && panels->IsSubPanelMode();
}

// Works from the effect's present transform, so a second call would multiply the scale and add the
// offset again. An x scale of 2 with a multiplier of 1.5 and a flip becomes -3. Rotation about z
// is dropped, while x and y are brought to positive angles.
void MassFieldParkPlayer::ApplyHomEffectPlayPosition(Node& effect, Vec3 scaleMultiplier, Vec3 offsetPos, bool flipX)
{
    Vec3 scale = effect.LocalScale() * scaleMultiplier;
    if (flipX)
        scale.x = -scale.x;
    effect.SetLocalScale(scale);
    effect.SetLocalPosition(effect.LocalPosition() + offsetPos);
    const Vec3 euler = effect.LocalEuler();
    effect.SetLocalEuler({Normalised(euler.x), Normalised(euler.y), 0});
}

} // namespace Verant::Pomlet::Park
