/*
 * Builds the colour buttons for the chosen part of the face and marks the one in use.
 * UpdateFaceParts clears the old buttons, clones new ones from palletItem and places the mark at
 * once; a press goes through OnSelectColor, which tells the owner and then slides the mark.
 * currentItems maps each colour index to its button and is what both marking and clearing work
 * from. Face editor changes pass straight through to onUpdateFaceParts.
 */
#include "app/dressup/DressupMakeupFooter.h"

#include "app/dressup/DressupFaceEditor.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ColorButton);
REGISTER_COMPONENT(DressupMakeupFooter);

void ColorButton::Describe(Fields& fields)
{
    FIELDS(button, baseImage, subImage);
    OPTIONAL_FIELDS(selectedFrame);
}

// Hides the second colour, so SetSubColor has to be called after this, not before.
void ColorButton::SetColor(int colorIndex, Color color)
{
    index = colorIndex;
    baseImage->SetFill(color);
    subImage->GetNode().SetActive(false);
}

void ColorButton::SetSubColor(Color color)
{
    subImage->GetNode().SetActive(true);
    subImage->SetFill(color);
}

void ColorButton::SetSelected(bool selected)
{
    if (selectedFrame)
        selectedFrame->SetActive(selected);
}

// The index is read at the press, not when the handler is set, so a later SetColor changes what is
// reported.
void ColorButton::OnSelectColor(Callback<void(int)> onSelect)
{
    button->OnClick(this, [this, onSelect = std::move(onSelect)] { onSelect(index); });
}

void DressupMakeupFooter::Describe(Fields& fields)
{
    DressupCategorySelectLayer::Describe(fields);
    FIELDS(faceEditor, palletItem, palletContent, palletScrollRect);
    OPTIONAL_FIELDS(selectFrame);
}

int DressupMakeupFooter::Parse(std::string_view name) const
{
    return Dressup::ParseItemTypeName(name);
}

Task<> DressupMakeupFooter::OnOpen()
{
    // palletItem serves as the template for the clones and is not itself a choice, so it stays
    // hidden.
    palletItem->GetNode().SetActive(false);
    palletScrollRect->SetActive(false);
    faceEditor->Setup({this, [this](float x, float y, float scale) { onUpdateFaceParts(x, y, scale); }});
    co_await DressupCategorySelectLayer::OnOpen();
}

Task<> DressupMakeupFooter::OnClose(CloseMode mode)
{
    ClearColorButton();
    co_await DressupCategorySelectLayer::OnClose(mode);
}

// Destroys the nodes before dropping the references; clearing the map alone would leave the old
// buttons in the palette.
void DressupMakeupFooter::ClearColorButton()
{
    for (const auto& [index, button] : currentItems)
        if (button)
            button->GetNode().Destroy();
    currentItems.clear();
}

void DressupMakeupFooter::UpdateFaceParts(Dressup::ItemType type, int colorIndex,
                                          const std::vector<std::vector<Color>>& variants, const Palette& list)
{
    ClearColorButton();
    CreateColorButton(type, variants, list);
    SetColorIndexAnimation(colorIndex, 0).Forget();
}

// Variants win over the avatar's palette and are numbered by position: three variants give the
// keys 0, 1 and 2. With fewer than two entries the palette is hidden and currentItems stays empty,
// so the marking that follows finds nothing and returns.
void DressupMakeupFooter::CreateColorButton(Dressup::ItemType type, const std::vector<std::vector<Color>>& variants,
                                            const Palette& list)
{
    const bool fromVariants = !variants.empty();
    Palette palette;
    if (fromVariants) {
        for (std::size_t index = 0; index < variants.size(); ++index)
            palette.emplace(static_cast<int>(index), variants[index]);
    } else {
        palette = list;
    }
    if (palette.size() < 2) {
        palletScrollRect->SetActive(false);
        return;
    }
    palletScrollRect->SetActive(true);
    for (const auto& [index, colors] : palette) {
        // An empty entry gets no button, and the others keep their own index: if entry 1 of 0 to 2
        // is empty, the buttons report 0 and 2. It also keeps colors.size() - 1 below from
        // wrapping round.
        if (colors.empty())
            continue;
        // The avatar's palettes keep the colour that shows best in a different place for each part.
        std::size_t main = 0;
        std::optional<std::size_t> second;
        if (!fromVariants && type == ::item_type_enum::EYE) {
            main = 1;
            second = 2;
        } else if (!fromVariants && (type == ::item_type_enum::FACE || type == ::item_type_enum::MOUTH)) {
            second = 1;
        }
        const Ref<ColorButton> button = Instantiate(palletItem, palletContent);
        button->GetNode().SetActive(true);
        // The clamp covers short lists. An eye palette with one colour asks for place 1, gets
        // min(1, 0) = 0, and has no second colour because 2 is not below 1.
        button->SetColor(index, colors[std::min(main, colors.size() - 1)]);
        if (second && *second < colors.size())
            button->SetSubColor(colors[*second]);
        button->OnSelectColor({this, [this](int chosen) { OnSelectColor(chosen); }});
        currentItems[index] = button;
    }
    // Drawn behind the buttons.
    if (selectFrame)
        selectFrame->GetNode().SetAsFirstSibling();
}

void DressupMakeupFooter::OnSelectColor(int index)
{
    if (onSelectColor)
        onSelectColor(index);
    SetColorIndexAnimation(index, SelectTabSeconds).Forget();
}

// An index without a button leaves the present marking as it is. With a shared selectFrame the
// buttons' own frames are all switched off and the shared one moves; without it the matching
// button shows its own.
Task<> DressupMakeupFooter::SetColorIndexAnimation(int index, float seconds)
{
    const auto found = currentItems.find(index);
    if (found == currentItems.end() || !found->second)
        co_return;
    for (const auto& [each, button] : currentItems)
        if (button)
            button->SetSelected(!selectFrame && each == index);
    if (!selectFrame)
        co_return;
    Tweens::Kill(selectFrame->GetNode());
    if (seconds <= 0)
        co_await Yield(Lifetime());
    // Looked up again, since the buttons may have been rebuilt during the wait above.
    if (const Ref<ColorButton> button = currentItems[index])
        if (const Ref<RectTransform> place = button->GetNode().Get<RectTransform>())
            MoveHighlight(*selectFrame, *place, seconds);
}

void DressupMakeupFooter::RefreshFaceEditor(Dressup::ItemType type, const ::fashion::FaceAdjustItem* record,
                                            int colorIndex, const std::vector<std::vector<Color>>& variants,
                                            const Palette& list)
{
    UpdateFaceParts(type, colorIndex, variants, list);
    faceEditor->UpdateValue(type, record);
}

} // namespace Verant::Pomlet
