/*
 * Extends the island avatar for park rooms with a message balloon, a writing balloon, a blink and
 * control of the name plate. Both creation paths build the avatar through the base class and
 * finish in `Setup`, which attaches the balloons, finds the head bone and leaves the avatar
 * inactive. The two balloons exclude each other: a message clears the writing balloon, and the
 * writing balloon does not open over a message. Each is placed over the head just before it shows.
 * Balloons, bone and name plate may all be absent, so the methods check for them.
 */
#include "app/park/player/ParkHom.h"

#include "app/field/PotObjectOverlapColorFader.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/rigs/avatar/Diz.h"
#include "app/ui/OthersText.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Park {
namespace {

constexpr std::string_view HeadBoneName = "b_H";
/// The point of the head bone, in its own units, from which the height over the head is measured.
constexpr Vec3 HeadBonePoint{1.2f, 0, 0};
/// Balloons and effects draw in front of the avatar they belong to.
constexpr float OverheadDepth = -2;

// Passed to the base class's `Create`, so that the wrapper carries a `ParkHom`; the cast in
// `Setup` depends on this.
Ref<IslandHom> AddParkHom(Node& wrapper)
{
    return wrapper.Add<ParkHom>();
}

template<typename Balloon>
Ref<Balloon> MakeBalloon(std::string_view path, const Ref<Node>& parent)
{
    const Ref<Template> prefab = Resources::TryLoad<Template>(path);
    if (!prefab)
        return nullptr;
    // A new balloon starts hidden and appears only when it is shown. A missing template gives
    // null, which the avatar's methods accept.
    const Ref<Balloon> balloon = prefab->Instantiate<Balloon>(parent);
    if (balloon)
        balloon->GetNode().SetActive(false);
    return balloon;
}

/// The box of a balloon's bubble while it shows, in world units.
std::optional<Rect> BubbleBounds(const Component& balloon)
{
    if (!balloon.GetNode().IsActiveInHierarchy())
        return std::nullopt;
    const Ref<Node> bubble = balloon.GetNode().FindDescendant("bubble");
    if (!bubble || bubble->Children().empty())
        return std::nullopt;
    // The first child of the bubble node is the one measured, so its place among the children
    // matters.
    const auto panel = bubble->Children().front()->Get<RectTransform>();
    return panel ? std::optional<Rect>(panel->WorldBounds()) : std::nullopt;
}

/// Name plates keep clear of the balloon while it lives.
template<typename Balloon>
void KeepPlatesClearOf(const Ref<Balloon>& balloon)
{
    if (balloon)
        VizirivOverhead::KeepClearOf(*balloon, VizirivOverhead::Clearance::Never,
                                     [weak = Weak<Balloon>(balloon)]() -> std::optional<Rect> {
                                         // The callback holds the balloon weakly, so it does not
                                         // keep the balloon alive; once the balloon is gone, no
                                         // area is reported.
                                         const Ref<Balloon> shown = weak.Lock();
                                         return shown ? BubbleBounds(*shown) : std::nullopt;
                                     });
}

} // namespace

Task<Ref<ParkHom>> ParkHom::CreateSelfAsync(CreateParameter param, float scale, Ref<Node> parent)
{
    // `param` is moved only after this await, because `Setup` still takes the coordinate out of
    // it.
    const Ref<IslandHom> built = co_await Create(param, scale, std::move(parent), true, &AddParkHom);
    co_return Setup(built, std::move(param));
}

Task<Ref<ParkHom>> ParkHom::CreateAsync(CreateParameter param, float scale, Ref<Node> parent)
{
    const Ref<IslandHom> built = co_await Create(param, scale, std::move(parent), false, &AddParkHom);
    co_return Setup(built, std::move(param));
}

void ParkHom::SetupSound(ISoundHandler* handler)
{
    SetSoundHandler(handler);
    if (messageBalloon)
        messageBalloon->Setup(handler);
}

Ref<ParkHom> ParkHom::Setup(const Ref<IslandHom>& built, CreateParameter param)
{
    Ref<ParkHom> hom = built.As<ParkHom>();
    if (!hom)
        return nullptr;
    hom->SetActive(false);
    // The balloons hang from the avatar's wrapper, which never turns, and are placed over the head as they show.
    const Ref<Node> wrapper(&hom->GetNode());
    hom->messageBalloon = MakeBalloon<ParkMessageBalloon>(ParkMessageBalloon::TemplatePath, wrapper);
    hom->writingBalloon = MakeBalloon<ParkMessageWritingBalloon>(ParkMessageWritingBalloon::TemplatePath, wrapper);
    KeepPlatesClearOf(hom->messageBalloon);
    KeepPlatesClearOf(hom->writingBalloon);
    hom->coordinate = std::move(param.coordinate);
    if (const Ref<Diz>& rig = hom->Entity())
        hom->headBoneTransform = rig->GetNode().FindDescendant(HeadBoneName);
    hom->SetupOverlapColorFader();
    return hom;
}

