/*
 * Runs two full-page screens on one base, which forwards its submit button to the callback given
 * in Setup; the greeting adds a button that opens the movie's page. Each override also calls its
 * base version, which keeps the shared fields, click handler and safe-area stretching in place.
 */
#include "app/tutorial/choice/TutorialGreeting.h"

#include "app/core/ExternalUrl.h"
#include "app/core/NotAvailable.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialGreeting);
REGISTER_COMPONENT(TutorialEntrance);

void TutorialLabPage::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, submitButton, footer);
}

void TutorialLabPage::OnCreate()
{
    AbstractSubLayer::OnCreate();
    submitButton->OnClick(this, [this] {
        // The callback is looked up at the tap, so Setup may run after creation, and a tap with
        // none set does nothing.
        if (onSubmit)
            onSubmit();
    });
}

Task<> TutorialLabPage::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionBottom(*footer);
    co_await AbstractSubLayer::OnOpen();
}

void TutorialGreeting::Describe(Fields& fields)
{
    TutorialLabPage::Describe(fields);
    FIELDS(scroll, movieButton);
}

void TutorialGreeting::OnCreate()
{
    TutorialLabPage::OnCreate();
    movieButton->OnClick(this, [] {
        OpenInBrowser(ExternalUrl::GetURL(ExternalUrlPage::TutorialMovie), {},
                      ExternalUrl::GetTitle(ExternalUrlPage::TutorialMovie));
    });
}

Task<> TutorialGreeting::OnOpen()
{
    SafeAreaExpansion(*scroll);
    co_await TutorialLabPage::OnOpen();
}

} // namespace Verant::Pomlet::Tutorial
