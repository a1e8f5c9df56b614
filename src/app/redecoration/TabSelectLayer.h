#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class Q7Toggle;

/// A screen with a bar of tab toggles: an indicator slides under the chosen one, tabs that hold something new wear a
/// badge, and a change is told once the slide has ended. Each toggle under `tabParent` stands for the key that its
/// node is named after. The bar slides away while the interface is hidden.
class TabSelectCore : public AbstractSubLayer {
public:
    /// How long the indicator takes to reach a tab that the player chose, in seconds.
    static constexpr float SlideSeconds = 0.1f;

    void Describe(Fields& fields) override;

    /// Slides the bar out of sight, or back to where it was.
    virtual void ShowHideUI(bool show);
    /// Slides back to the tab chosen last, as after a visit to a list that has no tab.
    void ReturnCategory();

protected:
    using Key = int;
    struct KeyNames {
        std::function<std::string(Key)> nameOf;
        std::function<Key(std::string_view)> parse;
    };

    void SetupCore(Key defaultTab, Callback<void(Key)> onChange, std::function<bool(Key)> isNew, bool showNewBadge,
                   KeyNames names);
    /// Turns on the toggle of the key, as a tap does.
    void UpdateSelectKey(Key key);
    /// Takes the key as chosen and tells it at once, leaving the indicator where it is.
    void ChangeCategoryToCoordKey(Key key);
    Key CurrentKey() const { return currentTab; }
    /// Children of `tabParent` that are toggles, in their order.
    const std::vector<Ref<Q7Toggle>>& Toggles() const { return toggles; }

private:
    void UpdateNewBadge(const Ref<Q7Toggle>& toggle, Key key, bool showNewBadge);
    void OnChangeTabInternal(const Ref<Q7Toggle>& toggle, float slideSeconds);
    Task<> ChangeTab(Ref<Q7Toggle> toggle, float slideSeconds, Key key);

    Ref<Node> selectTab;
    Ref<Node> hideArea;
    Ref<Node> tabParent;
    std::vector<Ref<Q7Toggle>> toggles;
    std::map<const Q7Toggle*, Key> keyValuePairs;
    Key currentTab = 0;
    Callback<void(Key)> onChangeTab;
    std::function<bool(Key)> isNew;
    KeyNames names;
    Weak<Q7Toggle> lastToggle;
    Vec2 defaultAnchorPos{0};
    bool isHidden = false;
};

/// The tab bar over the keys of an enumeration `T`.
template<typename T>
class TabSelectLayer : public TabSelectCore {
public:
    /// Shows `defaultTab` chosen and tells it two frames later, unless it is the enumeration's 0 value.
    void Setup(T defaultTab, Callback<void(T)> onChange, std::function<bool(T)> isNew, bool showNewBadge)
    {
        SetupCore(static_cast<Key>(defaultTab),
                  Callback<void(Key)>{this,
                                      [onChange](Key key) {
                                          if (onChange)
                                              onChange(static_cast<T>(key));
                                      }},
                  [isNew](Key key) { return isNew && isNew(static_cast<T>(key)); }, showNewBadge,
                  {.nameOf = [](Key key) { return std::string(EnumTableOf<T>().NameOf(key)); },
                   .parse = [](std::string_view name) { return EnumTableOf<T>().ValueOf(name).value_or(0); }});
    }
    void UpdateSelect(T key) { UpdateSelectKey(static_cast<Key>(key)); }
    void OnChangeCategoryToCoord(T key) { ChangeCategoryToCoordKey(static_cast<Key>(key)); }
    T CurrentTab() const { return static_cast<T>(CurrentKey()); }
};

} // namespace Verant::Pomlet
