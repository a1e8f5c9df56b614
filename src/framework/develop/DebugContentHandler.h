#pragma once

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/UiComponent.h"
#include "framework/develop/DebugWidgets.h"

namespace Engine {
class ScrollView;
}

namespace Trellis::Develop {

/// The developer's panel: code fills it with widgets under keys and reads their values back by key. It grows with its
/// widgets up to 600 units, and scrolls beyond.
///
///     panel->AddToggle("slow", "Slow motion", false, {this, [](bool on) { Time::SetScale(on ? 0.25f : 1); }});
///     const bool slow = panel->GetValue<bool>("slow");
class DebugContentHandler final : public UiComponent {
public:
    static constexpr float MaxHeight = 600;

    bool ContentEnable() const { return _contentEnable; }
    /// Shows or hides the whole panel; the widgets keep their own shown state.
    void SetContentEnable(bool enable);

    // Each adds a widget under the key, or sets the one there up again in its place.
    void AddSeparate(const std::string& key);
    void AddText(const std::string& key);
    void AddButton(const std::string& key, const std::string& title, Callback<> onClick,
                   const Color& color = {0, 0, 0, 0});
    void AddButtonDouble(const std::string& key, const std::string& left, const std::string& right, Callback<> onLeft,
                         Callback<> onRight);
    void AddFloatKeypad(const std::string& key, Callback<void(double)> onRun);
    void AddIntegerKeypad(const std::string& key, Callback<void(std::int64_t)> onRun);
    void AddDropdown(const std::string& key, std::vector<std::string> contents, const std::string& defaultValue,
                     Callback<void(int, std::string)> onChanged);
    void AddToggle(const std::string& key, const std::string& title, bool value, Callback<void(bool)> onChanged);
    void AddFloatSlider(const std::string& key, float value, float min, float max, Callback<void(float)> onChanged);
    void AddIntegerSlider(const std::string& key, int value, int min, int max, Callback<void(int)> onChanged);
    void AddInputField(const std::string& key, Callback<void(std::string)> onEndEdit);
    /// Starts at the device's local time.
    void AddInputDate(const std::string& key, Callback<void(DateTime)> onChanged);

    /// The value of the widget under the key; without one, a warning and the default value.
    template<typename T>
    T GetValue(const std::string& key) const
    {
        if (const Ref<Node>* found = contents.Find(key)) {
            for (const Ref<Component>& component : (*found)->Components()) {
                if (const auto* content = dynamic_cast<const IContent<T>*>(component.Get()))
                    return content->GetValue();
            }
        }
        Log::Warning("not found debug content key => " + key);
        return T();
    }

    void RemoveKey(const std::vector<std::string>& keys);
    void RemoveAll();

    void Describe(Fields& fields) override;

protected:
    void Update() override;

private:
    /// The widget under the key, copied from the template if there is none yet.
    template<typename Widget>
    Ref<Widget> AddContent(const std::string& key, const Ref<Widget>& original);
    Ref<Node> AddNode(const std::string& key, const Ref<Node>& original);

    Ref<ScrollView> scrollRect;
    Ref<DebugSeparate> separateTemplate;
    Ref<DebugText> textTemplate;
    Ref<DebugButton> buttonTemplate;
    Ref<DebugButtonDouble> buttonDoubleTemplate;
    Ref<DebugFloatKeypad> floatKeypadTemplate;
    Ref<DebugIntegerKeypad> integerKeypadTemplate;
    Ref<DebugDropdown> dropdownTemplate;
    Ref<DebugToggle> toggleTemplate;
    Ref<DebugFloatSlider> floatSliderTemplate;
    Ref<DebugIntegerSlider> integerSliderTemplate;
    Ref<DebugInputField> inputFieldTemplate;
    Ref<DebugInputDate> inputDateTemplate;

    bool _contentEnable = true;
    OrderedMap<std::string, Ref<Node>> contents;
};

} // namespace Trellis::Develop
