#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// What the help chat says or asks next: a run of quotes, a list of questions, or both under one value.
enum class ChatType : std::int32_t {
    None = 0,
    ChatBotOpeningChatQuoteList = 1,
    TemplateChatBotForSupportChatQuoteList = 2,
    TemplateChatBotForShopPageQuoteList = 3,
    WhatDoYouKnowsList = 4,
    NotRequireGp = 5,
    WhatSupportChatAnswer = 6,
    ExplanationTopNews = 7,
    ExplanationPickup = 8,
    ExplanationEvent = 9,
    ExplanationCeiling = 10,
    SelectGachaTheme = 11,
    IslandCeilingAnswer = 12,
    FashionCeilingAnswer = 13,
    PomletFashionCeilingAnswer = 14,
    CanConnectChat = 15,
    MixCeilingAnswer = 16,
    FirstQuestionList = 17,
    AboutSupportChatQuestion = 18,
    AboutShopPageQuestion = 19,
    AboutCeilingQuestion = 20,
    PlzSelectThemeQuestion = 21,
    IslandAndFashionQuestion = 22,
    FashionAndPomletFashionQuestion = 23,
    IslandAndPomletFashionQuestion = 24,
    IslandOnlyQuestion = 25,
    FashionOnlyQuestion = 26,
    PomletFashionOnlyQuestion = 27,
    MixIslandAndFashionQuestion = 28,
    MixIslandAndPomletQuestion = 29,
    MixFashionAndPomletQuestion = 30,
    MixAllQuestion = 31,
};

/// One quote of the bot: its Japanese source text, which may hold places to fill, and how long it types first.
struct ChatBotQuoteSetting {
    std::string text;
    bool isBotReply = false;
    float waitsec = 0;
    ChatType nextType = ChatType::None;
    void Describe(Fields& fields);
};

struct ChatQuoteList {
    ChatType chatType = ChatType::None;
    std::vector<ChatBotQuoteSetting> chatBotQuoteSettings;
    void Describe(Fields& fields);
};

/// One line of a question list: its title (the first of the list) or a choice, with where the choice leads.
struct ChatBotQuestionSetting {
    bool isQuestionTitle = false;
    std::string text;
    ChatType nextType = ChatType::None;
    void Describe(Fields& fields);
};

struct ChatQuestionList {
    ChatType chatType = ChatType::None;
    std::vector<ChatBotQuestionSetting> chatBotQuestionSettings;
    void Describe(Fields& fields);
};

/// A text that shows in the smaller font where a balloon or a last choice shows exactly it.
struct ChatBotShrinkWord {
    std::string text;
    void Describe(Fields& fields);
};

/// The help chat's script as data: every quote, question and choice, their waits and where each choice leads. The
/// chat screen's template names it ("Config/ChatBotDefine").
class ChatBotDefine final : public Component {
public:
    using Quotes = std::vector<ChatBotQuoteSetting>;
    using Questions = std::vector<ChatBotQuestionSetting>;

    /// The run of the first list of that type; empty when there is none.
    const Quotes& GetNextQuoteList(ChatType type) const;
    const Questions& GetNextQuestionList(ChatType type) const;
    std::vector<std::string> GetNeedShrinkWords() const;
    int GetShrinkFontSize() const { return shrinkFontSize; }

    void Describe(Fields& fields) override;

    std::vector<ChatQuoteList> chatQuoteLists;
    std::vector<ChatQuestionList> chatQuestionLists;
    std::vector<ChatBotShrinkWord> needShrinkWords;
    int shrinkFontSize = 16;
};

} // namespace Verant::Pomlet
