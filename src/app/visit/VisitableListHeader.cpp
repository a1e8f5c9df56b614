/*
 * Runs the bar above a list: title, close and help buttons and, in one of the two Setup forms, a
 * pair of category tabs with a sliding marker. Closing, help and category changes all go out
 * through the callbacks given to Setup; the bar itself only moves its marker.
 */
#include "app/visit/VisitableListHeader.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(VisitableListHeader);

namespace {

/// How quickly the marker follows a tab that the player chose.
constexpr float TabSlideSeconds = 0.1f;

} // namespace

void VisitableListHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, titleText, closeButton, selectTab, friendTab, officialTab, tabBackground, headerRectTransform,
           tabRectTransform, helpButton);
}

Task<> VisitableListHeader::OnOpen()
{
    SafeAreaExpansionTop(*bg->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] { Close(); });
    helpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    co_await AbstractSubLayer::OnOpen();
}

void VisitableListHeader::OnBack(BackReason)
{
    Close();
}

// Shared by the close button and the back key. It only tells the owner through onClose and does
// not call the base layer's Close, so the owner does the actual closing.
void VisitableListHeader::Close()
{
    if (onClose)
        onClose();
}

void VisitableListHeader::Setup(Callback<> close, Callback<void(VisitableCategory)> changeCategory, Callback<> help)
{
    onClose = std::move(close);
    onChangeCategory = std::move(changeCategory);
    onHelp = std::move(help);
    tabInfos = {{VisitableCategory::Friend, friendTab}, {VisitableCategory::Official, officialTab}};
    // Reported by hand because the toggle below is switched on silently. On a repeated Setup the
    // old listeners are still attached there, and a notifying switch could report Friend twice.
    if (onChangeCategory)
        onChangeCategory(VisitableCategory::Friend);
    tabInfos.front().toggle->SetIsOnWithoutNotify(true);
    // Without this, a second Setup would add a second listener to each toggle, and one tap would
    // report its category twice.
    tabListeners.Clear();
    for (const VisitableTabInfo& tab : tabInfos)
        tabListeners.Add(tab.toggle->OnValueChanged(this, [this, tab](bool on) {
            // Switching from friendTab to officialTab, only the toggle that goes on counts, so
            // Official is reported and the other's off is ignored.
            if (!on)
                return;
            if (onChangeCategory)
                onChangeCategory(tab.category);
            SelectTab(tab, TabSlideSeconds);
        }));
    // The marker finds the first tab once the row has been laid out.
    SelectFirstTabLater().Forget();
}

Task<> VisitableListHeader::SelectFirstTabLater()
{
    co_await DelayFrames(1, Lifetime());
    if (!tabInfos.empty())
        SelectTab(tabInfos.front(), 0);
}

void VisitableListHeader::Setup(Callback<> close, Callback<> help)
{
    onClose = std::move(close);
    onHelp = std::move(help);
    tabBackground->SetActive(false);
    // Without a help action the button is hidden; the tabbed Setup leaves its visibility alone.
    helpButton->GetNode().SetActive(static_cast<bool>(onHelp));
}

void VisitableListHeader::SetTitleText(const std::string& title)
{
    titleText->SetText(title);
}

void VisitableListHeader::SelectTab(const VisitableTabInfo& tab, float seconds)
{
    Node& marker = selectTab->GetNode();
    // Ends a slide or fade still running from an earlier tab, which would otherwise pull against
    // the new one.
    Tweens::Kill(marker);
    Tweens::Kill(selectTab);
    const float x = tab.toggle->GetNode().Get<RectTransform>()->AnchoredPosition().x;
    Tweens::SlideX(marker, x, seconds, Ease::OutQuart);
    Tweens::Fade(selectTab, 1, seconds);
}

float VisitableListHeader::ContentHeight() const
{
    return headerRectTransform->SizeDelta().y;
}

float VisitableListHeader::TitleHeight() const
{
    // The header's height less the tab row: 200 with a row of 80 gives 120.
    return headerRectTransform->SizeDelta().y - tabRectTransform->SizeDelta().y;
}

} // namespace Verant::Pomlet
