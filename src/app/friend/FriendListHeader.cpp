/*
 * Runs the bar above the friend lists, in the form that the chosen Setup overload gives it. OnOpen
 * ties the buttons to stored callbacks, switches closing off and hides the row of automatic
 * blocking, so a Setup that shows the row belongs after it. Each Setup stores its callbacks, shows
 * or hides rows and ends up starting FinishSetupLater, which allows closing again. The height
 * methods count only the rows that are active, so ask them after Setup.
 */
#include "app/friend/FriendListHeader.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendListHeader);

void FriendListHeader::Describe(Fields& fields)
{
    TabbedListHeader::Describe(fields);
    FIELDS(bg, titleText, closeButton, selectTab, friendTab, applyingTab, acceptingTab, searchTab, tabBackground,
           headerRectTransform, titleRectTransform, tabRectTransform, helpButton, officialIcon, autoBlockParent,
           autoBlockToggle, openPopupButton);
}

Task<> FriendListHeader::OnOpen()
{
    SafeAreaExpansionTop(*bg->Get<RectTransform>());
    // Until two frames after the first set-up, the list behind is still being chosen: no closing.
    SetSwitchedOn(*closeButton, false);
    closeButton->SetOnClick(this, [this] {
        if (onClose)
            onClose();
    });
    helpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    autoBlockParent->GetNode().SetActive(false);
    co_await AbstractSubLayer::OnOpen();
}

// The back action follows the close button: while that is switched off, going back does nothing
// either.
void FriendListHeader::OnBack(BackReason)
{
    if (closeButton->IsInteractable() && onClose)
        onClose();
}

void FriendListHeader::Setup(Callback<> close, Callback<void(FriendCategory)> changeCategory,
                             FriendCategory defaultCategory, Callback<> help)
{
    onClose = std::move(close);
    onHelp = std::move(help);
    tabBackground->SetActive(true);
    helpButton->GetNode().SetActive(true);
    BindTabs({{FriendCategory::Friend, friendTab},
              {FriendCategory::Applying, applyingTab},
              {FriendCategory::Accepting, acceptingTab},
              {FriendCategory::Search, searchTab}},
             std::move(changeCategory), defaultCategory);
    // The task is not awaited, so Setup returns while the frames are still to pass.
    FinishSetupLater(true, defaultCategory).Forget();
}

Task<> FriendListHeader::FinishSetupLater(bool withTabs, FriendCategory category)
{
    co_await DelayFrames(1, Lifetime());
    // The set-ups without tabs pass false, and a category with no tab bound gives null; neither
    // selects anything.
    if (const TabInfo* tab = TabOf(category); withTabs && tab)
        SelectTab(*tab, 0);
    co_await DelayFrames(1, Lifetime());
    SetSwitchedOn(*closeButton, true);
}

void FriendListHeader::HideTabs()
{
    tabBackground->SetActive(false);
}

void FriendListHeader::Setup(Callback<> close, Callback<> help)
{
    onClose = std::move(close);
    onHelp = std::move(help);
    HideTabs();
    helpButton->GetNode().SetActive(static_cast<bool>(onHelp));
    FinishSetupLater(false, FriendCategory::Friend).Forget();
}

void FriendListHeader::Setup(Callback<> close, Callback<> help, Callback<Task<>()> openAutoBlockPopUp, bool isAutoBlock)
{
    // The shorter Setup hides the tabs and stores the callbacks; this one then only adds the row
    // of automatic blocking.
    Setup(std::move(close), std::move(help));
    autoBlockToggle->SetIsOnWithoutNotify(isAutoBlock, false);
    autoBlockParent->GetNode().SetActive(true);
    openPopupButton->SetOnClick(this, [open = std::move(openAutoBlockPopUp)] {
        if (open)
            open().Forget();
    });
}

void FriendListHeader::Setup(Callback<> close)
{
    // The help callback from before is handed on, and with one present that Setup shows the help
    // button. Hiding the button therefore has to come after this call.
    Setup(std::move(close), onHelp);
    helpButton->GetNode().SetActive(false);
    HideTabs();
}

void FriendListHeader::SetTitleText(const std::string& title, bool isOfficial)
{
    titleText->SetText(title);
    officialIcon->SetActive(isOfficial);
}

void FriendListHeader::SetToggleWithoutNotify(bool on)
{
    autoBlockToggle->SetIsOnWithoutNotify(on, true);
}

// With a title of 100, no tabs and a blocking row of 60, this gives 160, TitleHeight gives 160 and
// AutoBlockHeight gives 100.
float FriendListHeader::ContentHeight() const
{
    return Height(*titleRectTransform) + TabHeight() + BlockRowHeight();
}

float FriendListHeader::TitleHeight() const
{
    return ContentHeight() - TabHeight();
}

float FriendListHeader::AutoBlockHeight() const
{
    return ContentHeight() - BlockRowHeight();
}

float FriendListHeader::TabHeight() const
{
    return tabBackground->IsActiveSelf() ? Height(*RectTransform::Of(*tabBackground)) : 0;
}

float FriendListHeader::BlockRowHeight() const
{
    return autoBlockParent->GetNode().IsActiveSelf() ? Height(*autoBlockParent) : 0;
}

float FriendListHeader::Height(RectTransform& rect)
{
    // The rows' heights are the template's, known before the header is laid out.
    return rect.FixedSize(AxisY).value_or(rect.Height());
}

} // namespace Verant::Pomlet
