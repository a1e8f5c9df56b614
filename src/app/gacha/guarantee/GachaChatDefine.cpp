/*
 * Binds the call scripts to their serialized fields, loads the built-in definition, and prepares a
 * script text for display by looking it up in the player's language.
 */
#include "app/gacha/guarantee/GachaChatDefine.h"

#include "app/localization/LocalizeManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaChatDefine);

void ChatQuoteSetting::Describe(Fields& fields)
{
    // Every part of a line may be left out, so a line can be text alone, a stamp alone, or both.
    OPTIONAL_FIELDS(text, stamp, waitsec);
}

void ChatReactionSetting::Describe(Fields& fields)
{
    FIELDS(buttonText);
    OPTIONAL_FIELDS(replyText, replyStamp);
}

Ref<GachaChatDefine> GachaChatDefine::Load()
{
    return Resources::Load<Template>("Config/GachaChatDefine")->Root<GachaChatDefine>();
}

void GachaChatDefine::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(firstOpeningQuoteList, secondeOpeningQuoteList, secondLastQuoteForNoitem, closingQuoteList,
           connectCardQuoteList, connectCardClosingQuoteList, luckyBagQuoteList, luckyBagClosingQuoteList,
           firstReactionList, secondReactionList, endReactionList, endReactionForInput, connectCardFirstReactionList,
           luckyBagFirstReactionList, luckyBagEndReactionList, luckyBagEndReactionForInput, itemSelectMessageBefore,
           itemSelectMessageSelected, itemSelectMessageAfter, itemSelectMessageConnectBefore,
           itemSelectMessageTakeYourTime, itemSelectMessagePleaseReselect);
    OPTIONAL_FIELDS(luckyBagStampToDefault);
}

std::string LocalizeChatLine(const std::string& source)
{
    std::string text = LocalizeManager::Instance().Get(source, __FILE__);
    // The pattern is two characters, a backslash and an "n", as a script text may hold them. Each
    // pair becomes one line break, so the search goes on one character further: the four
    // characters of "a\nb" become three.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace Verant::Pomlet
