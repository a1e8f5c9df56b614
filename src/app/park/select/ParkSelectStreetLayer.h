#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/park/select/ParkStreetLayoutData.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class IAppHandlers;
class ILayerHandler;
class Q7Button;
class Q7RawImage;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// Moves to the place that the player confirmed; whoever opened the street selection does it.
using MoveStreetBySelectStreet = Callback<void(ParkStreetLayoutItemData)>;
using SelectStreetItem = Callback<void(ParkStreetLayoutItemData)>;

/// The icons of the park's places, by the icon ids of the map.
class ParkRoadMapTypeSpriteHolder final : public Component {
public:
    struct Entry {
        std::string key;
        Ref<Sprite> value;
        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    /// The first entry's picture with that key, or else the default one.
    Ref<Sprite> Get(const std::string& key) const;

private:
    std::vector<Entry> items;
    Ref<Sprite> defaultSprite;
};

/// The heading of a category of the street selection.
class ParkSelectStreetCategoryHeader final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& categoryName);

private:
    Ref<Text> category;
};

/// A place of the street selection. One with areas behind it opens and closes them, like an accordion; another goes
/// to the confirmation.
class ParkSelectStreetMainItem final : public Component {
public:
    void Describe(Fields& fields) override;
    /// `onAccordion` opens or folds the areas behind the place of this row.
    void Initialize(ParkStreetLayoutItemData item, SelectStreetItem onSelect,
                    std::function<void(ParkSelectStreetMainItem&)> onAccordion);
    void OnOpen(bool open);
    void SetVisibleBadge(bool visible);
    bool HasChild() const { return hasChild; }

private:
    void OnClick();

    Ref<Text> titleText;
    Ref<Q7Button> button;
    Ref<Node> closeIconObject;
    Ref<Node> openIconObject;
    Ref<Image> roadMapTypeIcon;
    Ref<ParkRoadMapTypeSpriteHolder> roadMapTypeSpriteHolder;
    Ref<Node> badge;
    bool hasChild = false;
    ParkStreetLayoutItemData data;
    SelectStreetItem onSelect;
    std::function<void(ParkSelectStreetMainItem&)> onAccordion;
};

/// An area behind a place of the street selection.
class ParkSelectStreetSubItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize(ParkStreetLayoutItemData item, const SelectStreetItem& onSelect);

private:
    Ref<Text> titleText;
    Ref<Q7Button> button;
};

/// The scrolling list of the street selection: a heading for each category, then its places, each with its areas
/// folded away under it. The rows are made once for each opening.
class ParkSelectStreetScrollLayout final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::vector<ParkStreetLayoutCategoryData>& categories, const SelectStreetItem& onSelect);
    /// Opens the areas behind a place that are folded, or folds those that are open.
    void OnAccordion(ParkSelectStreetMainItem& row);

private:
    Ref<RectTransform> content;
    Ref<ParkSelectStreetCategoryHeader> headerTemplate;
    Ref<ParkSelectStreetMainItem> mainItemTemplate;
    Ref<ParkSelectStreetSubItem> subItemTemplate;
    /// The rows of the areas behind each place, by the place's row.
    std::map<const ParkSelectStreetMainItem*, std::vector<Ref<ParkSelectStreetSubItem>>> itemObjs;
};

/// The list of the park's places to go to, with where the player is now; a place confirmed moves there.
class ParkSelectStreetLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<ILayerHandler> layers, MoveStreetBySelectStreet moveStreet, const std::string& placeName,
               const std::vector<ParkStreetLayoutCategoryData>& categories);
    /// Opens the list over the current screen.
    static Task<Ref<ParkSelectStreetLayer>> Open(Ref<ILayerHandler> layers,
                                                 std::vector<ParkStreetLayoutCategoryData> categories,
                                                 MoveStreetBySelectStreet moveStreet, std::string placeName);
    /// Loads the stroll book behind the loading mark and opens the list of what the player has found of it; none when
    /// the stroll book could not be loaded, which the call's own popup has told.
    static Task<Ref<ParkSelectStreetLayer>> OpenFromMap(Ref<IAppHandlers> services, std::string gateId,
                                                        std::string placeName, MoveStreetBySelectStreet moveStreet);

protected:
    Task<> OnOpen() override;

private:
    void OpenSelectStreetConfirmPopup(ParkStreetLayoutItemData item);
    Task<> OpenSelectStreetConfirmPopupAsync(ParkStreetLayoutItemData item);
    void OnConfirm(ParkStreetLayoutItemData item);

    Ref<Q7Button> closeButton;
    Ref<Text> currentLocationText;
    Ref<ParkSelectStreetScrollLayout> parkSelectStreetScrollLayout;
    /// Weakly: the layer handler owns this screen.
    Weak<ILayerHandler> layerHandler;
    MoveStreetBySelectStreet moveStreet;
};

/// The confirmation of a place: its picture, its name and what it is, and the button that goes there.
class ParkSelectStreetConfirmPopupLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(ParkStreetLayoutItemData item, Callback<void(ParkStreetLayoutItemData)> onMove);

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> moveButton;
    Ref<Q7RawImage> thumbnail;
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Node> bbsIconObject;
    Ref<Image> roadMapTypeIcon;
    Ref<ParkRoadMapTypeSpriteHolder> roadMapTypeSpriteHolder;
};

} // namespace Verant::Pomlet::Park
