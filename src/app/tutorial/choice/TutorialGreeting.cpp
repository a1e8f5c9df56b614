#include "app/tutorial/choice/TutorialGreeting.h"

#include "app/core/ExternalUrl.h"
#include "app/core/NotAvailable.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialGreeting);
REGISTER_COMPONENT(TutorialEntrance);

void TutorialGreeting::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, scroll, footer, submitButton, movieButton);
}

void TutorialGreeting::OnCreate()
{
    AbstractSubLayer::OnCreate();
    submitButton->OnClick(this, [this] {
        if (onSubmit)
            onSubmit();
    });
    movieButton->OnClick(this, [] { OpenInBrowser(ExternalUrl::GetURL(ExternalUrlPage::TutorialMovie)); });
}

Task<> TutorialGreeting::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansion(*scroll);
    SafeAreaExpansionBottom(*footer);
    co_await AbstractSubLayer::OnOpen();
}

void TutorialEntrance::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, submitButton, footer);
}

void TutorialEntrance::OnCreate()
{
    AbstractSubLayer::OnCreate();
    submitButton->OnClick(this, [this] {
        if (onSubmit)
            onSubmit();
    });
}

Task<> TutorialEntrance::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionBottom(*footer);
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet::Tutorial
