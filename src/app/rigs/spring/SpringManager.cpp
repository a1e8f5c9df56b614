/*
 * Steps a list of spring bones after the frame's animation, handing each the summed push of the
 * scene's force providers. Bones and providers are held weakly, so either may be destroyed at any
 * time and is then passed over.
 */
#include "app/rigs/spring/SpringManager.h"

#include "app/rigs/spring/SpringBone.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SpringManager);

void SpringManager::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(dynamicRatio, springBones, stiffnessForce, dragForce);
}

void SpringManager::OnCreate()
{
    // The bones may already have left this tree for a wearer's bones; they are told whose they are.
    for (const Weak<SpringBone>& bone : springBones)
        if (const Ref<SpringBone> live = bone.Lock())
            live->SetManager(Ref<SpringManager>(this));
}

void SpringManager::OnStart()
{
    // Gathered once, inactive ones included; whether a provider is active is asked each frame in
    // `LateUpdate`.
    forceProviders.clear();
    for (const Ref<ForceProvider>& provider : Scenes::FindAll<ForceProvider>(Search::IncludeInactive))
        forceProviders.emplace_back(provider);
}

void SpringManager::ResetBoneParams()
{
    for (const Weak<SpringBone>& bone : springBones)
        if (const Ref<SpringBone> live = bone.Lock())
            live->ResetParams();
}

void SpringManager::LateUpdate()
{
    if (dynamicRatio == 0)
        return;
    for (const Weak<SpringBone>& weak : springBones) {
        const Ref<SpringBone> bone = weak.Lock();
        // A skipped bone keeps its old tips, hence the need for `ResetBoneParams` before resuming.
        // The comparison is strict: a ratio of 0.01 does not run a bone whose threshold is 0.01.
        if (!bone || dynamicRatio <= bone->threshold)
            continue;
        Vec3 force(0);
        for (const Weak<ForceProvider>& provider : forceProviders)
            if (const Ref<ForceProvider> live = provider.Lock(); live && live->IsActiveAndEnabled())
                force += live->GetForceOnBone(*bone);
        bone->UpdateSpring(force);
    }
}

} // namespace Verant::Pomlet
