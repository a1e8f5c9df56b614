/*
 * Swaps the colours of a button's graphics for muted ones and keeps a record of each to swap back
 * later. `Apply` walks the node tree, and `Mute` stores every graphic's old colours beside the
 * colour it gives. `Remove` compares each graphic's present colours with what the look gave and
 * restores those that still match. Between the two, `Recolour` edits the record alone.
 */
#include "app/ui/widgets/DisabledButtonLook.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"

namespace Verant::Pomlet {

namespace {

bool IsLabel(const Graphic& graphic)
{
    return dynamic_cast<const Text*>(&graphic) || dynamic_cast<const Icon*>(&graphic);
}

/// A see-through panel over the whole button, which some screens lay over it to wash it out. The look marks the button
/// itself, and a wash over it would take the label's contrast away again.
bool IsWash(const Panel& panel, bool onButton)
{
    // A clear fill is a frame drawn by its border, such as a selection's.
    if (onButton || panel.Fill().a <= 0 || panel.Fill().a >= 1 || !panel.GetNode().Children().empty())
        return false;
    const RectTransform& rectangle = panel.Rectangle();
    return rectangle.IsAnchored() && rectangle.AnchorMin() == Vec2(0) && rectangle.AnchorMax() == Vec2(1);
}

} // namespace

void DisabledButtonLook::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(kept, applied);
}

void DisabledButtonLook::Kept::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(graphic, color, mutedColor, fill, gradient, borderColor);
}

void DisabledButtonLook::Apply(Node& button, const Node* spared)
{
    // A second walk would record the muted colours as the ones to give back.
    if (std::exchange(applied, true))
        return;
    Mute(button, true, spared);
}

void DisabledButtonLook::Mute(Node& node, bool isButton, const Node* spared)
{
    // The walk stops at a nested control or at `spared` with everything beneath it. The button
    // itself is let through, since it may be a `Selectable` too.
    if ((!isButton && node.Get<Selectable>()) || &node == spared)
        return;
    for (const Ref<Component>& component : node.Components()) {
        if (const auto graphic = component.As<Graphic>())
            Mute(*graphic, isButton);
    }
    for (const Ref<Node>& child : node.Children())
        Mute(*child, false, spared);
}

void DisabledButtonLook::Mute(Graphic& graphic, bool onButton)
{
    Kept entry{&graphic, graphic.GetColor(), graphic.GetColor(), {}, {}, {}};
    const auto panel = dynamic_cast<Panel*>(&graphic);
    if (panel && IsWash(*panel, onButton)) {
        // The wash is hidden through its graphic colour alone. Its `fill` stays empty in the
        // record, which tells `Remove` to leave the panel's own colours as they are.
        entry.mutedColor = entry.color.WithAlpha(0);
    } else if (panel) {
        entry.fill = panel->Fill();
        entry.gradient = panel->Gradient();
        entry.borderColor = panel->BorderColor();
        // The old alpha is kept, so a clear fill stays clear and a frame drawn by its border gains
        // no face.
        panel->SetFill(Face.WithAlpha(panel->Fill().a));
        panel->SetGradient(std::nullopt);
        panel->SetBorderColor(FaceBorder.WithAlpha(panel->BorderColor().a));
        // A face that a season tints would darken the mist, and the ink on it with it.
        entry.mutedColor = Color::White().WithAlpha(entry.color.a);
    } else if (IsLabel(graphic)) {
        entry.mutedColor = Label.WithAlpha(entry.color.a);
    } else {
        // A white picture goes to 200/255, about 0.78, in each colour channel; its alpha is
        // multiplied by 1 and stays.
        entry.mutedColor = entry.color * PictureTint;
    }
    graphic.SetColor(entry.mutedColor);
    kept.push_back(entry);
}

bool DisabledButtonLook::Recolour(const Graphic& graphic, const Color& color)
{
    const auto entry = std::ranges::find_if(kept, [&](const Kept& each) { return each.graphic == &graphic; });
    if (entry == kept.end())
        return false;
    // `mutedColor` is left as it was, so `Remove` still recognises the graphic as untouched and
    // gives it the new colour.
    entry->color = color;
    return true;
}

void DisabledButtonLook::Remove()
{
    if (!std::exchange(applied, false))
        return;
    // The list is emptied as it is taken, so the next `Apply` starts its records afresh.
    for (const Kept& entry : std::exchange(kept, {})) {
        const Ref<Graphic> graphic = entry.graphic.Lock();
        if (!graphic)
            continue;
        if (graphic->GetColor() == entry.mutedColor)
            graphic->SetColor(entry.color);
        if (const auto panel = graphic.As<Panel>(); panel && entry.fill) {
            if (panel->Fill() == Face.WithAlpha(entry.fill->a))
                panel->SetFill(*entry.fill);
            // `Mute` cleared the gradient, so one that is there now was set meanwhile and stays.
            if (!panel->Gradient())
                panel->SetGradient(entry.gradient);
            if (panel->BorderColor() == FaceBorder.WithAlpha(entry.borderColor.a))
                panel->SetBorderColor(entry.borderColor);
        }
    }
}

} // namespace Verant::Pomlet
