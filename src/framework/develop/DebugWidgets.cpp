/*
 * Implements the widgets of the debug panel over the engine's controls. Setup fills the controls
 * and connects the caller's callback, and GetValue reads the current state back from them. Setup
 * may run again on a widget in use, so event listeners are cleared before new ones are connected.
 * Where a widget joins several controls, as the sliders and the date field do, it writes to them
 * with the WithoutNotify setters, so that one control's update does not come back as an edit by
 * the user.
 */
#include "framework/develop/DebugWidgets.h"

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/core/Parse.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

namespace Trellis::Develop {

// The concrete widgets are registered; DebugSlider and DebugKeypad, which hold the code their two
// kinds share, are not.
REGISTER_COMPONENT(DebugSeparate);
REGISTER_COMPONENT(DebugText);
REGISTER_COMPONENT(DebugButton);
REGISTER_COMPONENT(DebugButtonDouble);
REGISTER_COMPONENT(DebugToggle);
REGISTER_COMPONENT(DebugDropdown);
REGISTER_COMPONENT(DebugInputField);
REGISTER_COMPONENT(DebugFloatSlider);
REGISTER_COMPONENT(DebugIntegerSlider);
REGISTER_COMPONENT(DebugFloatKeypad);
REGISTER_COMPONENT(DebugIntegerKeypad);
REGISTER_COMPONENT(DebugInputDate);

namespace {

/// The shape in which the date field writes and reads a moment.
constexpr std::string_view DatePattern = "yyyy/MM/dd HH:mm:ss";

// Numbers(0, 24, "{0:02}") gives "00" to "23": `count` is how many, not the last number.
std::vector<std::string> Numbers(int first, int count, std::string_view pattern)
{
    std::vector<std::string> texts;
    for (int number = first; number < first + count; ++number)
        texts.push_back(Format(pattern, number));
    return texts;
}

/// Selects the option that reads as the number, or the first.
void Select(Dropdown& list, int number, std::string_view pattern)
{
    const auto& options = list.Options();
    // Options are compared as text, so the pattern must be the one the list was filled with. March
    // is found as "03"; the pattern "{0}" would look for "3" and fall back to the first option.
    const auto found = std::ranges::find(options, Format(pattern, number));
    list.SetValueWithoutNotify(found == options.end() ? 0 : static_cast<int>(found - options.begin()));
}

// Gives the number that the selected option reads as, not its index: index 2 of the months is 3.
// No selection, or an option that is no number, gives 0, which as a month or day makes OnChosen
// reject the date.
int Chosen(const Dropdown& list)
{
    const auto& options = list.Options();
    return list.Value() >= 0 && list.Value() < std::ssize(options) ? ParseInt(options[list.Value()]).value_or(0) : 0;
}

} // namespace

void DebugSeparate::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(key);
}

void DebugText::Setup(const std::string& text)
{
    GetNode().Get<Text>()->SetText(text);
}

std::string DebugText::GetValue() const
{
    return GetNode().Get<Text>()->GetText();
}

void DebugButton::Describe(Fields& fields)
{
    FIELDS(titleText);
}

void DebugButton::Setup(const std::string& title, Callback<> onClick, const Color& color)
{
    titleText->SetText(title);
    GetNode().Get<Button>()->SetOnClick(std::move(onClick));
    // All zeros stand for no colour given and leave the graphic alone. A colour with any part
    // above zero is applied, so opaque black works.
    if (color.r != 0 || color.g != 0 || color.b != 0 || color.a != 0)
        GetNode().Get<Graphic>()->SetColor(color);
}

// A button holds no value, so what is read back is whether it can be pressed.
bool DebugButton::GetValue() const
{
    return GetNode().Get<Button>()->IsInteractable();
}

void DebugButtonDouble::Describe(Fields& fields)
{
    FIELDS(leftButton, leftText, rightButton, rightText);
}

void DebugButtonDouble::Setup(const std::string& left, const std::string& right, Callback<> onLeft, Callback<> onRight)
{
    leftText->SetText(left);
    rightText->SetText(right);
    leftButton->SetOnClick(std::move(onLeft));
    rightButton->SetOnClick(std::move(onRight));
}

