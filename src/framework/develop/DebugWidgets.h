#pragma once

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "framework/Prelude.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Button;
class Dropdown;
class Graphic;
class InputField;
class Slider;
class Text;
class Toggle;
} // namespace Engine

/// The developer's panel and what it shows. Nothing that a player sees depends on it.
namespace Trellis::Develop {

/// A widget's or a line's current value.
template<typename T>
class IContent {
public:
    virtual T GetValue() const = 0;

protected:
    ~IContent() = default;
};

/// A named gap between groups of widgets.
class DebugSeparate final : public Component, public IContent<std::string> {
public:
    void Setup(std::string name) { key = std::move(name); }
    std::string GetValue() const override { return key; }
    void Describe(Fields& fields) override;

private:
    std::string key;
};

/// A line of text.
class DebugText final : public Component, public IContent<std::string> {
public:
    void Setup(const std::string& text);
    std::string GetValue() const override;
};

class DebugButton final : public Component, public IContent<bool> {
public:
    /// A colour of all zeroes keeps the template's.
    void Setup(const std::string& title, Callback<> onClick, const Color& color);
    /// Whether it takes taps.
    bool GetValue() const override;
    void Describe(Fields& fields) override;

private:
    Ref<Text> titleText;
};

class DebugButtonDouble final : public Component, public IContent<std::pair<bool, bool>> {
public:
    void Setup(const std::string& left, const std::string& right, Callback<> onLeft, Callback<> onRight);
    std::pair<bool, bool> GetValue() const override;
    void Describe(Fields& fields) override;

private:
    Ref<Button> leftButton;
    Ref<Text> leftText;
    Ref<Button> rightButton;
    Ref<Text> rightText;
};

class DebugToggle final : public Component, public IContent<bool> {
public:
    void Setup(const std::string& title, bool value, Callback<void(bool)> onChanged);
    bool GetValue() const override;
};

class DebugDropdown final : public Component, public IContent<std::pair<int, std::string>> {
public:
    /// Chooses `defaultValue` when it is one of the options, else the first.
    void Setup(std::vector<std::string> contents, const std::string& defaultValue,
               Callback<void(int, std::string)> onChanged);
    std::pair<int, std::string> GetValue() const override;
};

class DebugInputField final : public Component, public IContent<std::string> {
public:
    /// `onEndEdit` hears the text when editing ends.
    void Setup(const std::string& key, Callback<void(std::string)> onEndEdit);
    std::string GetValue() const override;
};

/// A slider with a field that shows its value and takes a typed one.
template<typename T>
class DebugSlider : public Component, public IContent<T> {
public:
    void Setup(T value, T min, T max, Callback<void(T)> onChanged);
    void Describe(Fields& fields) override;

protected:
    virtual bool WholeNumbers() const = 0;
    virtual std::string Show(float value) const = 0;

    Ref<Slider> slider;
    Ref<InputField> inputField;
};

class DebugFloatSlider final : public DebugSlider<float> {
public:
    float GetValue() const override;

protected:
    bool WholeNumbers() const override { return false; }
    std::string Show(float value) const override;
};

class DebugIntegerSlider final : public DebugSlider<int> {
public:
    /// The nearest whole number, a half to the even one.
    int GetValue() const override;

protected:
    bool WholeNumbers() const override { return true; }
    std::string Show(float value) const override;
};

/// Digits typed on keys named "Button0" to "Button9", "Button<" to take one back and "Button." for a point, and a key
/// that hands the number on.
class DebugKeypad : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void SetupKeys(bool withPoint, Callback<> onRun);
    void Reset();
    const std::string& Input() const { return input; }

private:
    void Append(std::string_view key);
    void Erase();

    Ref<Text> inputText;
    Ref<Button> runButton;
    Ref<Node> keyParent;
    std::string input;
};

class DebugFloatKeypad final : public DebugKeypad, public IContent<double> {
public:
    void Setup(Callback<void(double)> onRun);
    /// 0 for what is no number.
    double GetValue() const override;
};

class DebugIntegerKeypad final : public DebugKeypad, public IContent<std::int64_t> {
public:
    void Setup(Callback<void(std::int64_t)> onRun);
    /// 0 for what is no number.
    std::int64_t GetValue() const override;
};

/// A moment, typed or chosen in six lists from the year to the second.
class DebugInputDate final : public Component, public IContent<DateTime> {
public:
    static constexpr int FirstYear = 2018;
    static constexpr int YearCount = 10;

    void Setup(Callback<void(DateTime)> onChanged, DateTime start);
    DateTime GetValue() const override { return currentTime; }
    void Describe(Fields& fields) override;

private:
    void Show();
    void SelectParts();
    void FillDays(int year, int month, int keptIndex);
    void OnTyped(const std::string& text);
    void OnChosen();

    Ref<InputField> inputField;
    Ref<Dropdown> yearDropdown;
    Ref<Dropdown> monthDropdown;
    Ref<Dropdown> dayDropdown;
    Ref<Dropdown> hourDropdown;
    Ref<Dropdown> minuteDropdown;
    Ref<Dropdown> secondsDropdown;
    Callback<void(DateTime)> onChanged;
    DateTime currentTime;
};

} // namespace Trellis::Develop
