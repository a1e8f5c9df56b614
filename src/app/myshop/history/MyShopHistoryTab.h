#pragma once

#include "app/myshop/history/MyShopHistoryHandler.h"
#include "engine/ui/UiComponent.h"

#include <map>

namespace Engine {
class Toggle;
}

namespace Verant::Pomlet {

/// The history's tabs: sales and purchases under one main tab, the favourite shops and the shops visited under the
/// other, each row with a marker that slides to the chosen tab. A main tab opens on its first list, whichever of its
/// lists was chosen before.
class MyShopHistoryTab final : public UiComponent {
public:
    using DataType = MyShopHistoryHandler::DataType;
    enum class MainTab { BuySell = 0, ShopHistory = 1 };

    /// Selects the main tab's first list, which `onChangeTab` hears at once.
    void Setup(MainTab defaultMainTab, Callback<void(DataType)> onChangeTab);
    void ChangeTab(MainTab mainTab, DataType subTab, bool forced);
    void UpdateSubTab(DataType subTab, bool forced, bool notice);
    DataType CurrentSubTab() const { return currentSubTab; }
    MainTab CurrentMainTab() const { return currentMainTab; }

    void Describe(Fields& fields) override;

private:
    Task<> MoveTabProcess(bool isAnimation);
    static MainTab MainTabOf(DataType subTab);

    Ref<RectTransform> selectMainTab;
    Ref<RectTransform> selectSubTab;
    Ref<Toggle> buySellTab;
    Ref<Toggle> shopHistoryTab;
    Ref<Toggle> sellTab;
    Ref<Toggle> buyTab;
    Ref<Toggle> favoriteTab;
    Ref<Toggle> visitTab;

    MainTab currentMainTab = MainTab::BuySell;
    DataType currentSubTab = DataType::Sell;
    Callback<void(DataType)> onChangeTab;
    std::map<MainTab, Ref<Toggle>> mainTabTable;
    std::map<DataType, Ref<Toggle>> subTabTable;
};

} // namespace Verant::Pomlet
