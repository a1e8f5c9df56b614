#pragma once

#include "app/Prelude.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimationClip;
}

namespace Verant::Pomlet {

/// One way a creature kind can be joined with the avatar: where the carried one sits on the carrier's attach bone,
/// and what each of them plays meanwhile (0: nothing).
struct AttachConfig {
    void Describe(Fields& fields);

    int type = 0;
    Vec2 offset{0};
    int rovUdizodove = 0;
    int pomletAnimation = 0;
};

/// A clip that replaces one of the creature's own while the avatar is on it; none means it plays nothing then.
struct AttachAnimationOverride {
    void Describe(Fields& fields);

    int pomletAnimation = 0;
    Ref<AnimationClip> animationClip;
};

/// The joins of a creature kind, as its template lists them.
class PomletAttachExtensible final : public Component {
public:
    std::vector<AttachConfig>& attachConfigs() { return m_attachConfigs; }
    std::vector<AttachAnimationOverride>& attachAnimationOverrides() { return m_animationOverrides; }

    void Describe(Fields& fields) override;

    std::vector<AttachConfig> m_attachConfigs;
    std::vector<AttachAnimationOverride> m_animationOverrides;
};

/// The older form of the same lists, with the same numbers; read through a converted copy.
class PomletAttach final : public Component {
public:
    enum class AttachType : std::int32_t {
        None = 0,
        HomHug1 = 1,
        HomHug2 = 2,
        HomHead = 10,
        Pomlet = 20,
        RidePomlet = 21
    };

    const std::vector<AttachConfig>& GetAttachConfigs() const { return attachConfigs; }
    const std::vector<AttachAnimationOverride>& GetAttachAnimationOverrides() const { return animationOverrides; }

    void Describe(Fields& fields) override;

    std::vector<AttachConfig> attachConfigs;
    std::vector<AttachAnimationOverride> animationOverrides;
};

/// Keeps a creature bone in depth with an avatar bone while the avatar plays a given animation.
class PomletBoneHomConnector final : public Component {
public:
    struct BoneConnectConfig {
        void Describe(Fields& fields);

        int rovUdizodove = 0;
        std::string homBoneName;
        float offsetZ = 0;
        Weak<Node> targetBone;
    };

    const std::vector<BoneConnectConfig>& BoneConnectConfigs() const { return m_boneConnectConfigs; }
    /// Gives the creature's bone for the avatar's current animation the depth of the avatar's bone plus the offset.
    void Apply(int avatarAnimation, const Node& avatarRoot) const;

    void Describe(Fields& fields) override;

    std::vector<BoneConnectConfig> m_boneConnectConfigs;
};

/// Reads the attach configs of a creature and turns wire codes into the enumerations.
namespace PomletAttachUtility {
/// The current form's own list when there is one (on the object or below, active only), else a converted copy of
/// the older form's, else an empty list.
std::vector<AttachConfig> GetConfigs(const Node& creature);
std::vector<AttachConfig> ConvertConfigs(const PomletAttach& older);
/// From the creature's root itself only.
std::vector<AttachAnimationOverride> GetAnimOverrides(const Node& creature);
std::vector<AttachAnimationOverride> ConvertAnimOverrides(const PomletAttach& older);
/// The number is taken as it is.
inline ExternalPomletAttachType IntToExternalPomletAttachType(int code)
{
    return static_cast<ExternalPomletAttachType>(code);
}
inline PomletAnimationType IntToPomletAnimationType(int code)
{
    return static_cast<PomletAnimationType>(code);
}
} // namespace PomletAttachUtility

/// The labels of the attach types for authoring tools, in value order.
struct ExternalPomletAttachTypeSetting {
    static constexpr std::array<std::string_view, 10> ExternalPomletAttachTypeOptions{
        "None",       "Diz Hug 1",   "Diz Hug 2",     "Diz Hug 3",     "Diz Hug 4",
        "Diz Head 1", "Free Type 1", "Ride Pomlet 1", "Ride Pomlet 2", "Free Type 2"};
};

} // namespace Verant::Pomlet