std::pair<bool, bool> DebugButtonDouble::GetValue() const
{
    return {leftButton->IsInteractable(), rightButton->IsInteractable()};
}

void DebugToggle::Setup(const std::string& title, bool value, Callback<void(bool)> onChanged)
{
    // The label is optional: a template without a child of that name still works, only without a
    // title.
    if (const Ref<Node> label = GetNode().Find("Label"))
        label->Get<Text>()->SetText(title);
    const Ref<Toggle> toggle = GetNode().Get<Toggle>();
    toggle->SetIsOn(value);
    // Without this, a second Setup would leave the earlier callback connected beside the new one.
    toggle->onValueChanged.Clear();
    toggle->onValueChanged.Connect(std::move(onChanged));
}

bool DebugToggle::GetValue() const
{
    return GetNode().Get<Toggle>()->IsOn();
}

void DebugDropdown::Setup(std::vector<std::string> contents, const std::string& defaultValue,
                          Callback<void(int, std::string)> onChanged)
{
    const Ref<Dropdown> list = GetNode().Get<Dropdown>();
    // The old listener goes first, so nothing done to the options below can reach the callback of
    // an earlier Setup.
    list->onValueChanged.Clear();
    const auto found = std::ranges::find(contents, defaultValue);
    // Has to be worked out before `contents` is moved into the list. With "low", "mid" and "high",
    // the default "high" gives 2, and a default that is not among them gives 0.
    const int chosen = defaultValue.empty() || found == contents.end() ? 0 : static_cast<int>(found - contents.begin());
    list->SetOptions(std::move(contents));
    if (!defaultValue.empty())
        list->SetValueWithoutNotify(chosen);
    list->onValueChanged.Connect(this, [this, changed = std::move(onChanged)](int) {
        // GetValue pairs the index with its text, which the event alone does not carry.
        const auto [index, text] = GetValue();
        changed(index, text);
    });
}

std::pair<int, std::string> DebugDropdown::GetValue() const
{
    const Ref<Dropdown> list = GetNode().Get<Dropdown>();
    const auto& options = list->Options();
    const int index = list->Value();
    // An index outside the options, as in an empty list, comes back with an empty text instead of
    // reading past the end.
    return {index, index >= 0 && index < std::ssize(options) ? options[index] : std::string()};
}

void DebugInputField::Setup(const std::string& key, Callback<void(std::string)> onEndEdit)
{
    const Ref<InputField> field = GetNode().Get<InputField>();
    // The key serves as the prompt in the empty field. A field without a placeholder goes without
    // one.
    if (const Ref<Text> placeholder = field->Placeholder())
        placeholder->SetText(key);
    field->onEndEdit.Clear();
    field->onEndEdit.Connect(this, [edited = std::move(onEndEdit)](const std::string& text) { edited(text); });
}

std::string DebugInputField::GetValue() const
{
    return GetNode().Get<InputField>()->GetText();
}

template<typename T>
void DebugSlider<T>::Describe(Fields& fields)
{
    FIELDS(slider, inputField);
}

// Ties a slider and a text field together. The slider holds the value; the field shows it and
// offers a second way to set it. GetValue and Show come from the concrete sliders, which decide
// the type and the number of decimals.
template<typename T>
void DebugSlider<T>::Setup(T value, T min, T max, Callback<void(T)> onChanged)
{
    slider->SetWholeNumbers(WholeNumbers());
    slider->SetRange(static_cast<float>(min), static_cast<float>(max));
    slider->SetValueWithoutNotify(static_cast<float>(value));
    // Shows what the slider holds after taking the value, not the argument, so the two cannot
    // differ from the start.
    inputField->SetTextWithoutNotify(Show(slider->Value()));
    slider->onValueChanged.Clear();
    slider->onValueChanged.Connect(this, [this, changed = std::move(onChanged)](float) {
        inputField->SetTextWithoutNotify(Show(slider->Value()));
        changed(this->GetValue());
    });
    inputField->onEndEdit.Clear();
    inputField->onEndEdit.Connect(this, [this](const std::string& text) {
        // What is no number leaves the slider where it is and shows its value again.
        if (const auto typed = ParseDouble(text))
            slider->SetValue(std::clamp(static_cast<float>(*typed), slider->MinValue(), slider->MaxValue()));
        inputField->SetTextWithoutNotify(Show(slider->Value()));
    });
}

