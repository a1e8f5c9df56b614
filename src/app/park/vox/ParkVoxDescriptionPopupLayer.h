#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {
class Q7Button;
class Q7Image;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// What a kind of club room is about, with a way to its help page. One class serves the entrance's, the item shop's,
/// the colour corner's and the wisdom corner's templates, which hold their own words and pictures.
class ParkVoxDescriptionPopupLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> help) { onHelp = std::move(help); }

    Callback<> onHelp;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeTopButton;
    Ref<Q7Button> closeBottomButton;
    Ref<Q7Button> helpButton;
};

/// One food that the club's garden yields.
class ParkVoxGardenFoodItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& id, const std::string& name, const std::string& description);

private:
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Q7Image> thumbnailIcon;
};

/// The club's garden and the foods it yields now.
class ParkVoxGardenPopupLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Call it once, right after opening; the foods in the order given.
    void Setup(Callback<> help, const std::vector<Ref<const ::master::ClientItemMst>>& foodsMst);

    const std::vector<Ref<ParkVoxGardenFoodItem>>& FoodItems() const { return foodItems; }

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeTopButton;
    Ref<Q7Button> closeBottomButton;
    Ref<Q7Button> helpButton;
    Ref<ParkVoxGardenFoodItem> foodItemPattern;
    Ref<Node> scrollContent;
    std::vector<Ref<ParkVoxGardenFoodItem>> foodItems;
    Callback<> onHelp;
};

} // namespace Verant::Pomlet::Park
