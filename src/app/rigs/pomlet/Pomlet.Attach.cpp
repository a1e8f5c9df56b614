/*
 * Joins a child node to a bone of the creature and answers, from the stored join type, whether the
 * creature may move and which clip replaces its animation. Attach records attachType first;
 * CanMove and GetOverrideAnimationPath read it later. Both override queries search
 * attachAnimationOverrides, which Init fills.
 */
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The joins in which the avatar is on the creature, which then carries it.
bool CarriesAvatar(ExternalPomletAttachType type)
{
    using enum ExternalPomletAttachType;
    return type == Pomlet || type == RidePomlet || type == RidePomlet2 || type == Pomlet2;
}

} // namespace

void Pomlet::Attach(const Ref<Node>& child, Vec2 offset, ExternalPomletAttachType type, bool skirtRide)
{
    using enum ExternalPomletAttachType;
    attachType.SetValue(type);
    Ref<Node> bone;
    if ((type == RidePomlet || type == RidePomlet2) && skirtRide)
        bone = GetChildNode("b_hom2");
    // Also the fallback for a skirt ride when the creature has no "b_hom2".
    if (!bone && CarriesAvatar(type))
        bone = GetChildNode("b_hom");
    // The join type stays stored even when there is no bone or child to join.
    if (!bone || !child)
        return;
    child->SetParent(bone, Keep::World);
    // Reparenting kept the world placement; only the position is now replaced, by the offset in
    // the bone's space.
    child->SetLocalPosition({offset, 0});
    const Vec3 scale = child->LocalScale();
    // The single-precision value of 1 / 0.001, which undoes the creature's depth scale.
    child->SetLocalScale({scale.x, scale.y, 999.99994f});
}

bool Pomlet::CanMove() const
{
    using enum ExternalPomletAttachType;
    const ExternalPomletAttachType type = attachType.Value();
    return type == None || type == Pomlet || type == RidePomlet || type == RidePomlet2;
}

// A matching entry with a clip lets the type through. If entries match but none has a clip, the
// answer is None.
PomletAnimationType Pomlet::OverrideAttachAnimation(PomletAnimationType type) const
{
    bool any = false;
    for (const AttachAnimationOverride& entry : attachAnimationOverrides) {
        if (entry.pomletAnimation != static_cast<int>(type))
            continue;
        if (entry.animationClip)
            return type;
        any = true;
    }
    return any ? PomletAnimationType::None : type;
}

std::string Pomlet::GetOverrideAnimationPath(PomletAnimationType type) const
{
    if (!CarriesAvatar(attachType.Value()))
        return {};
    std::vector<const AttachAnimationOverride*> entries;
    for (const AttachAnimationOverride& entry : attachAnimationOverrides)
        if (entry.pomletAnimation == static_cast<int>(type))
            entries.push_back(&entry);
    if (entries.empty())
        return {};
    // Entries without a clip take part in the draw, so the path can be empty despite a match.
    const AttachAnimationOverride* chosen = entries[Random::Shared().Index(entries.size())];
    return chosen->animationClip ? chosen->animationClip->Name() : std::string();
}

} // namespace Verant::Pomlet
