/*
 * Opens developer windows, fills them with controls and keeps them within reach on the screen.
 * Open picks a canvas, and SetupOpened waits for the window, places it and hands it the function
 * with which it opens further ones. The Add methods pass their entries to the content handler.
 * Pointer events and title taps reorder or move the window among its siblings, and LateUpdate then
 * corrects a position that leaves the safe area.
 */
#include "app/debug/DebugDialog.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DebugDialog);

// Not a coroutine itself: the canvas is chosen and the layer requested during the call, and only
// the waiting is left to SetupOpened.
Task<Ref<DebugDialog>> DebugDialog::Open(ILayerHandler& layers, Owner owner, std::string title, Vec2 screen)
{
    // The debug canvas is made only where the configuration turns the debug tools on; a scene's own debug mode is a
    // setting of its own, so without that canvas its windows share the front one with the developer's filter.
    const LayerType layer = layers.GetLayerCanvasTransform(LayerType::Debug) ? LayerType::Debug : LayerType::Front;
    // Calls Open again with the same owner, so each further window gets an opener of its own and
    // the chain can go on. The layer handler is held by reference and must outlive these calls.
    OpenDialog openNext{owner, [&layers, owner](std::string nextTitle, Vec2 at) {
                            return Open(layers, owner, std::move(nextTitle), at);
                        }};
    return SetupOpened(layers.AddLayerAsync<DebugDialog>(layer, SubLayerType::DebugDialog, Overlap::Yes),
                       std::move(title), screen, std::move(openNext));
}

Task<Ref<DebugDialog>> DebugDialog::SetupOpened(Task<Ref<DebugDialog>> opening, std::string title, Vec2 screen,
                                                OpenDialog openNext)
{
    const Ref<DebugDialog> dialog = co_await std::move(opening);
    // The opening may yield no window; the caller then gets null and has to check for it.
    if (dialog) {
        dialog->Rectangle().SetScreenPosition(screen);
        dialog->Setup(title, std::move(openNext));
    }
    co_return dialog;
}

void DebugDialog::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(titleButton, titleText, closeButton, contentHandler);
}

void DebugDialog::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // A tap on a window behind another only brings it forward; the next one folds it.
    titleButton->OnClick(this, [this] {
        // Has to be asked before BringToFront, which would make the answer true at every tap.
        if (Frontmost())
            contentHandler->SetContentEnable(!contentHandler->ContentEnable());
        BringToFront();
    });
}

// Until this has run, the close button has no handler from here and CreateNewDialog yields null.
void DebugDialog::Setup(const std::string& title, OpenDialog openDialog)
{
    titleText->SetText(title);
    closeButton->OnClick(this, [this] { Close(); });
    openDialogFunc = std::move(openDialog);
}

Task<Ref<DebugDialog>> DebugDialog::CreateNewDialog(std::string title)
{
    if (!openDialogFunc)
        co_return nullptr;
    // The offset is added to where the window stands now, not where it was opened: from (100, 300)
    // the next one goes to (140, 260).
    co_return co_await openDialogFunc(std::move(title), ScreenPosition() + NewDialogOffset);
}

// Like the other Add methods, it returns the window itself so that calls can be chained. The key
// is what RemoveKey and GetValue later use to find an entry.
DebugDialog& DebugDialog::AddSeparate(const std::string& key)
{
    contentHandler->AddSeparate(key);
    return *this;
}

DebugDialog& DebugDialog::AddText(const std::string& key)
{
    contentHandler->AddText(key);
    return *this;
}

DebugDialog& DebugDialog::AddButton(const std::string& key, const std::string& title, Callback<> onClick,
                                    const Color& color)
{
    contentHandler->AddButton(key, title, std::move(onClick), color);
    return *this;
}

DebugDialog& DebugDialog::AddButtonDouble(const std::string& key, const std::string& left, const std::string& right,
                                          Callback<> onLeft, Callback<> onRight)
{
    contentHandler->AddButtonDouble(key, left, right, std::move(onLeft), std::move(onRight));
    return *this;
}

DebugDialog& DebugDialog::AddFloatKeypad(const std::string& key, Callback<void(double)> onRun)
{
    contentHandler->AddFloatKeypad(key, std::move(onRun));
    return *this;
}

DebugDialog& DebugDialog::AddIntegerKeypad(const std::string& key, Callback<void(std::int64_t)> onRun)
{
    contentHandler->AddIntegerKeypad(key, std::move(onRun));
    return *this;
}

