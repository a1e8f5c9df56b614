/*
 * Runs the header above the list of islands to visit and passes its presses on to the owner's
 * callbacks. The two Setup overloads choose the form: one binds the tabs, the other hides their
 * background and shows the help button only if there is help to give. The close button and the
 * back key both end in Close, which only tells the owner.
 */
#include "app/friend/VisitableListHeader.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(VisitableListHeader);

void VisitableListHeader::Describe(Fields& fields)
{
    TabbedListHeader::Describe(fields);
    FIELDS(bg, titleText, closeButton, selectTab, friendTab, officialTab, tabBackground, headerRectTransform,
           tabRectTransform, helpButton);
}

Task<> VisitableListHeader::OnOpen()
{
    SafeAreaExpansionTop(*bg->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] { Close(); });
    // The callback is looked up at the press, so OnOpen does not depend on Setup having run.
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

void VisitableListHeader::Close()
{
    if (onClose)
        onClose();
}

void VisitableListHeader::Setup(Callback<> close, Callback<void(VisitableCategory)> changeCategory, Callback<> help)
{
    onClose = std::move(close);
    onHelp = std::move(help);
    BindTabs({{VisitableCategory::Friend, friendTab}, {VisitableCategory::Official, officialTab}},
             std::move(changeCategory), VisitableCategory::Friend);
    // The marker finds the first tab once the row has been laid out.
    SelectFirstTabLater().Forget();
}

Task<> VisitableListHeader::SelectFirstTabLater()
{
    // The wait is tied to Lifetime(), as the task is forgotten and nobody else holds it.
    co_await DelayFrames(1, Lifetime());
    if (!tabInfos.empty())
        SelectTab(tabInfos.front(), 0);
}

void VisitableListHeader::Setup(Callback<> close, Callback<> help)
{
    onClose = std::move(close);
    onHelp = std::move(help);
    tabBackground->SetActive(false);
    helpButton->GetNode().SetActive(static_cast<bool>(onHelp));
}

void VisitableListHeader::SetTitleText(const std::string& title)
{
    titleText->SetText(title);
}

float VisitableListHeader::ContentHeight() const
{
    return headerRectTransform->SizeDelta().y;
}

// The header's height less the tab row: 300 with a row of 90 gives 210.
float VisitableListHeader::TitleHeight() const
{
    return headerRectTransform->SizeDelta().y - tabRectTransform->SizeDelta().y;
}

} // namespace Verant::Pomlet
