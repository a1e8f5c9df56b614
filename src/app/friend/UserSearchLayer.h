#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7InputField;
class Q7Toggle;

/// The search bar of the friend list's search tab: a field, and two toggles that search by name or by code.
class UserSearchLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    /// `onChangeSearchType` hears 1 for the name and 2 for the code, as a toggle turns on.
    void Setup(Callback<void(const std::string&)> onSearch, Callback<void(int)> onChangeSearchType);
    /// The field takes letters and digits alone for a code, and says what it searches by.
    void SetupSearchTypeText(int searchType, const std::string& label);
    float ContentHeight() const;

private:
    void OnValueChanged(const std::string& text);
    void EndEdit();

    Ref<Q7Toggle> nameTypeToggles;
    Ref<Q7Toggle> mycodeTypeToggles;
    Ref<Q7InputField> searchInputField;
    Ref<Text> placeholder;
    Ref<RectTransform> headerRectTransform;
    Callback<void(const std::string&)> onSearch;
    Callback<void(int)> onChangeSearchType;
    std::string validatedText;
    SubscriptionGroup listeners;
};

} // namespace Verant::Pomlet
