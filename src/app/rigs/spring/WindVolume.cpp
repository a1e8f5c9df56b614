/*
 * Keeps a repeating wind clock and turns it into a push for each spring bone. `Advance` moves the
 * clock, the pauses and the sway vector once a frame; `GetForceOnBone` only reads that state, so
 * asking for many bones in one frame does not speed up the wind. With an interval set, each period
 * is followed by a pause in which the push fades out, and the next period fades it in again.
 */
#include "app/rigs/spring/WindVolume.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(WindVolume);

void WindVolume::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(weight, strength, amplitude, period, spinPeriod, peakDistance, periodIntervalAbs,
                    periodIntervalRnd);
}

bool WindVolume::IsOff() const
{
    return weight <= 0.0001f || period <= 0.001f;
}

float WindVolume::GetPositionalFactor(float x, float y) const
{
    return std::sin(positionalMultiplier * x) + std::cos(positionalMultiplier * y);
}

float WindVolume::AddPeriodically(float currentValue, float deltaValue, float period)
{
    // The period is taken off only once, so the step should be shorter than it: 1.4 + 0.2 with a
    // period of 1.5 gives 0.1.
    const float value = currentValue + deltaValue;
    return value >= period ? value - period : value;
}

void WindVolume::Update()
{
    Advance(Time::Delta());
}

void WindVolume::Advance(float seconds)
{
    if (IsOff())
        return;
    // The limit is written back to the field and keeps the division below from a zero distance.
    peakDistance = std::max(peakDistance, 0.0001f);
    positionalMultiplier = PI2 / peakDistance;
    if (isPeriodInterval) {
        periodIntervalTime += seconds;
        if (periodIntervalTime >= periodIntervalTotal) {
            isPeriodInterval = false;
            // The fade back in takes a quarter of the period: 0.375 seconds for a period of 1.5.
            periodFadeOutTime = period * fadeRate;
        }
        return;
    }
    if (periodFadeOutTime > 0)
        periodFadeOutTime -= seconds;
    // A pause starts only where the period wraps, so the sway resumes from the start of its cycle.
    if (periodIntervalAbs + periodIntervalRnd > 0 && currentTime + seconds >= period) {
        periodIntervalTime = 0;
        isPeriodInterval = true;
        periodIntervalTotal = periodIntervalAbs + periodIntervalRnd * Random::Shared().Value();
        currentTime = AddPeriodically(currentTime, seconds, period);
        return;
    }
    currentTime = AddPeriodically(currentTime, seconds, period);
    timeFactor = currentTime * PI2 / period;
    const Node& node = GetNode();
    const Vec3 up = node.WorldRotation() * Vec3Precise(0, 1, 0);
    const Vec3 right = node.WorldRotation() * Vec3Precise(1, 0, 0);
    offsetVector = up;
    if (std::abs(spinPeriod) > 0.001f) {
        spinTime = AddPeriodically(spinTime, seconds, spinPeriod);
        const float angle = spinTime * PI2 / spinPeriod;
        // The sway direction circles about forward: an angle of zero gives right, and a quarter
        // turn gives up.
        offsetVector = right * std::cos(angle) + up * std::sin(angle);
    }
    offsetVector *= amplitude;
}

Vec3 WindVolume::GetForceOnBone(const SpringBone& springBone)
{
    float power = weight * strength;
    if (power <= 0.0001f || period <= 0.001f)
        return Vec3(0);
    if (isPeriodInterval) {
        const float fade = fadeRate * periodIntervalTotal;
        // The push falls to zero over the first quarter of the pause and stays there. In a pause
        // of 2 seconds the fade lasts 0.5, so half the power is left after 0.25.
        power *= fade > 0 ? 1 - std::min(periodIntervalTime, fade) / fade : 0;
    } else if (periodFadeOutTime > 0) {
        power *= 1 - periodFadeOutTime / (fadeRate * period);
    }
    const Node& node = GetNode();
    const Vec3 place = node.WorldToLocal(springBone.GetNode().WorldPosition());
    // The bone's place in the volume's own axes shifts the phase, so neighbours do not sway in
    // step. Along x the pattern repeats every `peakDistance`.
    const float sway =
        std::sin(timeFactor + std::sin(positionalMultiplier * place.x) + std::cos(positionalMultiplier * place.z));
    const Vec3 forward = node.WorldRotation() * Vec3Precise(0, 0, 1);
    const Vec3 blown = forward + offsetVector * sway;
    const float length = glm::length(blown);
    // Normalising makes the sway change where the wind points, not its overall strength; the depth
    // part is then left out.
    const Vec3 direction = length > 1e-5f ? blown / length : Vec3(0);
    return {direction.x * power * springBone.windInfluence, direction.y * power * springBone.windInfluence, 0};
}

} // namespace Verant::Pomlet
