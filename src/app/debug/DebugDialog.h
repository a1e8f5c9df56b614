#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/input/PointerEvent.h"
#include "framework/develop/DebugContentHandler.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;

/// A developer's window on the debug canvas: a title bar that folds it and brings it to the front, a close button, and
/// the framework's keyed column of controls. It follows a finger that drags it, and opens further windows beside
/// itself through the function its opener gave it.
class DebugDialog final : public AbstractSubLayer, public IPointerHandler, public IDragHandler {
public:
    using OpenDialog = Callback<Task<Ref<DebugDialog>>(std::string title, Vec2 screen)>;
    /// Where a window opened from another stands, from that one, in the screen's pixels.
    static constexpr Vec2 NewDialogOffset{40, -40};

    /// Opens a window at a position of the screen, set up so that it opens its further windows the same way for as
    /// long as `owner` lives. It stands on the debug canvas where the debug tools made one, else on the front canvas.
    static Task<Ref<DebugDialog>> Open(ILayerHandler& layers, Owner owner, std::string title, Vec2 screen);

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    /// `openDialog` opens a window at a position of the screen, already set up.
    void Setup(const std::string& title, OpenDialog openDialog);
    /// Opens a window below and to the right of this one.
    Task<Ref<DebugDialog>> CreateNewDialog(std::string title);

    DebugDialog& AddSeparate(const std::string& key);
    DebugDialog& AddText(const std::string& key);
    /// A colour of all zeroes keeps the template's colour; any other tints the button.
    DebugDialog& AddButton(const std::string& key, const std::string& title, Callback<> onClick,
                           const Color& color = {0, 0, 0, 0});
    DebugDialog& AddButtonDouble(const std::string& key, const std::string& left, const std::string& right,
                                 Callback<> onLeft, Callback<> onRight);
    DebugDialog& AddFloatKeypad(const std::string& key, Callback<void(double)> onRun);
    DebugDialog& AddIntegerKeypad(const std::string& key, Callback<void(std::int64_t)> onRun);
    /// A non-empty `defaultValue` selects that option.
    DebugDialog& AddDropdown(const std::string& key, std::vector<std::string> contents, const std::string& defaultValue,
                             Callback<void(int, std::string)> onChanged);
    DebugDialog& AddToggle(const std::string& key, const std::string& title, bool value,
                           Callback<void(bool)> onChanged);
    DebugDialog& AddFloatSlider(const std::string& key, float value, float min, float max,
                                Callback<void(float)> onChanged);
    DebugDialog& AddIntegerSlider(const std::string& key, int value, int min, int max, Callback<void(int)> onChanged);
    /// Reports the text when editing ends.
    DebugDialog& AddInputField(const std::string& key, Callback<void(std::string)> onEndEdit);
    /// Starts at the device's local time.
    DebugDialog& AddInputDate(const std::string& key, Callback<void(DateTime)> onChanged);
    void RemoveKey(const std::vector<std::string>& keys);
    void RemoveAll();
    template<typename T>
    T GetValue(const std::string& key) const
    {
        return contentHandler->GetValue<T>(key);
    }

    Text& Title() const { return *titleText; }
    /// Whether it is drawn over every other window.
    bool Frontmost() const;
    /// Whether its title alone shows, its controls kept as they are.
    bool IsFolded() const { return !contentHandler->ContentEnable(); }
    /// Where it stands, in the screen's pixels.
    Vec2 ScreenPosition() const;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    void OnCreate() override;
    /// Opened under a finger near an edge, grown by the entries that scenes add or dragged out, it comes back in
    /// just as far as it must, so that its title bar and close button always show.
    void LateUpdate() override;

private:
    static Task<Ref<DebugDialog>> SetupOpened(Task<Ref<DebugDialog>> opening, std::string title, Vec2 screen,
                                              OpenDialog openNext);
    void BringToFront();

    Ref<Q7Button> titleButton;
    Ref<Text> titleText;
    Ref<Q7Button> closeButton;
    Ref<Trellis::Develop::DebugContentHandler> contentHandler;
    OpenDialog openDialogFunc;
};

} // namespace Verant::Pomlet