// The template's methods are defined in this source file, so the two types in use are instantiated
// here for code elsewhere to link against. Another type needs its own line.
template class DebugSlider<float>;
template class DebugSlider<int>;

float DebugFloatSlider::GetValue() const
{
    return slider->Value();
}

std::string DebugFloatSlider::Show(float value) const
{
    return Format("{0:.1f}", value);
}

int DebugIntegerSlider::GetValue() const
{
    // A float a little under a whole number, such as 2.9999, gives 3; a plain cast would cut it to
    // 2.
    return RoundToInt(slider->Value());
}

std::string DebugIntegerSlider::Show(float value) const
{
    return Format("{0:.0f}", value);
}

void DebugKeypad::Describe(Fields& fields)
{
    FIELDS(inputText, runButton, keyParent);
}

// Connects the keys by the names of their nodes under keyParent: "Button0" to "Button9", "Button<"
// to erase and "Button." for the point. A layout may leave any of them out. The keys change
// `input`, and the run button hands over to the concrete keypad, which parses it.
void DebugKeypad::SetupKeys(bool withPoint, Callback<> onRun)
{
    for (int digit = 0; digit <= 9; ++digit) {
        if (const Ref<Node> key = keyParent->Find(Format("Button{0}", digit)))
            key->Get<Button>()->SetOnClick(this, [this, digit] { Append(std::to_string(digit)); });
    }
    if (const Ref<Node> back = keyParent->Find("Button<"))
        back->Get<Button>()->SetOnClick(this, [this] { Erase(); });
    if (const Ref<Node> point = keyParent->Find("Button.")) {
        // The integer keypad keeps the point visible but not pressable.
        point->Get<Button>()->SetInteractable(withPoint);
        point->Get<Button>()->SetOnClick(this, [this] { Append("."); });
    }
    runButton->SetOnClick(this, [this, run = std::move(onRun)] {
        // Runs before Reset, because the concrete keypad's callback reads the typed text, which
        // Reset clears.
        run();
        Reset();
    });
    Reset();
}

void DebugKeypad::Reset()
{
    input.clear();
    // The shown 0 is not part of `input`, so pressing 7 next shows "7" and not "07".
    inputText->SetText("0");
}

void DebugKeypad::Append(std::string_view key)
{
    input += key;
    inputText->SetText(input);
}

void DebugKeypad::Erase()
{
    if (!input.empty())
        input.pop_back();
    inputText->SetText(input.empty() ? "0" : input);
}

void DebugFloatKeypad::Setup(Callback<void(double)> onRun)
{
    // Wraps the caller's callback so that the text is parsed at the moment the run button is
    // pressed.
    SetupKeys(true, {this, [this, run = std::move(onRun)] { run(GetValue()); }});
}

double DebugFloatKeypad::GetValue() const
{
    // Text that is no number counts as 0, so running with nothing typed passes 0.
    return ParseDouble(Input()).value_or(0);
}

void DebugIntegerKeypad::Setup(Callback<void(std::int64_t)> onRun)
{
    SetupKeys(false, {this, [this, run = std::move(onRun)] { run(GetValue()); }});
}

std::int64_t DebugIntegerKeypad::GetValue() const
{
    return ParseInt64(Input()).value_or(0);
}

void DebugInputDate::Describe(Fields& fields)
{
    FIELDS(inputField, yearDropdown, monthDropdown, dayDropdown, hourDropdown, minuteDropdown, secondsDropdown);
}

