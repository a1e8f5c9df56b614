/*
 * Shows the gachas of one theme as tabs over a single shared reward list. Setup copies the theme's
 * entries, fills the list for the first and matches each entry to a prepared toggle by gacha type.
 * Switching a tab moves the current index, refills the list and lets the owner mark its chosen
 * item again. The choice itself lives with the owner, which calls UpdateSelect after a tap and
 * asks CurrentGachaId which entry is shown.
 */
#include "app/connectcard/ConnectCardSelectCategoryLayer.h"

#include "app/gacha/guarantee/GuaranteeSelectLayer.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "enum/gacha_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ConnectCardSelectCategoryLayer);

void ConnectCardSelectCategoryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bottomBg, footerBg, layout, selectButton, reSelectButton, toggles);
}

Task<> ConnectCardSelectCategoryLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bottomBg);
    SafeAreaExpansionBottom(*footerBg);
    // Submitting stays off until UpdateSelect reports a chosen item.
    SetSwitchedOn(*selectButton, false);
    selectButton->OnClick(this, [this] { OnSubmit(); });
    reSelectButton->OnClick(this, [this] { ToSelectTheme(); });
    co_await AbstractSubLayer::OnOpen();
}

::gacha_enum::GachaType ConnectCardSelectCategoryLayer::Parse(const std::string& text)
{
    ::gacha_enum::GachaType type = ::gacha_enum::GACHA_TYPE_UNKNOWN;
    // The enum's own value names are the valid tab names.
    if (!::gacha_enum::GachaType_Parse(text, &type))
        type = ::gacha_enum::GACHA_TYPE_UNKNOWN;
    return type;
}

void ConnectCardSelectCategoryLayer::Setup(const ::gacha::ThemeDetailReply& theme,
                                           Callback<void(GuaranteeSelectItemListLayout&)> update,
                                           Callback<void(int, const std::string&)> onSelectItem, Callback<> submit,
                                           Callback<> reselect, DisplayItemsOf displayItems)
{
    gachaDetailInfos.assign(theme.detail_info_list().begin(), theme.detail_info_list().end());
    currentIndex = 0;
    updateTab = std::move(update);
    onSubmit = std::move(submit);
    onReopenTheme = std::move(reselect);
    getDisplayItems = std::move(displayItems);
    // The list gets its tap callback before FillList gives it any items, and getDisplayItems must
    // be stored by then too.
    layout->Setup(GuaranteeDefine::BottomPaddingOffset, std::move(onSelectItem));
    FillList();

    const int currentType = gachaDetailInfos.empty() ? ::gacha_enum::GACHA_TYPE_UNKNOWN : gachaDetailInfos[0].type();
    keyValuePairs.clear();
    // Every tab starts hidden, and the loop below shows those the theme needs. The first entry's
    // tab is switched on without notifying, as its list is filled already.
    for (const Ref<PomletToggle>& toggle : toggles) {
        const ::gacha_enum::GachaType type = Parse(toggle->GetNode().Name());
        keyValuePairs[type] = toggle;
        toggle->SetActive(false);
        toggle->SetIsOnWithoutNotify(type == currentType);
    }
    for (int index = 0; index < std::ssize(gachaDetailInfos); ++index) {
        const auto found = keyValuePairs.find(gachaDetailInfos[index].type());
        // A gacha of a type that has no tab cannot be chosen; it can only be the first, which shows without one.
        if (found == keyValuePairs.end())
            continue;
        const Ref<PomletToggle>& toggle = found->second;
        // Tabs follow the order of the entries, one place further on: entry 0 goes to sibling 1
        // and entry 1 to sibling 2, so sibling 0 is left to another node.
        toggle->GetNode().SetSiblingIndex(index + 1);
        toggle->SetActive(true);
        toggle->OnValueChanged(this, [this, index](bool on) {
            // A change of tab also notifies the toggle that goes off; only the one that comes on
            // may refill the list.
            if (!on)
                return;
            OnSelect(index);
            updateTab(*layout);
        });
    }
}

void ConnectCardSelectCategoryLayer::FillList()
{
    if (gachaDetailInfos.empty())
        return;
    const ::gacha::DetailInfo& current = gachaDetailInfos[currentIndex];
    // When the filter yields no value, the layout is not touched.
    if (const std::optional<DisplayParamList> rewards =
            FilterRewardsByGachaType(getDisplayItems(current.gacha_id()), current.type()))
        layout->SetItem(*rewards, false);
}

void ConnectCardSelectCategoryLayer::OnSelect(int index)
{
    // Keeps currentIndex within the entries, which FillList and CurrentGachaId rely on when they
    // index without a check of their own.
    if (index < 0 || index >= std::ssize(gachaDetailInfos) || index == currentIndex)
        return;
    currentIndex = index;
    FillList();
}

void ConnectCardSelectCategoryLayer::UpdateSelect(const std::string& itemId)
{
    SetSwitchedOn(*selectButton, true);
    layout->UpdateSelect(itemId);
}

void ConnectCardSelectCategoryLayer::OnSubmit()
{
    onSubmit();
}

void ConnectCardSelectCategoryLayer::ToSelectTheme()
{
    onReopenTheme();
}

// Gives 0 for a theme without entries, where index 0 would be out of range.
int ConnectCardSelectCategoryLayer::CurrentGachaId() const
{
    return gachaDetailInfos.empty() ? 0 : gachaDetailInfos[currentIndex].gacha_id();
}

} // namespace Verant::Pomlet
