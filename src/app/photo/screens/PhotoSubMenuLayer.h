#pragma once

#include "app/ui/footer/PomletMainFooterSubMenu.h"

#include <vector>

namespace Verant::Pomlet {

class ISoundHandler;
class Q7Button;

/// The menu over photo mode's footer: the ways out of photo mode to redecorate, dress the avatar or the creatures,
/// open the cages or visit an island. An entry that the island does not offer is greyed and only says no.
class PhotoSubMenuLayer final : public PomletMainFooterSubMenu {
public:
    /// One entry of the menu.
    struct ButtonCategoryInfo {
        Ref<Q7Button> button;
        Ref<Node> enableIcon;
        Ref<Node> disableIcon;
        Ref<Node> enableText;
        Ref<Node> disableText;
        Callback<> onTap;
        void Describe(Fields& fields);
    };

    /// The openers in the menu's order; an empty one disables its entry.
    void SetUp(ISoundHandler& soundHandler, Callback<> openIslandEdit, Callback<> openFashionEdit,
               Callback<> openPomletFashionEdit, Callback<> openPomletCage, Callback<> openVisitableList);

    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override { return {subMenuRoot}; }

private:
    void OnEntry(std::size_t index);

    Ref<Node> subMenuRoot;
    std::vector<ButtonCategoryInfo> buttonInfos;
    ISoundHandler* soundHandler = nullptr;
};

} // namespace Verant::Pomlet
