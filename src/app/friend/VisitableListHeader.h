#pragma once

#include "app/ui/header/TabbedListHeader.h"

#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7Toggle;

/// The header of the list of islands to visit: its title, a close button, a help button and, when the list has
/// them, two tabs that switch between the friends' islands and the official ones, with a marker that slides to the
/// chosen tab.
enum class VisitableCategory { Friend = 0, Official = 1 };

class VisitableListHeader final : public TabbedListHeader<VisitableCategory> {
public:
    using VisitableCategory = Verant::Pomlet::VisitableCategory;

    void Describe(Fields& fields) override;

    /// With tabs: the friends' islands are chosen at once, and each tab that turns on chooses its own.
    void Setup(Callback<> onClose, Callback<void(VisitableCategory)> onChangeCategory, Callback<> onHelp);
    /// Without tabs; the help button shows only with `onHelp`.
    void Setup(Callback<> onClose, Callback<> onHelp);
    void SetTitleText(const std::string& title);
    float ContentHeight() const;
    float TitleHeight() const;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void Close();
    Task<> SelectFirstTabLater();

    Ref<Node> bg;
    Ref<Text> titleText;
    Ref<Q7Button> closeButton;
    Ref<Q7Toggle> friendTab;
    Ref<Q7Toggle> officialTab;
    Ref<Node> tabBackground;
    Ref<RectTransform> headerRectTransform;
    Ref<RectTransform> tabRectTransform;
    Ref<Q7Button> helpButton;
    Callback<> onClose;
    Callback<> onHelp;
};

} // namespace Verant::Pomlet
