#pragma once

#include "app/chatbot/ChatBotDefine.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Text;
}
namespace gacha {
class ThemeInfo;
}

namespace Verant::Pomlet {

class Q7Button;

/// The answer a choice gives the chat: its shown text and where it leads.
using ChatBotAnswer = Callback<void(const std::string& answer, ChatType next)>;

/// A text of the chat's rows in the player's language, looked up under a row's own name, with each "\n" a break.
std::string ChatBotRowText(const std::string& key, std::string_view sourceName);
/// The shrink size when the shown text is one of the words (each with its "\n" made a break); 0 when it is none.
int ShrinkSizeFor(const std::string& shown, const std::vector<std::string>& words, int size);

/// The title of a question list.
class ChatBotQuestionTitle final : public UiComponent {
public:
    void Setup(const std::string& titleKey);
    void Describe(Fields& fields) override;

private:
    Ref<Text> questionTitle;
};

/// A choice that the player may still tap; the last of a list draws as the end choice and may shrink its text.
class ChatBotQuestionChoice : public UiComponent {
public:
    void Setup(const std::string& titleKey, ChatType nextType, ChatBotAnswer onAnswer,
               Callback<void(const std::string&)> onTapped);
    void Describe(Fields& fields) override;

protected:
    virtual std::string_view SourceName() const { return "ChatBotQuestionChoice"; }
    const Ref<Text>& Title() const { return choiceTitle; }

private:
    void OnTap();

    Ref<Q7Button> choiceButton;
    Ref<Text> choiceTitle;
    ChatType next = ChatType::None;
    ChatBotAnswer onAnswer;
    Callback<void(const std::string&)> onTapped;
};

class ChatBotQuestionChoiceEnd final : public ChatBotQuestionChoice {
public:
    void Setup(const std::string& titleKey, ChatType nextType, ChatBotAnswer onAnswer,
               Callback<void(const std::string&)> onTapped, const std::vector<std::string>& shrinkWords,
               int shrinkSize);

protected:
    std::string_view SourceName() const override { return "ChatBotQuestionChoiceEnd"; }
};

/// A choice of a list that has been answered: the chosen one stands out, the others are greyed.
class ChatBotQuestionChoiced : public UiComponent {
public:
    void Setup(const std::string& titleKey, const std::string& chosenText);
    void Describe(Fields& fields) override;
    bool IsGray() const { return isGray; }

protected:
    virtual std::string_view SourceName() const { return "ChatBotQuestionChoice"; }
    const Ref<Text>& Title() const { return choiceTitle; }

private:
    Ref<Text> choiceTitle;
    Ref<Node> grayObject;
    bool isGray = false;
};

class ChatBotQuestionChoicedEnd final : public ChatBotQuestionChoiced {
public:
    void Setup(const std::string& titleKey, const std::string& chosenText, const std::vector<std::string>& shrinkWords,
               int shrinkSize);

protected:
    std::string_view SourceName() const override { return "ChatBotQuestionChoiceEnd"; }
};

/// Draws the question balloons of the chat, live and then as answered. One serves the whole chat.
class ChatBotQuestionBalloonLayout final : public UiComponent {
public:
    /// Draws a live balloon of the list at the end of the chat column.
    void Setup(const ChatBotDefine::Questions& list, const Ref<Node>& column, const ChatBotAnswer& onAnswer,
               std::vector<std::string> shrinkWords, int shrinkSize);
    /// Hides every live row drawn so far and draws the last list again as answered with `choiceText`.
    void DisableButtons(const std::string& choiceText);

    void Describe(Fields& fields) override;

private:
    template<typename Row>
    Ref<Row> Add(const Ref<Row>& rowTemplate);
    void AddSpacer();

