/*
 * Loads the help chat's script from template fields and looks up its quotes and questions by type.
 * Both lookups hand out references, either into this component's own lists or to a shared empty
 * one, so a caller need not test for a missing type but must copy what it wants to keep beyond the
 * component.
 */
#include "app/chatbot/ChatBotDefine.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ChatBotDefine);

void ChatBotQuoteSetting::Describe(Fields& fields)
{
    FIELDS(text);
    OPTIONAL_FIELDS(isBotReply, waitsec, nextType);
}

void ChatQuoteList::Describe(Fields& fields)
{
    FIELDS(chatType);
    OPTIONAL_FIELDS(chatBotQuoteSettings);
}

void ChatBotQuestionSetting::Describe(Fields& fields)
{
    FIELDS(text);
    OPTIONAL_FIELDS(isQuestionTitle, nextType);
}

void ChatQuestionList::Describe(Fields& fields)
{
    FIELDS(chatType);
    OPTIONAL_FIELDS(chatBotQuestionSettings);
}

void ChatBotShrinkWord::Describe(Fields& fields)
{
    FIELDS(text);
}

void ChatBotDefine::Describe(Fields& fields)
{
    Component::Describe(fields);
    OPTIONAL_FIELDS(chatQuoteLists, chatQuestionLists, needShrinkWords, shrinkFontSize);
}

const ChatBotDefine::Quotes& ChatBotDefine::GetNextQuoteList(ChatType type) const
{
    // Static, so that the returned reference stays valid after the call.
    static const Quotes none;
    for (const ChatQuoteList& list : chatQuoteLists)
        if (list.chatType == type)
            return list.chatBotQuoteSettings;
    return none;
}

// Lists are tried in order: when two share a type, the first wins and the later one is not
// reached.
const ChatBotDefine::Questions& ChatBotDefine::GetNextQuestionList(ChatType type) const
{
    static const Questions none;
    for (const ChatQuestionList& list : chatQuestionLists)
        if (list.chatType == type)
            return list.chatBotQuestionSettings;
    return none;
}

// Builds a new vector on each call, unwrapping the texts from their field structs.
std::vector<std::string> ChatBotDefine::GetNeedShrinkWords() const
{
    std::vector<std::string> words;
    words.reserve(needShrinkWords.size());
    for (const ChatBotShrinkWord& word : needShrinkWords)
        words.push_back(word.text);
    return words;
}

} // namespace Verant::Pomlet