// Fills the lists, selects the parts of `start` in them and only then connects the listeners. The
// callback is not called for the starting moment, only for later changes.
void DebugInputDate::Setup(Callback<void(DateTime)> changed, DateTime start)
{
    onChanged = std::move(changed);
    currentTime = start;
    Show();
    yearDropdown->SetOptions(Numbers(FirstYear, YearCount, "{0:04}"));
    monthDropdown->SetOptions(Numbers(1, 12, "{0:02}"));
    // The day index 0 is only a placeholder until SelectParts, which looks options up by their
    // text and so needs the lists filled.
    FillDays(start.Year(), start.Month(), 0);
    hourDropdown->SetOptions(Numbers(0, 24, "{0:02}"));
    minuteDropdown->SetOptions(Numbers(0, 60, "{0:02}"));
    secondsDropdown->SetOptions(Numbers(0, 60, "{0:02}"));
    SelectParts();

    inputField->onEndEdit.Clear();
    inputField->onEndEdit.Connect(this, [this](const std::string& text) { OnTyped(text); });
    for (const Ref<Dropdown>& list : {yearDropdown, monthDropdown}) {
        list->onValueChanged.Clear();
        list->onValueChanged.Connect(this, [this](int) {
            // The number of days depends on year and month, so the day list is refilled before the
            // date is read. In the other order, going from 31 January to February would give an
            // invalid date, and OnChosen would ignore the change.
            FillDays(Chosen(*yearDropdown), Chosen(*monthDropdown), dayDropdown->Value());
            OnChosen();
        });
    }
    for (const Ref<Dropdown>& list : {dayDropdown, hourDropdown, minuteDropdown, secondsDropdown}) {
        list->onValueChanged.Clear();
        list->onValueChanged.Connect(this, [this](int) { OnChosen(); });
    }
}

void DebugInputDate::Show()
{
    inputField->SetTextWithoutNotify(currentTime.Format(DatePattern));
}

void DebugInputDate::SelectParts()
{
    Select(*yearDropdown, currentTime.Year(), "{0:04}");
    Select(*monthDropdown, currentTime.Month(), "{0:02}");
    Select(*dayDropdown, currentTime.Day(), "{0:02}");
    Select(*hourDropdown, currentTime.Hour(), "{0:02}");
    Select(*minuteDropdown, currentTime.Minute(), "{0:02}");
    Select(*secondsDropdown, currentTime.Second(), "{0:02}");
}

void DebugInputDate::FillDays(int year, int month, int keptIndex)
{
    // Chosen can give 0, so the month is clamped and the year checked before DaysInMonth is asked.
    // Without a valid year the list offers 31 days.
    const int days = DateTime::IsValidDate(year, std::clamp(month, 1, 12), 1)
                         ? DateTime::DaysInMonth(year, std::clamp(month, 1, 12))
                         : 31;
    dayDropdown->SetOptions(Numbers(1, days, "{0:02}"));
    // Keeps the chosen day where the month has it, else takes the last. Index 30, the 31st,
    // becomes 27 in a February of 28 days, which is the 28th.
    dayDropdown->SetValueWithoutNotify(std::clamp(keptIndex, 0, days - 1));
}

void DebugInputDate::OnTyped(const std::string& text)
{
    // What does not read as a moment goes back to the last one.
    if (const auto typed = DateTime::Parse(text, DatePattern)) {
        currentTime = *typed;
        onChanged(currentTime);
        SelectParts();
    }
    // Runs for accepted text too, which rewrites the field from currentTime in the standard
    // pattern.
    Show();
}

void DebugInputDate::OnChosen()
{
    const int year = Chosen(*yearDropdown);
    const int month = Chosen(*monthDropdown);
    const int day = Chosen(*dayDropdown);
    // Leaves currentTime and the field as they were, and the callback is not called.
    if (!DateTime::IsValidDate(year, month, day))
        return;
    currentTime = DateTime(year, month, day, Chosen(*hourDropdown), Chosen(*minuteDropdown), Chosen(*secondsDropdown));
    Show();
    onChanged(currentTime);
}

} // namespace Trellis::Develop
