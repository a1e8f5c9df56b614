#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gacha {
class ThemeInfo;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// What one row of a list of themes shows, worked out from the theme.
class ShopListItemModel {
public:
    explicit ShopListItemModel(const ::gacha::ThemeInfo& theme);

    /// Cut after 43 characters.
    std::string Title() const;
    const std::string& Text() const;
    const std::string& ImageUrl() const;
    /// The start and the end in the device's time, joined by "～".
    std::string Period() const;
    /// Its end has passed, unless it runs again.
    bool IsEnded() const;
    bool IsNew() const;
    bool IsLastDay() const;
    bool IsRevival() const;
    bool HasFreebie() const;
    const ::gacha::ThemeInfo& Theme() const { return *theme; }

private:
    std::shared_ptr<const ::gacha::ThemeInfo> theme;
    DateTime start;
    DateTime end;
};

/// One row of a list of themes: its picture, title, words, period and marks; greyed once it has ended.
class ShopListItem final : public UiComponent, public Trellis::IListItem {
public:
    using Lookup = std::function<const ::gacha::ThemeInfo*(int)>;

    void Initialize(Lookup lookup, Callback<void(const ::gacha::ThemeInfo&)> onSelectItem);
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> rawImage;
    Ref<Engine::Text> title;
    Ref<Engine::Text> text;
    Ref<Engine::Text> endDate;
    Ref<Engine::Text> salesPeriod;
    Ref<Node> newTag;
    Ref<Node> revivalTag;
    Ref<Node> lastDayTag;
    Ref<Node> endedTag;
    Ref<Node> gray;
    Ref<Node> sampleIcon;
    Lookup lookup;
    Callback<void(const ::gacha::ThemeInfo&)> onSelectItem;
    std::unique_ptr<ShopListItemModel> model;
};

/// A list of gacha themes, with a word when there is none; it keeps only the rows in view.
class ShopGachaItemLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::vector<::gacha::ThemeInfo> source, Callback<void(const ::gacha::ThemeInfo&)> onSelect);
    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<ShopListItem> rowTemplate;
    Ref<Node> noGachaIcon;
    Ref<Engine::Text> noGachaText;
    std::vector<::gacha::ThemeInfo> source;
    Callback<void(const ::gacha::ThemeInfo&)> onSelect;
    bool bound = false;
};

} // namespace Verant::Pomlet
