#pragma once

#include "app/rigs/spring/SpringBone.h"

namespace Verant::Pomlet {

/// Wind that bends the spring bones of the scene: along its forward direction, swaying across its up direction (and
/// turning that sway about forward over `spinPeriod`), with gusts separated by pauses that fade in and out.
class WindVolume final : public ForceProvider {
public:
    static constexpr float PI2 = 6.2831855f;
    static constexpr float fadeRate = 0.25f;

    Vec3 GetForceOnBone(const SpringBone& springBone) override;
    float GetPositionalFactor(float x, float y) const;
    static float AddPeriodically(float currentValue, float deltaValue, float period);

    /// One frame of the wind's own clock; the frame loop calls it, and tests may too.
    void Advance(float seconds);

    void Describe(Fields& fields) override;

    float weight = 0;
    float strength = 100;
    float amplitude = 1;
    float period = 1.5f;
    float spinPeriod = 1.5f;
    float peakDistance = 0.2f;
    float periodIntervalAbs = 0;
    float periodIntervalRnd = 0;

private:
    void Update() override;
    bool IsOff() const;

    float positionalMultiplier = 0;
    float currentTime = 0;
    float timeFactor = 0;
    float spinTime = 0;
    Vec3 offsetVector{0};
    bool isPeriodInterval = false;
    float periodIntervalTime = 0;
    float periodIntervalTotal = 0;
    float periodFadeOutTime = 0;
};

} // namespace Verant::Pomlet
