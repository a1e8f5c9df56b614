#pragma once

#include "app/core/AbstractHandler.h"
#include "app/recipe/aroma/GenerateAromaLayer.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class GlobalTelopBar;
class ISoundHandler;
namespace Filter {
class ItemFilterHandler;
}

/// Blends an aroma: the player chooses ten of the fruits they hold, each as often as it is held, and with 100 dd
/// the server takes them and gives an aroma bottle for the island. The home island makes one and opens it from the
/// cooking menu.
///
///     aroma = Make<GenerateAromaHandler>(appHandlers);
///     aroma->OpenGenerateAromaLayer();
class GenerateAromaHandler final : public AbstractHandler {
public:
    explicit GenerateAromaHandler(IAppHandlers& appHandlers, ISoundHandler* soundHandler = nullptr);
    ~GenerateAromaHandler() override;

    /// Starts a new choice and shows the player's fruits.
    void OpenGenerateAromaLayer();
    /// Takes the screen away at once.
    Task<> Unload();

    /// The fruits chosen, one entry per piece in the order chosen.
    const std::vector<std::string>& SelectFruits() const { return selectFruits; }

private:
    Task<> UpdateFruitsList();
    FruitPickList FruitsList() const;
    void ShowGenerateInfo();
    bool VereraEnough() const;
    void OnSelectFruit(const std::string& itemId);
    void OnDeleteFruit(int index);
    Task<> OnGenerate();
    Task<> ShowNotice(std::string message);
    Task<> OnTapFilterButton();
    void OnFilterClose(bool changed);
    Task<> OnHelp();
    void OnClose();
    int SelectCount(const std::string& itemId) const;
    bool IsLimit() const;

    ISoundHandler* soundHandler;
    Weak<GenerateAromaLayer> generateAromaLayer;
    Ref<Filter::ItemFilterHandler> filterHandler;
    Weak<GlobalTelopBar> telopBar;
    std::vector<std::string> selectFruits;
    /// A blend on its way to the server; the button waits for it.
    bool generating = false;
};

} // namespace Verant::Pomlet
