#pragma once

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "app/yamishop/YamiShopData.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class TextBalloon;
class ToggledGraphic;

/// A button of the hidden shop, whose positive tap sometimes sounds otherwise.
class YamiShopButton final : public Q7Button {
protected:
    void PlaySe() override;
};

/// A toggle of the hidden shop: the same sound rule, and a graphic that follows its state.
class YamiShopToggle final : public Q7Toggle {
public:
    void Describe(Fields& fields) override;

protected:
    void PlaySe(const std::string& key) override;
    void UpdateToggle() override;

private:
    Ref<ToggledGraphic> toggledGraphic;
};

/// The look of each item category on the item screens: the frames' colours and the price and stock colours.
class YamiShopCategorySettings final : public Component {
public:
    struct Item {
        Color frame = Color::White();
        Color popupFrame = Color::White();
        Color priceText = Color::Black();
        Color stockText = Color::Black();
    };

    void Describe(Fields& fields) override;
    /// The entry of a category; the shop's look for one without its own.
    Item Get(int category) const;

private:
    Item island;
    Item fashion;
    Item pomletFashion;
};

/// The count chooser of an item. Its minus button of a glitching item reads "＋", and still counts down.
class YamiShopPurchaseCounter final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(int value, int maxValue, int minValue, bool isBuggy, bool disabled);
    /// Clamps, shows and tells the count; tells `OnValueOver` first when `value` was above the most.
    void UpdateCount(int value);
    void Increment() { UpdateCount(count + 1); }
    void Decrement() { UpdateCount(count - 1); }
    int Value() const { return count; }

    Signal<int> OnValueChanged;
    Signal<> OnValueOver;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> minusButton;
    Ref<Q7Button> plusButton;
    Ref<Engine::Text> countText;
    std::vector<Ref<Node>> disableObjects;
    Ref<Engine::Text> minusButtonSymbolText;
    int count = 0;
    int maxValue = 0;
    int minValue = 0;
};

/// One coloured tag.
class YamiShopItemTag final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const YamiShopItemTagData& tag);

private:
    Ref<Graphic> backgroundImage;
    Ref<Engine::Text> label;
};

/// A strip of tags, made from a template as needed and hidden, never destroyed, when fewer are shown.
class YamiShopItemTags final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::vector<YamiShopItemTagData>& tags);

protected:
    void OnCreate() override;

private:
    Ref<YamiShopItemTag> tagTemplate;
    std::vector<Ref<YamiShopItemTag>> tagList;
};

/// One news line: a coloured category, a title that is underlined when it leads to a product, and the text.
class YamiShopNewsListItem final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const YamiShopNewsData& news, Callback<void(std::string)> onTapped);

private:
    Ref<Graphic> categoryBackground;
    Ref<Engine::Text> categoryText;
    Ref<Engine::Text> titleText;
    Ref<Node> titleUnderline;
    Ref<Engine::Text> descriptionText;
    Ref<Q7Button> button;
};

namespace YamiShopParts {

/// Colours a frame or a ribbon: the fill of a panel, or the tint of any other picture.
void Paint(Graphic& graphic, const Color& color);

/// The balloon over a counter that cannot go higher.
std::string BalloonText(const YamiShopProductData& data, int value);
/// The row's and the screens' stock line for a product of unlimited stock: none while the sale runs for another day.
bool EndsWithinADay(const YamiShopProductData& data);
/// The parts of a shop's page that change between its open shop and its empty one.
struct ShopPage {
    Node& news;
    Node& list;
    Node& missingButton;
    Node& notFound;
    Engine::Text& notFoundText;
    /// The way to the other shop that the empty page shows.
    Node& otherShop;
};

/// Shows the news and the list.
void ShowOpenShop(const ShopPage& page);
/// Shows the empty shop with the server's text, or the template's when the server sends none.
void ShowEmptyShop(const ShopPage& page, const std::string& notFound);

/// Fills the news rows of a screen from its news, hiding the rows left over.
void FillNews(const std::vector<Ref<YamiShopNewsListItem>>& rows, const std::vector<YamiShopNewsData>& news,
              const Callback<void(std::string)>& onTapped);

} // namespace YamiShopParts

} // namespace Verant::Pomlet
