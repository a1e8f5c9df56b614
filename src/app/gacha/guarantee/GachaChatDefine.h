#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace Verant::Pomlet {

/// One line of the calling character: its Japanese source text, a stamp shown as a picture, or both, after the
/// seconds it spends typing.
struct ChatQuoteSetting {
    std::string text;
    Ref<Template> stamp;
    float waitsec = 0;
    void Describe(Fields& fields);
};

/// One answer the player may give, and the character's reply to it.
struct ChatReactionSetting {
    std::string buttonText;
    std::string replyText;
    Ref<Template> replyStamp;
    void Describe(Fields& fields);
};

/// The scripts of the guaranteed-item call and of the connect card, as data: the openings, the reactions offered,
/// the closings and the lines of the pickers. Texts are Japanese sources, looked up when shown; "{name}", "{theme}",
/// "{gachaType}" and "{item}" are filled in, and "\n" breaks the line.
class GachaChatDefine final : public Component {
public:
    using Quotes = std::vector<ChatQuoteSetting>;
    using Reactions = std::vector<ChatReactionSetting>;

    /// The built-in definition, "Config/GachaChatDefine".
    static Ref<GachaChatDefine> Load();

    Quotes firstOpeningQuoteList;
    Quotes secondeOpeningQuoteList;
    ChatQuoteSetting secondLastQuoteForNoitem;
    Quotes closingQuoteList;
    Quotes connectCardQuoteList;
    Quotes connectCardClosingQuoteList;
    Quotes luckyBagQuoteList;
    Quotes luckyBagClosingQuoteList;
    Reactions firstReactionList;
    Reactions secondReactionList;
    Reactions endReactionList;
    ChatReactionSetting endReactionForInput;
    Reactions connectCardFirstReactionList;
    Reactions luckyBagFirstReactionList;
    Reactions luckyBagEndReactionList;
    ChatReactionSetting luckyBagEndReactionForInput;
    std::string itemSelectMessageBefore;
    std::string itemSelectMessageSelected;
    std::string itemSelectMessageAfter;
    std::string itemSelectMessageConnectBefore;
    std::string itemSelectMessageTakeYourTime;
    std::string itemSelectMessagePleaseReselect;
    /// The lucky bag's call ends as a gacha's does.
    bool luckyBagStampToDefault = false;

    void Describe(Fields& fields) override;
};

/// A source text of the scripts in the player's language, with each "\n" made a line break.
std::string LocalizeChatLine(const std::string& source);

} // namespace Verant::Pomlet
