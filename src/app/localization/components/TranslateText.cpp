/*
 * Passes the label's template text through the translators' markers as the label is created and
 * sets it again, as source text when the label is translated and as plain text otherwise.
 */
#include "app/localization/components/TranslateText.h"

#include "app/localization/LocalizeManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Theme.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslateText);
[[maybe_unused]] static const bool sharesTextStyles = Theme::ShareStyles("TranslateText", "Text");

void TranslateText::Describe(Fields& fields)
{
    Text::Describe(fields);
    OPTIONAL_FIELDS(context);
}

void TranslateText::OnCreate()
{
    Text::OnCreate();
    // Both markers return the text unchanged, so the context never alters what is shown.
    std::string marked(context.empty() ? T::_(RawText()) : T::_p(context, RawText()));
    if (IsTranslated())
        SetSourceText(std::move(marked));
    else
        SetText(std::move(marked));
}

} // namespace Verant::Pomlet