DebugDialog& DebugDialog::AddDropdown(const std::string& key, std::vector<std::string> contents,
                                      const std::string& defaultValue, Callback<void(int, std::string)> onChanged)
{
    contentHandler->AddDropdown(key, std::move(contents), defaultValue, std::move(onChanged));
    return *this;
}

DebugDialog& DebugDialog::AddFloatSlider(const std::string& key, float value, float min, float max,
                                         Callback<void(float)> onChanged)
{
    contentHandler->AddFloatSlider(key, value, min, max, std::move(onChanged));
    return *this;
}

DebugDialog& DebugDialog::AddIntegerSlider(const std::string& key, int value, int min, int max,
                                           Callback<void(int)> onChanged)
{
    contentHandler->AddIntegerSlider(key, value, min, max, std::move(onChanged));
    return *this;
}

DebugDialog& DebugDialog::AddInputField(const std::string& key, Callback<void(std::string)> onEndEdit)
{
    contentHandler->AddInputField(key, std::move(onEndEdit));
    return *this;
}

DebugDialog& DebugDialog::AddInputDate(const std::string& key, Callback<void(DateTime)> onChanged)
{
    contentHandler->AddInputDate(key, std::move(onChanged));
    return *this;
}

DebugDialog& DebugDialog::AddToggle(const std::string& key, const std::string& title, bool value,
                                    Callback<void(bool)> onChanged)
{
    contentHandler->AddToggle(key, title, value, std::move(onChanged));
    return *this;
}

void DebugDialog::RemoveKey(const std::vector<std::string>& keys)
{
    contentHandler->RemoveKey(keys);
}

void DebugDialog::RemoveAll()
{
    contentHandler->RemoveAll();
}

bool DebugDialog::Frontmost() const
{
    const Ref<Node> parent = GetNode().Parent();
    // Later siblings are drawn over earlier ones, so the last child is the front one. A window
    // without a parent has no rivals and counts as front.
    return !parent || parent->Child(parent->ChildCount() - 1).Get() == &GetNode();
}

// The screen position of the rectangle's own origin, the point that SetScreenPosition is given
// back in LateUpdate; it need not be a corner of the window.
Vec2 DebugDialog::ScreenPosition() const
{
    return Rectangle().LocalToScreen({0, 0});
}

void DebugDialog::LateUpdate()
{
    // The title bar and the card of controls below it; what the card's list scrolls out of sight does not count.
    const auto screenBox = [](RectTransform& rectangle) {
        const Rect local = rectangle.LocalRect();
        const Vec2 a = rectangle.LocalToScreen(local.Min());
        const Vec2 b = rectangle.LocalToScreen(local.Max());
        // Sorts the corners per axis, so the box has no negative size even if the transform flips
        // them.
        return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
    };
    Rect window = screenBox(Rectangle());
    // A folded window is measured by its title bar alone, so it may stand lower than an open one.
    if (contentHandler->ContentEnable())
        window = window.Union(screenBox(contentHandler->Rectangle()));
    const Rect screen = Screen::SafeArea();
    Vec2 shift{0, 0};
    // The left edge in, then the right one, where the close button is; the bottom in, then the top, where the title is.
    if (window.x < screen.x)
        shift.x = screen.x - window.x;
    // Tested with the left shift already counted, and it replaces that shift, so the right edge
    // wins when the window is too wide. On a screen from 0 to 1000, a window from -50 to 1050
    // first gets 50, then -50, and ends at -100 to 1000.
    if (window.Max().x + shift.x > screen.Max().x)
        shift.x = screen.Max().x - window.Max().x;
    if (window.y < screen.y)
        shift.y = screen.y - window.y;
    // The same rule upright: for a window taller than the screen the top edge wins and the bottom
    // hangs out.
    if (window.Max().y + shift.y > screen.Max().y)
        shift.y = screen.Max().y - window.Max().y;
    // Moves by the difference, which keeps the origin's place within the window; a window already
    // inside is left untouched.
    if (shift != Vec2{0, 0})
        Rectangle().SetScreenPosition(ScreenPosition() + shift);
}

void DebugDialog::BringToFront()
{
    GetNode().SetAsLastSibling();
}

void DebugDialog::OnPointerDown(PointerEvent&)
{
    BringToFront();
}

void DebugDialog::OnPointerUp(PointerEvent&)
{
    BringToFront();
}

void DebugDialog::OnDrag(PointerEvent& event)
{
    // Puts the window's origin right under the finger, whatever spot was grabbed. LateUpdate pulls
    // it back if that takes it past an edge.
    Rectangle().SetScreenPosition(event.position);
}

} // namespace Verant::Pomlet
