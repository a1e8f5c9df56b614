#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/tutorial/TutorialPotScene.h"
#include "engine/core/Callback.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class ScrollSnap;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {
class DressupHom;
class ISoundHandler;
class MasterHandler;
class Q7Button;
class Q7RawImage;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// One outfit set of the list: its picture, or one drawn of the outfit itself.
class TutorialFashionItem : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& imageUrl, Ref<const ::fashion::Coordinate> coordinate, std::vector<Color> pomletColor,
               bool isNeedMakeThumb);

private:
    Task<> ShowThumbnail(Ref<const ::fashion::Coordinate> coordinate, std::vector<Color> pomletColors);

    Ref<Q7RawImage> image;
};

/// One island set of the list: its picture, or the preview's own.
class TutorialIslandItem : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& imageUrl, bool isNeedMakeThumb, Ref<Texture> islandThumb);

private:
    Ref<Q7RawImage> image;
};

/// Pages through the outfit sets, dressing the avatar on the island in each; from here the player goes on to the
/// island sets, or into the dress-up scene with the set shown.
class TutorialCoordFashionListLayer : public AbstractSubLayer {
public:
    struct Actions {
        /// The set's index in the server's list, and whether the dress-up should start from it.
        Callback<void(int, bool)> onTapDressup;
        Callback<> onOpenTutorilalIslandCoord;
        Callback<void(Ref<const ::fashion::Coordinate>)> onSetWearingCoord;
    };

    void Describe(Fields& fields) override;
    /// `isFirstTimeShow` leaves out the server's first set, which the avatar wears already, when another remains.
    void Setup(FashionChoices fashionChoiceInfos, Actions actions, Ref<Diz> hom, const std::vector<Color>& pomletColors,
               MasterHandler& master, ISoundHandler& sound, bool isFirstTimeShow);
    void ShowLayer();
    void HideLayers();
    void ShowFrame();
    void HideFrame();
    void OnNextPanel();
    void OnPreviousPanel();
    void DisableButtons();
    Task<> UpdateCoord(Ref<const ::fashion::Coordinate> coord);
    /// The set on the page shown, or aimed at by a page turn still under way.
    int CurrentEntry() const;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return Color::Clear(); }
    void OnCreate() override;
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Ref<const ::fashion::Coordinate> CoordinateAt(int index) const;
    void SetButtonsInteractable(bool interactable);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> coordButton;
    Ref<Q7Button> moveIslandCoordButton;
    Ref<Q7Button> nextButton;
    Ref<Q7Button> previousButton;
    Ref<CanvasGroup> layerCanvesGroup;
    Ref<CanvasGroup> canvasGroup;
    Ref<ScrollSnap> snapList;
    Ref<Node> scrollContent;
    Ref<TutorialFashionItem> tutorialFashionItem;

    FashionChoices fashionChoiceInfos;
    Actions actions;
    Ref<DressupHom> dressupHom;
    MasterHandler* master = nullptr;
    ISoundHandler* soundHandler = nullptr;
    /// The server's first set is left out of this list.
    bool withoutFirst = false;
};

/// Pages through the island sets, laying the island out anew with each; its check button keeps the set shown and
/// saves the outfit and the island.
class TutorialCoordIslandListLayer : public AbstractSubLayer {
public:
    struct Actions {
        Callback<void(int, bool)> onTapLayoout;
        Callback<void(std::vector<Ref<const ::island::IslandEquipItem>>)> onChangeIslandCoord;
        Callback<> onSaveCoord;
        Callback<void(Ref<const ::tutorial::IslandChoiceInfo>)> onSetIslandCoord;
    };

    void Describe(Fields& fields) override;
    void Setup(IslandChoices tutorialIslandChoiceInfos, Ref<Texture> islandThumb,
               Weak<TutorialCoordFashionListLayer> fashionList, Actions actions, ISoundHandler& sound,
               bool isFirstTimeShow);
    void ShowLayer();
    void ShowLayers();
    void ShowFrame();
    void HideFrame();
    void OnNextPanel();
    void OnPreviousPanel();
    int CurrentEntry() const;

protected:
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    void OnCreate() override;
    void OnBack(BackReason reason) override;

private:
    void LayOut(int index);
    void GoBack();

    Ref<Q7Button> backButton;
    Ref<Q7Button> coordButton;
    Ref<Q7Button> checkCoordButton;
    Ref<Q7Button> nextButton;
    Ref<Q7Button> previousButton;
    Ref<CanvasGroup> layerCanvasGroup;
    Ref<CanvasGroup> canvasGroup;
    Ref<ScrollSnap> snapList;
    Ref<Node> scrollContent;
    Ref<TutorialIslandItem> tutorialIslandItem;

    IslandChoices tutorialIslandChoiceInfos;
    Weak<TutorialCoordFashionListLayer> tutorialCoordFashionListLayer;
    Actions actions;
    ISoundHandler* soundHandler = nullptr;
    bool withoutFirst = false;
};

} // namespace Verant::Pomlet::Tutorial
