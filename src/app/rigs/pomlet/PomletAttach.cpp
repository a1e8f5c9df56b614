/*
 * Names the stored fields of the components that tune how a creature joins the avatar, and reads
 * that tuning back from a creature. Two component types can carry it, and `PomletAttachUtility`
 * hides which one is there. `PomletBoneHomConnector` separately brings one creature bone to the
 * depth of an avatar bone.
 */
#include "app/rigs/pomlet/PomletAttach.h"

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletAttachExtensible);
REGISTER_COMPONENT(PomletAttach);
REGISTER_COMPONENT(PomletBoneHomConnector);

void AttachConfig::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(type, offset, rovUdizodove, pomletAnimation);
}

void AttachAnimationOverride::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(pomletAnimation, animationClip);
}

void PomletAttachExtensible::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(m_attachConfigs, m_animationOverrides);
}

void PomletAttach::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(attachConfigs, animationOverrides);
}

void PomletBoneHomConnector::BoneConnectConfig::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(rovUdizodove, homBoneName, offsetZ, targetBone);
}

void PomletBoneHomConnector::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(m_boneConnectConfigs);
}

void PomletBoneHomConnector::Apply(int avatarAnimation, const Node& avatarRoot) const
{
    for (const BoneConnectConfig& config : m_boneConnectConfigs) {
        if (config.rovUdizodove != avatarAnimation)
            continue;
        const Ref<Node> target = config.targetBone.Lock();
        const Ref<Node> avatarBone = avatarRoot.FindDescendant(config.homBoneName);
        if (target && avatarBone) {
            Vec3Precise place = target->PreciseWorldPosition();
            // Only the depth is replaced; x and y stay. With the avatar's bone at z 1.5 and an
            // offset of -0.25, the target lands at z 1.25.
            place.z = avatarBone->PreciseWorldPosition().z + config.offsetZ;
            target->SetPreciseWorldPosition(place);
        }
        // The first entry for the animation settles the matter, even if one of its bones was
        // missing and nothing moved; later entries with the same number are not tried.
        return;
    }
}

std::vector<AttachConfig> PomletAttachUtility::ConvertConfigs(const PomletAttach& older)
{
    return older.GetAttachConfigs();
}

std::vector<AttachAnimationOverride> PomletAttachUtility::ConvertAnimOverrides(const PomletAttach& older)
{
    return older.GetAttachAnimationOverrides();
}

std::vector<AttachConfig> PomletAttachUtility::GetConfigs(const Node& creature)
{
    // `PomletAttachExtensible` takes precedence: if it is present its list is returned even when
    // empty, and `PomletAttach` is not asked.
    if (const auto current = creature.GetInChildren<PomletAttachExtensible>())
        return current->m_attachConfigs;
    if (const auto older = creature.GetInChildren<PomletAttach>())
        return ConvertConfigs(*older);
    return {};
}

std::vector<AttachAnimationOverride> PomletAttachUtility::GetAnimOverrides(const Node& creature)
{
    // Looks on the creature's own node only, whereas `GetConfigs` searches with `GetInChildren`.
    if (const auto current = creature.Get<PomletAttachExtensible>())
        return current->m_animationOverrides;
    if (const auto older = creature.Get<PomletAttach>())
        return ConvertAnimOverrides(*older);
    return {};
}

} // namespace Verant::Pomlet
