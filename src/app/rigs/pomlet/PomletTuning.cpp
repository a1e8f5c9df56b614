/*
 * Names the tuning fields of a creature template and chooses the cross-fade time between two
 * animations. The three TryGet methods share Find and report through their return value whether an
 * override applies, writing `time` only if one does.
 */
#include "app/rigs/pomlet/PomletTuning.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletWalkSpeed);
REGISTER_COMPONENT(PomletUniqueWeight);
REGISTER_COMPONENT(PomletAnimationBlend);
REGISTER_COMPONENT(PomletAnimationBlendOverride);

void PomletWalkSpeed::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(speed, flySpeed, walkWeight, flyWeight);
}

void PomletUniqueWeight::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(unique1Weight, unique2Weight);
}

void PomletAnimationBlend::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(fixedBlendTime);
}

void PomletAnimationBlendOverride::BlendInfo::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(type, isOverrideIn, blendTimeIn, priorityIn, isOverrideOut, blendTimeOut, priorityOut);
}

void PomletAnimationBlendOverride::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(overrideInfo);
}

const PomletAnimationBlendOverride::BlendInfo* PomletAnimationBlendOverride::Find(PomletAnimationType type) const
{
    // The first entry of a type wins and later duplicates are never reached. The pointer leads
    // into `overrideInfo`, so it is valid only while that list is unchanged.
    for (const BlendInfo& info : overrideInfo)
        if (info.type == type)
            return &info;
    return nullptr;
}

bool PomletAnimationBlendOverride::TryGetBlendOverride(PomletAnimationType previous, PomletAnimationType next,
                                                       float& time) const
{
    // The two sides are looked up separately: the next animation counts only by its in-settings,
    // the previous only by its out-settings. With priorityIn 1 and priorityOut 2 the outgoing time
    // is used; with 2 and 2 the incoming one.
    const BlendInfo* incoming = Find(next);
    const BlendInfo* outgoing = Find(previous);
    const bool in = incoming && incoming->isOverrideIn;
    const bool out = outgoing && outgoing->isOverrideOut;
    if (in && out)
        time = incoming->priorityIn < outgoing->priorityOut ? outgoing->blendTimeOut : incoming->blendTimeIn;
    else if (out)
        time = outgoing->blendTimeOut;
    else if (in)
        time = incoming->blendTimeIn;
    return in || out;
}

bool PomletAnimationBlendOverride::TryGetBlendOverrideIn(PomletAnimationType type, float& time) const
{
    const BlendInfo* info = Find(type);
    // An entry may exist just for its other direction, so finding one is not enough: the flag
    // decides whether its time counts.
    if (!info || !info->isOverrideIn)
        return false;
    time = info->blendTimeIn;
    return true;
}

bool PomletAnimationBlendOverride::TryGetBlendOverrideOut(PomletAnimationType type, float& time) const
{
    const BlendInfo* info = Find(type);
    if (!info || !info->isOverrideOut)
        return false;
    time = info->blendTimeOut;
    return true;
}

} // namespace Verant::Pomlet
