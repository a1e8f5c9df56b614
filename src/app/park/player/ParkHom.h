#pragma once

#include "app/creatures/IslandHom.h"
#include "app/park/ParkDefines.h"
#include "engine/reactive/Subject.h"

#include <memory>
#include <string>

namespace fashion {
class Coordinate;
}

namespace Verant::Pomlet {
class VizirivOverhead;
}

namespace Verant::Pomlet::Park {

class ParkMessageBalloon;
class ParkMessageWritingBalloon;

/// An avatar standing in a park room: the island's avatar with the balloons of what its player says and types, its
/// name plate, and the point over its head where the effects of tricks play.
class ParkHom final : public IslandHom {
public:
    /// How far over the head bone, in the avatar's own units, balloons and overhead effects float.
    static constexpr float OverheadHeight = 2.8f;
    /// A balloon holds twice what the chat's input takes; a longer line from another client is cut, with "…".
    static constexpr int MaxBalloonGraphemes = 2 * ParkDefines::ChatTextInputMAXCharCount;

    /// Null when no rig can be built. Built hidden; the player shows it.
    static Task<Ref<ParkHom>> CreateSelfAsync(CreateParameter param, float scale, Ref<Node> parent);
    static Task<Ref<ParkHom>> CreateAsync(CreateParameter param, float scale, Ref<Node> parent);
    /// The sound service for the avatar and its balloons.
    void SetupSound(ISoundHandler* handler);

    /// The outfit it was built from.
    const std::shared_ptr<const ::fashion::Coordinate>& Coordinate() const { return coordinate; }
    void SetCoordinate(std::shared_ptr<const ::fashion::Coordinate> value) { coordinate = std::move(value); }

    /// Shows the words in the speech balloon exactly as typed, in place of both balloons; `onFinish` when it ends.
    void ShowMessage(const std::string& message, bool playSe, Callback<> onFinish);
    /// Both balloons go at once.
    void ClearEffectAndBalloon();
    /// The typing balloon waits while a message shows; off closes it with its animation.
    void SetMessageWritingBalloonActive(bool active);
    bool IsMessageShowing() const;
    const Ref<ParkMessageBalloon>& MessageBalloon() const { return messageBalloon; }
    const Ref<ParkMessageWritingBalloon>& WritingBalloon() const { return writingBalloon; }

    void SetDirection(Direction direction) override;
    /// Balloons never turn with the avatar.
    void UpdateEffectDirection();
    Vec3 GetHeadPosition() const;
    /// Places an effect over the avatar's head, upright.
    void ApplyOverheadEffectPlayPosition(Node& effect) const;
    static void ApplyOverheadEffectPlayPosition(const Node& avatar, const Node& headBone, Node& effect);

    /// Flashes white twice: its user is seen to cast a trick.
    void Blink();

    /// The plate with the avatar's level and name.
    void SetOverheadUI(Ref<VizirivOverhead> plate) { overhead = std::move(plate); }
    const Ref<VizirivOverhead>& OverheadUI() const { return overhead; }
    void SetActiveOverhead(bool active);
    void FadeOutName();

private:
    static Ref<ParkHom> Setup(const Ref<IslandHom>& built, CreateParameter param);
    Node* Anchor() const;

    Ref<ParkMessageBalloon> messageBalloon;
    Ref<ParkMessageWritingBalloon> writingBalloon;
    Weak<Node> headBoneTransform;
    std::shared_ptr<const ::fashion::Coordinate> coordinate;
    Ref<VizirivOverhead> overhead;
};

} // namespace Verant::Pomlet::Park
