#include "app/ui/widgets/DisabledButtonLook.h"

#include "engine/scene/Node.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"

namespace Verant::Pomlet {

namespace {

bool IsLabel(const Graphic& graphic)
{
    return dynamic_cast<const Text*>(&graphic) || dynamic_cast<const Icon*>(&graphic);
}

} // namespace

void DisabledButtonLook::Apply(Node& button)
{
    if (std::exchange(applied, true))
        return;
    Mute(button, true);
}

void DisabledButtonLook::Mute(Node& node, bool isButton)
{
    if (!isButton && node.Get<Selectable>())
        return;
    for (const Ref<Component>& component : node.Components()) {
        if (const auto graphic = component.As<Graphic>())
            Mute(*graphic);
    }
    for (const Ref<Node>& child : node.Children())
        Mute(*child, false);
}

void DisabledButtonLook::Mute(Graphic& graphic)
{
    Kept entry{&graphic, graphic.GetColor(), graphic.GetColor(), {}, {}, {}};
    if (const auto panel = dynamic_cast<Panel*>(&graphic)) {
        entry.fill = panel->Fill();
        entry.gradient = panel->Gradient();
        entry.borderColor = panel->BorderColor();
        panel->SetFill(Face.WithAlpha(panel->Fill().a));
        panel->SetGradient(std::nullopt);
        panel->SetBorderColor(FaceBorder.WithAlpha(panel->BorderColor().a));
    } else if (IsLabel(graphic)) {
        entry.mutedColor = Label.WithAlpha(entry.color.a);
    } else {
        entry.mutedColor = entry.color * PictureTint;
    }
    graphic.SetColor(entry.mutedColor);
    kept.push_back(entry);
}

void DisabledButtonLook::Remove()
{
    if (!std::exchange(applied, false))
        return;
    for (const Kept& entry : std::exchange(kept, {})) {
        const Ref<Graphic> graphic = entry.graphic.Lock();
        if (!graphic)
            continue;
        if (graphic->GetColor() == entry.mutedColor)
            graphic->SetColor(entry.color);
        if (const auto panel = graphic.As<Panel>(); panel && entry.fill) {
            if (panel->Fill() == Face.WithAlpha(entry.fill->a))
                panel->SetFill(*entry.fill);
            if (!panel->Gradient())
                panel->SetGradient(entry.gradient);
            if (panel->BorderColor() == FaceBorder.WithAlpha(entry.borderColor.a))
                panel->SetBorderColor(entry.borderColor);
        }
    }
}

} // namespace Verant::Pomlet
