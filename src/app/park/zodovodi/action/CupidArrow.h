#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {
class PotObject;
}

namespace Verant::Pomlet::Park {

class ZodOvodiActionAnimatorEffectComponent;

/// The cupid's arrow in flight. It plays its launch where it stands, then homes in on its target on a curve that
/// lands exactly when its flight time has run out, following the target as it walks.
class CupidArrow : public Component {
public:
    /// Starts the arrow from `position` with `velocity`, to land on the target after `period` seconds; returns at
    /// once. `onFinish` is called when it lands.
    void Emit(Weak<PotObject> target, Vec3 velocity, Vec3 position, float period, Callback<> onFinish);
    /// Takes over the state of another arrow.
    void Copy(const CupidArrow& other);

    bool IsFlying() const { return flying; }
    Vec3 TargetPosition() const { return targetPosition; }

    void Describe(Fields& fields) override;

protected:
    virtual void UpdateTargetPosition();
    virtual void UpdateRotation();

    /// The shortest turn that points the arrow's up axis along `direction` in the picture's plane.
    void PointAlong(Vec3 direction);

    Weak<PotObject> target;
    Vec3 velocity{};
    Vec3 position{};
    float period = 0;
    Vec3 targetPosition{};

private:
    Task<> Launch();
    void Update() override;

    Ref<ZodOvodiActionAnimatorEffectComponent> effect;
    Callback<> onFinish;
    bool flying = false;
};

/// The mass field's arrow: one shot at a Diz flies to where the Diz's slot stood when it was shot, while one shot at a
/// creature follows it; it turns in the picture's plane.
class MassFieldCupidArrow final : public CupidArrow {
public:
    void SetTargetIsHom(bool value) { isTargetHom = value; }

protected:
    void UpdateTargetPosition() override;
    void UpdateRotation() override;

private:
    bool isTargetHom = false;
};

} // namespace Verant::Pomlet::Park
