#pragma once

#include "app/dressup/DressupCategorySelectLayer.h"

#include <map>

namespace Engine {
class Panel;
} // namespace Engine
namespace fashion {
class FaceAdjustItem;
} // namespace fashion

namespace Verant::Pomlet {

class DressupFaceEditor;
class Q7Button;

/// One colour of the make-up palette: its main colour and, for eyes, lips and skin, a second one beside it.
class ColorButton final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetColor(int index, Color color);
    void SetSubColor(Color color);
    void SetSelected(bool selected);
    void OnSelectColor(Callback<void(int)> onSelect);

private:
    Ref<Q7Button> button;
    Ref<Panel> baseImage;
    Ref<Panel> subImage;
    Ref<Node> selectedFrame;
    int index = 0;
};

/// The make-up row: the parts of the face, and a palette of the chosen part's colours, from the part's own colour
/// variants when it has them, else from the avatar's palette of that part.
class DressupMakeupFooter final : public DressupCategorySelectLayer {
public:
    using Palette = std::map<int, std::vector<Color>>;

    void Describe(Fields& fields) override;

    Callback<void(int)> onSelectColor;
    /// Hears the face editor's x, y and scale.
    Callback<void(float, float, float)> onUpdateFaceParts;

    /// Shows the palette of a part with the colour in use marked; a part with fewer than two colours has none.
    void UpdateFaceParts(Dressup::ItemType type, int colorIndex, const std::vector<std::vector<Color>>& variants,
                         const Palette& list);
    /// The palette, and the face editor set from the part's placement.
    void RefreshFaceEditor(Dressup::ItemType type, const ::fashion::FaceAdjustItem* record, int colorIndex,
                           const std::vector<std::vector<Color>>& variants, const Palette& list);

protected:
    int Parse(std::string_view name) const override;
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void ClearColorButton();
    void CreateColorButton(Dressup::ItemType type, const std::vector<std::vector<Color>>& variants,
                           const Palette& list);
    void OnSelectColor(int index);
    /// Moves the frame behind the colour in use: after a frame at once when `seconds` is 0, else over that time.
    Task<> SetColorIndexAnimation(int index, float seconds);

    Ref<DressupFaceEditor> faceEditor;
    Ref<ColorButton> palletItem;
    Ref<Node> palletContent;
    Ref<Node> palletScrollRect;
    Ref<RectTransform> selectFrame;
    std::map<int, Ref<ColorButton>> currentItems;
};

} // namespace Verant::Pomlet
