/*
 * Looks up a table entry, puts the number into it and shows the result as the label's text.
 * Enabling, a language change and both setters lead to Refresh, which passes a found entry through
 * UpdateString to Show. The subscription lasts from OnEnable to OnDisable and also tells the
 * setters whether to redraw.
 */
#include "app/localization/components/TranslateTMPText.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLanguage.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslateTMPText);

void TranslateTMPText::Describe(Fields& fields)
{
    Text::Describe(fields);
    OPTIONAL_FIELDS(tableEntry, argument, isEmptyInactive);
}

void TranslateTMPText::SetReference(const std::string&, std::string entry)
{
    tableEntry = std::move(entry);
    // While disabled, the new entry is only stored; OnEnable refreshes and picks it up.
    if (languageChange.IsActive())
        Refresh();
}

void TranslateTMPText::SetArgument(int value)
{
    argument = value;
    if (languageChange.IsActive())
        Refresh();
}

void TranslateTMPText::OnEnable()
{
    languageChange = TextLanguage::OnChanged().Connect(this, [this] { Refresh(); });
    Refresh();
    Text::OnEnable();
}

void TranslateTMPText::OnDisable()
{
    languageChange.Dispose();
    Text::OnDisable();
}

void TranslateTMPText::Refresh()
{
    if (tableEntry.empty())
        return;
    // In Japanese, "あと{0}回" with 3 gives "あと3回". A missing entry clears the label through Show.
    if (const auto entry = LocalizeManager::Instance().FindEntry(tableEntry))
        UpdateString(Format(*entry, argument));
    else
        Show({});
}

void TranslateTMPText::UpdateString(const std::string& value)
{
    // An empty entry leaves the label as it was.
    if (!value.empty())
        Show(ReplaceAll(ReplaceAll(ReplaceAll(value, "\\n", "\n"), "\\r", "\r"), "\"\"", "\""));
}

void TranslateTMPText::Show(std::string text)
{
    // Read before the move, after which the string's content can no longer be relied on.
    const bool isEmpty = text.empty();
    SetText(std::move(text));
    if (isEmptyInactive && isEmpty)
        GetNode().SetActive(false);
}

} // namespace Verant::Pomlet