    Ref<ChatBotQuestionTitle> chatBotQuestionTitleTemplate;
    Ref<ChatBotQuestionChoice> chatBotQuestionChoiceTemplate;
    Ref<ChatBotQuestionChoiceEnd> chatBotQuestionChoiceEndTemplate;
    Ref<ChatBotQuestionChoiced> chatBotQuestionChoicedTemplate;
    Ref<ChatBotQuestionChoicedEnd> chatBotQuestionChoicedEndTemplate;
    Ref<Node> spacerObj;

    ChatBotDefine::Questions questionsList;
    std::vector<Ref<Node>> objectList;
    Ref<Node> chatParent;
    std::vector<std::string> needShrinkFontsizeWords;
    int shrinkFontsize = 0;
};

/// The head of a year or a month of the calendar, which opens and closes what lies under it.
class ChatBotAccordionRow : public UiComponent {
public:
    void SetButtonDisable();
    bool IsOpen() const { return isOpen; }
    void Describe(Fields& fields) override;

protected:
    void Wire(Callback<> onToggle);
    void ShowIcons();

    Ref<Q7Button> button;
    Ref<Node> openIcon;
    Ref<Node> closeIcon;
    bool isOpen = false;
};

class ChatBotYear final : public ChatBotAccordionRow {
public:
    void Setup(const std::string& year, Callback<void(const std::string&)> onAccordion);
    void Describe(Fields& fields) override;

private:
    Ref<Text> yearTitle;
};

class ChatBotMonth final : public ChatBotAccordionRow {
public:
    void Setup(const std::string& year, const std::string& month,
               Callback<void(const std::string&, const std::string&)> onAccordion);
    void Describe(Fields& fields) override;

private:
    Ref<Text> monthText;
};

/// A month still to come, which holds nothing yet.
class ChatBotGrayMonth final : public UiComponent {
public:
    void Setup(const std::string& month);
    void Describe(Fields& fields) override;

private:
    Ref<Text> monthText;
};

/// A theme of the calendar, or the row of a month without any (no handlers).
class ChatBotGachaTheme final : public UiComponent {
public:
    void Setup(const std::string& themeText, Callback<void(const std::string&)> onSelect, Callback<> onDisableAll);
    void SetButtonDisable();
    void Describe(Fields& fields) override;

private:
    Ref<Text> gachaThemeText;
    Ref<Q7Button> button;
    Callback<void(const std::string&)> onSelect;
    Callback<> onDisableAll;
};

/// The calendar of past gacha themes, years from now down to the first, months in order, each month's themes by start.
class ChatBotThemeSelectLayout final : public UiComponent {
public:
    /// The first year that the calendar reaches back to, and its first month.
    static constexpr int FirstYear = 2021;
    static constexpr int FirstMonth = 7;

    /// `themes` ordered by start; `now` is the server's present in milliseconds.
    void Setup(const Ref<Node>& column, const std::vector<::gacha::ThemeInfo>& themes,
               Callback<void(const std::string&)> onSelect, std::int64_t now);
    void OnAccordionYear(const std::string& year);
    void OnAccordionMonth(const std::string& year, const std::string& month);
    void SetButtonDisable();

    void Describe(Fields& fields) override;

private:
    template<typename Row>
    Ref<Row> Add(const Ref<Row>& rowTemplate, bool shown);

    Ref<ChatBotYear> yearTemplate;
    Ref<ChatBotMonth> monthTemplate;
    Ref<ChatBotGachaTheme> themeTemplate;
    Ref<ChatBotGachaTheme> noGachaTemplate;
    Ref<ChatBotGrayMonth> grayMonthTemplate;

    Ref<Node> chatParent;
    std::map<std::string, std::vector<Ref<Node>>> itemObjs;
    std::map<std::pair<std::string, std::string>, std::vector<Ref<Node>>> themeObjs;
    std::vector<Ref<ChatBotYear>> yearTabs;
    std::vector<Ref<ChatBotMonth>> monthTabs;
    std::vector<Ref<ChatBotGachaTheme>> themeTabs;
};

} // namespace Verant::Pomlet
