/*
 * Keeps the options and a chosen index, and builds the popup with its rows anew at each opening. A
 * click on the `outside` button closes the popup, while a click on a row closes it and then sets
 * the value. Every change of the index passes through `SetValueWithoutNotify`, which clamps it and
 * refreshes the caption.
 */
#include "engine/ui/controls/Dropdown.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/FlowLayout.h"

namespace Engine {

namespace {

constexpr int PopupSortingOrder = 30000;
constexpr float RowHeight = 88;
constexpr float RowIndent = 16;
constexpr float ListPadding = 8;
constexpr float ListRadius = 16;
constexpr float ListShadow = 12;
constexpr Color ListShadowColor = Color::Black().WithAlpha(0.25f);

} // namespace

REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(Fields& fields)
{
    Selectable::Describe(fields);
    FIELDS(options, value, listColor, chosenColor);
}

Ref<Text> Dropdown::Caption() const
{
    return GetNode().GetInChildren<Text>(Search::IncludeInactive);
}

void Dropdown::SetOptions(std::vector<std::string> texts)
{
    // An open list shows the old texts and its rows carry old indices, so it goes before the
    // options change.
    Close();
    options = std::move(texts);
    // Clamps the old index to the new options: index 4 becomes 2 when three remain.
    SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index)
{
    const int before = value;
    SetValueWithoutNotify(index);
    // Compares after clamping: with three options and 2 chosen, `SetValue(9)` emits nothing.
    if (value != before)
        onValueChanged.Emit(value);
}

void Dropdown::SetValueWithoutNotify(int index)
{
    // The cast keeps the subtraction signed. With no options the upper bound is -1 and the outer
    // `max` lifts the result to 0, so 0 is no proof of an option and the caption tests for an
    // empty list.
    value = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
    if (const Ref<Text> caption = Caption())
        caption->SetText(options.empty() ? "" : options[value]);
}

void Dropdown::OnPointerClick(PointerEvent&)
{
    if (AcceptsInput())
        Open();
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The popup has a canvas of its own and is not created under this node, so it has to be closed
    // explicitly.
    Close();
}

void Dropdown::Open()
{
    if (IsOpen() || options.empty())
        return;
    popup = Canvas::Create("dropdownPopup", PopupSortingOrder)->GetNode();
    Node::Create("outside", popup)->Add<Button>()->OnClick(this, &Dropdown::Close);

    const Ref<Node> rows = CreateList();
    for (int index = 0; index < std::ssize(options); ++index)
        AddRow(rows, index);
    // Finds the chosen row by its position, which relies on the rows being added in the order of
    // the options. There is at least one, as an empty list returned above.
    rows->GetInParents<ScrollView>()->Reveal(*RectTransform::Of(*rows->Child(value)));
}

void Dropdown::Close()
{
    if (popup)
        popup->Destroy();
}

/// Makes the list on the side of the control that has more room, and returns the parent of its rows.
Ref<Node> Dropdown::CreateList()
{
    const Rect control = Rectangle().ScreenBounds();
    // Heights count upwards. On a screen 1000 high, a control from 700 to 780 has its centre at
    // 740, above 500, so the list opens down: its top edge sits at 700 and it may be 700 - 12 =
    // 688 high, which leaves room for the shadow.
    const bool opensDown = control.Center().y > Screen::Size().y / 2;
    const Ref<RectTransform> list = RectTransform::Create("list", popup);
    list->SetAnchors(Vec2(0), Vec2(0));
    list->SetPivot({0, opensDown ? 1 : 0});
    list->SetAnchoredPosition({control.x, opensDown ? control.y : control.Max().y});
    list->SetWidth(control.width);
    list->SetMaxHeight((opensDown ? control.y : Screen::Size().y - control.Max().y) - ListShadow);
    list->SetPadding(Insets::All(ListPadding));

    const Ref<Panel> panel = list->GetNode().Add<Panel>();
    panel->SetFill(listColor);
    panel->SetRadius(ListRadius);
    panel->SetShadow(ListShadow, ListShadowColor);

    const Ref<ScrollView> scroll = Node::Create("scroll", list->GetNode())->Add<ScrollView>();
    return Node::Create("rows", scroll->GetNode())->Add<FlowLayout>()->GetNode();
}

void Dropdown::AddRow(const Ref<Node>& rows, int index)
{
    const Ref<Button> row = Node::Create("option", rows)->Add<Button>();
    row->Rectangle().SetMinHeight(RowHeight);
    row->Rectangle().SetPadding({.right = RowIndent, .left = RowIndent});
    row->OnClick(this, [this, index] {
        Close();
        SetValue(index);
    });
    if (index == value) {
        const Ref<Panel> highlight = row->GetNode().Add<Panel>();
        highlight->SetFill(chosenColor);
        // The rows lie inside the list's padding, so a radius smaller by that much, 16 - 8 = 8,
        // keeps both curves parallel.
        highlight->SetRadius(ListRadius - ListPadding);
    }

    const Ref<Text> label = Node::Create("label", row->GetNode())->Add<Text>();
    if (const Ref<Text> caption = Caption()) {
        label->SetStyle(caption->Style());
        label->SetColor(caption->GetColor());
    }
    label->SetText(options[index]);
}

} // namespace Engine
