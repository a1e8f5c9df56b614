/*
 * Declares the popup's three components, nested as layer, icon list and single icon. The layer
 * hands the list two callbacks, one for a chosen place and one for the scroll height, so the list
 * need not know the layer. Choices travel up as places in the handler's list, and the layer turns
 * a place into a record through its select callback.
 */
#pragma once

#include "app/anniversary/AnniversaryHandler.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7RawImage;

/// One creature's icon in the birthday popup: its picture, and the frame while it is the one chosen.
class AnniversaryPopupLayerListLayoutItem final : public UiComponent {
public:
    void Setup(int index, const AnniversaryPomletData& data);
    void Select(int selectedIndex);
    void SetThumbnail(const AnniversaryPomletData& data);
    int Index() const { return index; }

    void Describe(Fields& fields) override;

private:
    Ref<Node> selectedImg;
    Ref<Q7RawImage> mainThumbnail;
    Ref<Q7Image> defaultThumbnail;
    // The place in the handler's list, counted from 0 across all rows and not within one row.
    int index = 0;
};

/// The icons of the creatures whose birthday it is, six to a line.
class AnniversaryPomletListLayout final : public UiComponent {
public:
    void Setup(Callback<void(int, float)> onSelect, Callback<void(int)> setScrollHeight,
               const std::vector<AnniversaryPomletData>& todaysPomlies);
    // Rebuilds the rows and then chooses the first creature, so an earlier choice is lost. It
    // calls both callbacks, so Setup has to have stored them.
    void SetItem(const std::vector<AnniversaryPomletData>& pomlies);
    void UpdateSelect(int index);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<AnniversaryPopupLayerListLayoutItem> AddItem(const AnniversaryPomletData& data, int index,
                                                     const Ref<Node>& row);

    Ref<Node> parent;
    Ref<Node> rowTemplate;
    Ref<AnniversaryPopupLayerListLayoutItem> iconTemplate;
    Callback<void(int, float)> onSelect;
    Callback<void(int)> setScrollHeight;
    // One entry for each icon across all rows. The icons hang under `rows` and go when those are
    // destroyed, so both lists are cleared together.
    std::vector<Ref<AnniversaryPopupLayerListLayoutItem>> items;
    std::vector<Ref<Node>> rows;
};

/// The birthday popup: the chosen creature large, with its name, its age and today's date, the icons of the others,
/// and the way to go and see it.
class AnniversaryPopupLayer final : public AbstractSubLayer {
public:
    void Setup(const std::vector<AnniversaryPomletData>& pomlies, PomletListDisplayPattern pattern,
               Callback<> onSeePomlet, Callback<const AnniversaryPomletData*(int)> onSelect);
    void SetupUI(PomletListDisplayPattern pattern);
    void OnSelectPomlet(int index, float timeUntilAnimStart);
    void SeeMorePomlet();
    void SeeLessPomlet();
    void SetScrollHeight(int rowNum);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnCreate() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    // Filled by position where ApplyHeights is called, so a new order of the members would give
    // the numbers to other sections.
    struct Heights {
        float pomletList, pomletScroll, paddingRibbon, paddingName, paddingAge, paddingDate, pomletImg;
    };
    void ApplyHeights(const Heights& heights);
    void PlayBlinkAnimation(float timeUntilAnimStart);

    Ref<Node> mainLayer;
    Ref<Node> paddingListTop;
    Ref<Node> paddingRibbon;
    Ref<Node> paddingName;
    Ref<Node> paddingAge;
    Ref<Node> paddingDate;
    Ref<Node> pomletImg;
    Ref<Node> pomletScroll;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> moreButton;
    Ref<Node> moreButtonArrowImage;
    Ref<Text> pomletAgeText;
    Ref<Text> pomletDate;
    Ref<Node> scrollContent;
    Ref<Node> pomletIcon;
    Ref<Node> pomletList;
    Ref<Q7Image> blinkImg;
    Ref<Text> profileNameText;
    Ref<Q7RawImage> mainThumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<AnniversaryPomletListLayout> pomliesLayout;
    Ref<Q7Button> okButton;

    // Tells which way the more button goes next, and keeps SeeMorePomlet and SeeLessPomlet from
    // applying their heights twice. False matches the folded list that SetupUI lays out.
    bool isOpenedPomletList = false;
    Callback<> onSeePomlet;
    // Gives null for a place outside the list; the record belongs to the handler.
    Callback<const AnniversaryPomletData*(int)> onSelect;
};

} // namespace Verant::Pomlet
