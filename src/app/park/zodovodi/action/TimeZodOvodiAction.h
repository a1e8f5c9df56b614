#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"

namespace Verant::Pomlet {
class ILayerHandler;
}

namespace Verant::Pomlet::Park {

class ParkHeaderLayerBase;

/// A countdown of the seconds the caster chose, shown in the park header of everyone in the room, with a tick each
/// second and a bell at the end. One runs in a room at a time: a later one that ends later takes it over, one that
/// ends sooner is dropped. It runs on real time.
class TimeZodOvodiAction final : public ZodOvodiAction, public IZodOvodiInputSource {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Time; }
    bool IsSpotEffect() const override { return true; }
    bool BlinkHom() const override { return true; }
    int ActivationDelayMs() const override { return 500; }
    Types BlockZodOvodiActionTypesInRoom() const override;

    int MinTime() const { return minTime; }
    int MaxTime() const { return maxTime; }
    ZodOvodiInputSettings InputSettings() const override { return {.minTime = minTime, .maxTime = maxTime}; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    bool Merge(ZodOvodiAction& other) override;
    void Describe(Fields& fields) override;

    /// Seconds of the countdown gone by, counted from the cast on this client's real clock.
    double GetElapsedTime() const;
    /// The real time at which it ends here.
    double GetEndTime() const { return startTime + duration; }

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    Ref<ParkHeaderLayerBase> FindHeader() const;

    int minTime = 5;
    int maxTime = 60;
    ILayerHandler* layerHandler = nullptr;
    int totalTime = 0;
    int duration = 0;
    double startTime = 0;
    Weak<ParkHeaderLayerBase> parkHeader;
    bool merged = false;
};

} // namespace Verant::Pomlet::Park
