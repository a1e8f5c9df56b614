#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

/// A number or a time left that counts up or down by one each interval until its limit: "あと 3日", "00:59:59".
class CountingTimeText : public Component {
public:
    enum class Mode { Increment, Decrement };
    enum class Type { Integer, TimeSpan };
    enum class HMS { NotHMS, HMS, HM, MS };

    int Value() const { return value; }
    void SetValue(int newValue) { SetValue(newValue, false); }
    /// With `isTimeOnly` a time span is shown without "あと".
    void SetValue(int newValue, bool isTimeOnly);
    int ValueToStop() const { return valueToStop; }
    void SetValueToStop(int limit) { valueToStop = limit; }
    float IntervalSeconds() const { return intervalSeconds; }
    /// Starts again with the new interval.
    void SetInterval(float seconds);

    /// The first count comes after the interval, or after `delay` seconds.
    void StartCount() { StartCount(intervalSeconds); }
    void StartCount(float delay);
    void StopCount();
    bool ShouldStop() const;
    bool IsRunning() const { return counting; }

    /// Shows a text of its own until the next count.
    void ForceSetText(const std::string& shown, const Color& color);
    void PauseUpdateText() { pausedUpdateText = true; }
    void ResumeUpdateText();

    const Color& NormalColor() const { return normalColor; }
    const Color& LackColor() const { return lackColor; }

    /// The count has reached its limit.
    Signal<> onCountLimit;

    void Describe(Fields& fields) override;

protected:
    void OnStart() override;
    void OnDisable() override { StopCount(); }

private:
    void CountStep();
    void UpdateText();
    std::string TimeSpanText() const;

    Ref<Text> text;
    float intervalSeconds = 1;
    int value = 0;
    bool countOnStart = false;
    Mode mode = Mode::Decrement;
    std::string format = "00";
    int valueToStop = 0;
    Type type = Type::Integer;
    bool isErace0 = false;
    bool isEraceHourIf0 = false;
    bool isDay = false;
    HMS HMSFormat = HMS::NotHMS;
    Color normalColor = Color::White();
    Color lackColor = Color::White();

    bool counting = false;
    bool pausedUpdateText = false;
    bool isTimeOnly = false;
    ScopedSubscription firstCount;
    ScopedSubscription repeatedCount;
};

} // namespace Verant::Pomlet
