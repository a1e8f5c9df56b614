#pragma once

#include "app/chatbot/ChatBotDefine.h"
#include "app/chatbot/ChatBotLayouts.h"
#include "app/core/layer/AbstractSubLayer.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class ScrollView;
} // namespace Engine
namespace gacha {
class TenjouCountInfo;
class ThemeInfo;
} // namespace gacha

namespace Verant::Pomlet {

class GachaChatBalloon;
class ISoundHandler;
class Q7Button;

/// How far the player has come towards each kind of guaranteed pick of the theme last picked in the help chat, and how
/// far it is: kept for the run, across openings of the chat.
struct ChatBotCeilings {
    int islandCeiling = 0;
    int fashionCeiling = 0;
    int pomletFashionCeiling = 0;
    int mixCeiling = 0;
    int ceilingInterbalIsland = 0;
    int ceilingInterbalFashion = 0;
    int ceilingInterbalpomletFashion = 0;
    int ceilingInterbalMix = 0;

    /// Takes the counts of one theme, by its name; the kinds that it has no count for are cleared.
    void Pick(const std::string& themeName, const std::vector<::gacha::TenjouCountInfo>& counts);
    /// Whether that kind's guaranteed pick is due: a pick that exists and whose draws are all made.
    bool Reached(ChatType answer) const;
};

/// The help chat of the gacha shop: the bot greets the player by the avatar's name, offers lists of questions and
/// answers each choice with a short run of typed quotes; one branch picks a past gacha theme from a calendar and tells
/// how many draws are left until its guaranteed picks. What it says comes from its script (`ChatBotDefine`); it calls
/// no server, working on the two lists its opener loaded.
class ChatBotLayer final : public AbstractSubLayer {
public:
    /// Starts the chat; called once, after the screen is open. `soundHandler` may be null.
    void Setup(std::string homName, ISoundHandler* soundHandler, std::vector<::gacha::TenjouCountInfo> tenjouCountInfos,
               std::vector<::gacha::ThemeInfo> themeInfos);
    /// The calendar's choice of a theme, by its name.
    void OpenSelectGachaType(const std::string& themeText);

    /// The counts of the run, which the chat keeps across its openings.
    static ChatBotCeilings& Ceilings();
    /// The quote's text in the player's language with its places filled.
    std::string GetReplaceText(const std::string& key) const;
    /// The question list that a theme of these kinds gets; empty for one that matches no kind.
    static ChatType QuestionListFor(const std::vector<int>& categories);
    /// The run that answers a choice leading to `type`.
    const ChatBotDefine::Quotes& QuoteRunFor(ChatType type) const;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::RIGHT_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::RIGHT_OUT; }

private:
    Task<> StartGreeting();
    /// Types a quote in a balloon of the bot's; false, having shown nothing, for an empty text, which ends the run.
    Task<bool> PrintQuote(std::string text, float waitsec);
    void CreateQuestion(const ChatBotDefine::Questions& list, const ChatBotAnswer& onAnswer);
    void ReturnChoiceAnswer(const std::string& answer, ChatType chatType);
    Task<> AnswerAfterPause(ChatType chatType);
    Task<> OpenSecondChatBotSelection(ChatType chatType);
    Task<> PickTheme();
    void AddPlayerLine(const std::string& text);
    Ref<GachaChatBalloon> AddBotBalloon();
    void AddSpacer(const Ref<Node>& spacerTemplate);
    void ScrollNormalizeAnimation();
    Task<> ScrollNextFrame();
    void PlayChatSe() const;
    void Shrink(GachaChatBalloon& balloon, const std::string& shown) const;

    Ref<Q7Button> chatBotButton;
    Ref<ChatBotDefine> chatBotDefine;
    Ref<GachaChatBalloon> botCommentBalloon;
    Ref<GachaChatBalloon> playerCommentBalloon;
    Ref<Node> spacer;
    Ref<Node> playerCommentSpace;
    Ref<ChatBotQuestionBalloonLayout> questionBalloonLayout;
    Ref<ChatBotThemeSelectLayout> chatBotThemeSelectLayout;
    Ref<Node> chatParent;
    Ref<ScrollView> chatScroll;
    Ref<Animator> animator;

    ISoundHandler* soundHandler = nullptr;
    int quoteIndex = 0;
    std::string homName;
    std::string themeName;
    /// Nothing in the chat names the kind of draw: "{gachaType}" is left out.
    std::string gachaType;
    ChatBotDefine::Questions questionList;
    std::vector<::gacha::TenjouCountInfo> tenjouCountInfo;
    std::vector<::gacha::ThemeInfo> themeInfos;
};

} // namespace Verant::Pomlet