void ParkHom::ShowMessage(const std::string& message, bool playSe, Callback<> onFinish)
{
    // An older message and the writing balloon are cleared even when there is no message balloon.
    // In that case nothing is shown and `onFinish` is not called.
    ClearEffectAndBalloon();
    if (!messageBalloon)
        return;
    ApplyOverheadEffectPlayPosition(messageBalloon->GetNode());
    messageBalloon->Show(OthersText(message, MaxBalloonGraphemes), playSe, std::move(onFinish));
}

void ParkHom::ClearEffectAndBalloon()
{
    if (writingBalloon)
        writingBalloon->Hide(true);
    if (messageBalloon)
        messageBalloon->Hide();
}

bool ParkHom::IsMessageShowing() const
{
    return messageBalloon && messageBalloon->IsActive();
}

void ParkHom::SetMessageWritingBalloonActive(bool active)
{
    if (!writingBalloon)
        return;
    if (!active) {
        writingBalloon->Hide(false);
        return;
    }
    // A message on screen takes precedence, so the request to show writing is dropped and not
    // repeated once the message ends.
    if (IsMessageShowing())
        return;
    ClearEffectAndBalloon();
    ApplyOverheadEffectPlayPosition(writingBalloon->GetNode());
    writingBalloon->Show();
}

void ParkHom::SetDirection(Direction direction)
{
    IslandHom::SetDirection(direction);
    UpdateEffectDirection();
}

void ParkHom::UpdateEffectDirection()
{
    // The rotation is set in world space, so a turn of the avatar's parents does not carry over to
    // the balloons.
    if (messageBalloon)
        messageBalloon->GetNode().SetWorldRotation(Rotation(1, 0, 0, 0));
    if (writingBalloon)
        writingBalloon->GetNode().SetWorldRotation(Rotation(1, 0, 0, 0));
}

Node* ParkHom::Anchor() const
{
    // The bone belongs to the rig and is held weakly, so it is looked up anew on each call and
    // callers fall back to the avatar's own node when it is gone.
    if (const Ref<Node> bone = headBoneTransform.Lock())
        return bone.Get();
    return nullptr;
}

Vec3 ParkHom::GetHeadPosition() const
{
    const Node* bone = Anchor();
    return bone ? bone->WorldPosition() : GetNode().WorldPosition();
}

void ParkHom::ApplyOverheadEffectPlayPosition(Node& effect) const
{
    if (const Node* bone = Anchor())
        ApplyOverheadEffectPlayPosition(GetNode(), *bone, effect);
    else
        effect.SetWorldPosition(GetNode().WorldPosition() + Vec3(0, OverheadHeight, OverheadDepth));
}

void ParkHom::ApplyOverheadEffectPlayPosition(const Node& avatar, const Node& headBone, Node& effect)
{
    const Vec3 head = headBone.LocalToWorld(HeadBonePoint);
    // The height follows the avatar's scale: at half size the effect sits half as far above the
    // head. Depth comes from the avatar and not from the bone, so an avatar at z = 5 gets its
    // effect at z = 3 whatever the pose.
    effect.SetWorldPosition(
        {head.x, head.y + OverheadHeight * avatar.WorldScale().y, avatar.WorldPosition().z + OverheadDepth});
    // Any roll around z is removed so that the effect stays upright.
    const Vec3 euler = effect.WorldEuler();
    effect.SetWorldEuler({euler.x, euler.y, 0});
}

void ParkHom::Blink()
{
    PotObjectOverlapColorFader* fader = OverlapColorFader();
    if (!fader)
        return;
    constexpr float StepSeconds = 0.25f;
    const Color clear{1, 1, 1, 0};
    const Color white{1, 1, 1, 1};
    // Starting from clear, the four steps go to white, clear, white and clear. That makes two
    // flashes in 4 × 0.25 = 1 second, and the overlay ends invisible.
    fader->DoFadeSequence(clear, {white, clear, white, clear}, std::vector<float>(4, StepSeconds),
                          std::vector<Ease>(4, Ease::InOutSine));
}

void ParkHom::SetActiveOverhead(bool active)
{
    if (overhead)
        overhead->GetNode().SetActive(active);
}

void ParkHom::FadeOutName()
{
    if (overhead)
        overhead->FadeOutName();
}

} // namespace Verant::Pomlet::Park
