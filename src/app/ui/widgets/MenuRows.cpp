/*
 * Builds a menu row by copying a prototype button and filling in its name, colour, icon and label.
 */
#include "app/ui/widgets/MenuRows.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Node.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

Ref<Q7Button> MakeMenuRow(const Ref<Q7Button>& prototype, const MenuRowLook& look)
{
    const Ref<Q7Button> button = Instantiate(prototype, prototype->GetNode().Parent());
    Node& node = button->GetNode();
    node.SetName(std::string(look.id));
    const Color color = Theme::Get().ColorOf(look.color);
    const Ref<Node> disc = node.Find("disc");
    if (const Ref<Panel> panel = disc ? disc->Get<Panel>() : nullptr)
        panel->SetFill(color);
    // With a disc, the icon is looked up beneath it and keeps its own colour, as the disc's fill
    // carries the row's.
    const Ref<Icon> icon = node.Find(disc ? "disc/icon" : "icon")->Get<Icon>();
    icon->SetIcon(look.icon);
    if (!disc)
        icon->SetColor(color);
    node.Find("label")->Get<Text>()->SetSourceText(std::string(look.label));
    // The copy is shown last, once it is fully dressed.
    node.SetActive(true);
    return button;
}

} // namespace Verant::Pomlet
