#pragma once

#include "app/park/player/ParkDollObject.h"

namespace Verant::Pomlet::Park {

/// A doll that drops into a slot of the mass field and stands for a user who stepped out: it falls in from above and
/// wobbles, and rises out again when the user comes back.
class ParkMassFieldHomDoll final : public ParkDollObject {
public:
    /// Degrees of the first tilt, and how each swing of the wobble compares with the one before.
    static constexpr float InitialRotateQuaternion = 6.0f;
    static constexpr double DecayRate = static_cast<double>(-0.7f);
    static constexpr float StartY = 12;
    static constexpr float OutY = 8;

    void Describe(Fields& fields) override;

    int DollId() const { return dollId; }
    bool IsActive() const { return isActive; }
    void SetActive(bool active) { isActive = active; }

    /// Falls into the slot after 30 frames and `delaySec`, lands after `secUntilLanding` with the sound, and wobbles.
    void PlayEnter(Callback<> playSe, Callback<> onFinish, float secUntilLanding, float delaySec);
    void PlayOut(Callback<> onFinish, Callback<> playSe) override;
    void PrepareDoll();
    /// The tilt of the wobble's `count`th swing, in degrees about the view axis.
    static float GetQuaternionAmplitude(int count);

private:
    Task<> RunEnter(Callback<> playSe, Callback<> onFinish, float secUntilLanding, float delaySec);

    int dollId = 0;
    Ref<Node> rotateRoot;
    bool isActive = false;
};

} // namespace Verant::Pomlet::Park
