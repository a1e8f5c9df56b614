#pragma once

#include "engine/ui/controls/Selectable.h"

#include <string>
#include <vector>

namespace Engine {

class Text;

/// A choice among texts. The first `Text` below it shows the chosen one; a tap lists them all in that text's style,
/// over everything else: `<Dropdown options="Red, Green" fill="white" padding="20"><Text/></Dropdown>`.
class Dropdown : public Selectable {
public:
    const std::vector<std::string>& Options() const { return options; }
    /// Keeps the chosen index as far as the new options allow, with no event.
    void SetOptions(std::vector<std::string> texts);

    /// The index of the chosen option.
    int Value() const { return value; }
    /// Clamps the index, and emits `onValueChanged` if it then differs.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return static_cast<bool>(popup); }
    void Open();
    void Close();

    template<typename OwnerType, typename Function>
    Subscription OnValueChanged(OwnerType&& owner, Function function)
    {
        return onValueChanged.Connect(owner, std::move(function));
    }

    void OnPointerClick(PointerEvent& event) override;
    void Describe(Fields& fields) override;

    Signal<int> onValueChanged;

protected:
    void OnCreate() override { SetValueWithoutNotify(value); }
    void OnDisable() override;

private:
    Ref<Text> Caption() const;
    Ref<Node> CreateList();
    void AddRow(const Ref<Node>& rows, int index);

    std::vector<std::string> options;
    int value = 0;
    Color listColor = Color::White();
    Color chosenColor = Color::Black().WithAlpha(0.08f);

    Ref<Node> popup;
};

} // namespace Engine
