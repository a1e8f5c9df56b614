/*
 * Builds the help chat's question lists and its calendar of gacha themes as rows copied from
 * templates into a column that the caller passes in. A question balloon is drawn live first. A tap
 * on a choice runs the balloon's own handler, which hides the live rows and draws the list again
 * as answered, and then the chat's handler with the shown text and the next type. The calendar
 * creates its year, month and theme rows at once and only switches their visibility afterwards;
 * picking a theme turns its buttons off before the name is handed on. Texts looked up in the
 * tables pass through one helper, so that live and answered rows can be compared by what they
 * show.
 */
#include "app/chatbot/ChatBotLayouts.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

// ChatBotAccordionRow is not in this list: it serves only as the base of the year and month rows.
REGISTER_COMPONENT(ChatBotQuestionTitle);
REGISTER_COMPONENT(ChatBotQuestionChoice);
REGISTER_COMPONENT(ChatBotQuestionChoiceEnd);
REGISTER_COMPONENT(ChatBotQuestionChoiced);
REGISTER_COMPONENT(ChatBotQuestionChoicedEnd);
REGISTER_COMPONENT(ChatBotQuestionBalloonLayout);
REGISTER_COMPONENT(ChatBotYear);
REGISTER_COMPONENT(ChatBotMonth);
REGISTER_COMPONENT(ChatBotGrayMonth);
REGISTER_COMPONENT(ChatBotGachaTheme);
REGISTER_COMPONENT(ChatBotThemeSelectLayout);

namespace {

/// The key of a month's row: its number and the month's mark, which the tables turn into the month's name.
std::string MonthKey(const std::string& month)
{
    return month + std::string(T::_("月"));
}

// The texts hold a line break as two characters, a backslash and an "n"; this turns each pair into
// a real newline.
std::string WithBreaks(std::string_view text)
{
    return ReplaceAll(text, "\\n", "\n");
}

} // namespace

std::string ChatBotRowText(const std::string& key, std::string_view sourceName)
{
    return WithBreaks(LocalizeManager::Instance().Get(key, sourceName));
}

// The words get the same break treatment as the shown text before the comparison, which must match
// in full: a word stored as "A\nB" in two-character form matches a title showing A and B on two
// lines. Callers change the font only for a result above 0, so a size of 0 leaves the template's
// font even when a word matches.
int ShrinkSizeFor(const std::string& shown, const std::vector<std::string>& words, int size)
{
    for (const std::string& word : words)
        if (WithBreaks(word) == shown)
            return size;
    return 0;
}

// Question rows

void ChatBotQuestionTitle::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(questionTitle);
}

void ChatBotQuestionTitle::Setup(const std::string& titleKey)
{
    questionTitle->SetText(ChatBotRowText(titleKey, "ChatBotQuestionTitle"));
}

void ChatBotQuestionChoice::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(choiceButton, choiceTitle);
}

void ChatBotQuestionChoice::Setup(const std::string& titleKey, ChatType nextType, ChatBotAnswer answer,
                                  Callback<void(const std::string&)> tapped)
{
    next = nextType;
    onAnswer = std::move(answer);
    onTapped = std::move(tapped);
    // SourceName is virtual, so an end choice that comes through here from its own Setup is looked
    // up under the end choice's name.
    choiceTitle->SetText(ChatBotRowText(titleKey, SourceName()));
    SetSwitchedOn(*choiceButton, true);
    choiceButton->OnClick(this, [this] { OnTap(); });
}

// Switches the button off before any handler runs, so the choice is answered once. The text is
// kept in a local string because the handlers take it by reference while the row itself gets
// hidden. The balloon is told first, so the answered list already stands in the column when the
// chat's handler runs.
void ChatBotQuestionChoice::OnTap()
{
    SetSwitchedOn(*choiceButton, false);
    const std::string shown = choiceTitle->GetText();
    if (onTapped)
        onTapped(shown);
    if (onAnswer)
        onAnswer(shown, next);
}

void ChatBotQuestionChoiceEnd::Setup(const std::string& titleKey, ChatType nextType, ChatBotAnswer answer,
                                     Callback<void(const std::string&)> tapped,
                                     const std::vector<std::string>& shrinkWords, int shrinkSize)
{
    // The base Setup has to come first: the shrink test reads the text that it puts in the title,
    // not the key.
    ChatBotQuestionChoice::Setup(titleKey, nextType, std::move(answer), std::move(tapped));
    if (const int size = ShrinkSizeFor(Title()->GetText(), shrinkWords, shrinkSize); size > 0)
        Title()->SetFontSize(static_cast<float>(size));
}

void ChatBotQuestionChoiced::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(choiceTitle, grayObject);
}

void ChatBotQuestionChoiced::Setup(const std::string& titleKey, const std::string& chosenText)
{
    // The answered rows return the same source names as their live counterparts. With a different
    // name the lookup could give another text, and the comparison with the chosen text would no
    // longer find the choice.
    const std::string shown = ChatBotRowText(titleKey, SourceName());
    choiceTitle->SetText(shown);
    // True for the chosen row, which is the one whose grayObject is hidden. The match is by shown
    // text, so two choices that read the same would both stand out.
    isGray = shown == chosenText;
    // The choice made stands out; the others are greyed.
    grayObject->SetActive(!isGray);
}

void ChatBotQuestionChoicedEnd::Setup(const std::string& titleKey, const std::string& chosenText,
                                      const std::vector<std::string>& shrinkWords, int shrinkSize)
{
    ChatBotQuestionChoiced::Setup(titleKey, chosenText);
    if (const int size = ShrinkSizeFor(Title()->GetText(), shrinkWords, shrinkSize); size > 0)
        Title()->SetFontSize(static_cast<float>(size));
}

// The question balloon

void ChatBotQuestionBalloonLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(chatBotQuestionTitleTemplate, chatBotQuestionChoiceTemplate, chatBotQuestionChoiceEndTemplate,
           chatBotQuestionChoicedTemplate, chatBotQuestionChoicedEndTemplate, spacerObj);
}

template<typename Row>
Ref<Row> ChatBotQuestionBalloonLayout::Add(const Ref<Row>& rowTemplate)
{
    const Ref<Row> row = Instantiate(rowTemplate, chatParent);
    row->SetActive(true);
    return row;
}

void ChatBotQuestionBalloonLayout::AddSpacer()
{
    Instantiate(spacerObj, chatParent)->SetActive(true);
}

// Entry 0 of the list is the title and the rest are choices; the last one uses the end template
// and has no spacer after it. A list of four gives title, choice, spacer, choice, spacer, end
// choice, while a list of one gives the title alone. The list, column and shrink settings are kept
// because DisableButtons draws from them later.
void ChatBotQuestionBalloonLayout::Setup(const ChatBotDefine::Questions& list, const Ref<Node>& column,
                                         const ChatBotAnswer& onAnswer, std::vector<std::string> shrinkWords,
                                         int shrinkSize)
{
    questionsList = list;
    chatParent = column;
    needShrinkFontsizeWords = std::move(shrinkWords);
    shrinkFontsize = shrinkSize;
    // Hides the spacer that serves as the template; AddSpacer activates each copy.
    spacerObj->SetActive(false);
    if (questionsList.empty())
        return;
    const Ref<ChatBotQuestionTitle> title = Add(chatBotQuestionTitleTemplate);
    title->Setup(questionsList[0].text);
    objectList.push_back(Ref<Node>(title->GetNode()));
    const Callback<void(const std::string&)> tapped{this,
                                                    [this](const std::string& chosen) { DisableButtons(chosen); }};
    for (std::size_t place = 1; place < questionsList.size(); ++place) {
        const ChatBotQuestionSetting& choice = questionsList[place];
        if (place + 1 == questionsList.size()) {
            const Ref<ChatBotQuestionChoiceEnd> row = Add(chatBotQuestionChoiceEndTemplate);
            row->Setup(choice.text, choice.nextType, onAnswer, tapped, needShrinkFontsizeWords, shrinkFontsize);
            objectList.push_back(Ref<Node>(row->GetNode()));
        } else {
            const Ref<ChatBotQuestionChoice> row = Add(chatBotQuestionChoiceTemplate);
            row->Setup(choice.text, choice.nextType, onAnswer, tapped);
            objectList.push_back(Ref<Node>(row->GetNode()));
            AddSpacer();
        }
    }
}

// Works on the list of the latest Setup. After an empty list it hides the earlier live rows and
// draws nothing.
void ChatBotQuestionBalloonLayout::DisableButtons(const std::string& choiceText)
{
    for (const Ref<Node>& row : objectList)
        row->SetActive(false);
    if (questionsList.empty())
        return;
    // The answered rows are not put in objectList, so they stay visible as the chat's history when
    // a later list is answered.
    Add(chatBotQuestionTitleTemplate)->Setup(questionsList[0].text);
    for (std::size_t place = 1; place < questionsList.size(); ++place) {
        if (place + 1 == questionsList.size()) {
            Add(chatBotQuestionChoicedEndTemplate)
                ->Setup(questionsList[place].text, choiceText, needShrinkFontsizeWords, shrinkFontsize);
        } else {
            Add(chatBotQuestionChoicedTemplate)->Setup(questionsList[place].text, choiceText);
            AddSpacer();
        }
    }
}

// Calendar rows

void ChatBotAccordionRow::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, openIcon, closeIcon);
    OPTIONAL_FIELDS(isOpen);
}

// Shows the icons once before any tap, so that they agree with the starting value of isOpen. On a
// tap the flag and icons change before onToggle runs. The flag steers only the icons; the calendar
// reads the state of its rows from the rows themselves.
void ChatBotAccordionRow::Wire(Callback<> onToggle)
{
    ShowIcons();
    button->OnClick(this, [this, onToggle] {
        isOpen = !isOpen;
        ShowIcons();
        onToggle();
    });
}

void ChatBotAccordionRow::ShowIcons()
{
    openIcon->SetActive(isOpen);
    closeIcon->SetActive(!isOpen);
}

void ChatBotAccordionRow::SetButtonDisable()
{
    SetSwitchedOn(*button, false);
}

void ChatBotYear::Describe(Fields& fields)
{
    // The base call adds the button and the two icons; without it, Wire would have no described
    // button to work with.
    ChatBotAccordionRow::Describe(fields);
    FIELDS(yearTitle);
}

void ChatBotYear::Setup(const std::string& year, Callback<void(const std::string&)> onAccordion)
{
    yearTitle->SetText(ReplaceAll(ChatBotRowText("{year}年", "ChatBotYear"), "{year}", year));
    // The year is captured by value, since the tap comes long after the reference passed to Setup
    // may have ended.
    Wire({this, [onAccordion, year] { onAccordion(year); }});
}

void ChatBotMonth::Describe(Fields& fields)
{
    ChatBotAccordionRow::Describe(fields);
    FIELDS(monthText);
}

void ChatBotMonth::Setup(const std::string& year, const std::string& month,
                         Callback<void(const std::string&, const std::string&)> onAccordion)
{
    monthText->SetText(ChatBotRowText(MonthKey(month), "ChatBotMonth"));
    Wire({this, [onAccordion, year, month] { onAccordion(year, month); }});
}

void ChatBotGrayMonth::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(monthText);
}

void ChatBotGrayMonth::Setup(const std::string& month)
{
    // Uses the same key and source name as the live month row, so both read from one table entry;
    // a "{month}" in that text is filled with the number.
    monthText->SetText(ReplaceAll(ChatBotRowText(MonthKey(month), "ChatBotMonth"), "{month}", month));
}

void ChatBotGachaTheme::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(gachaThemeText, button);
}

// A theme's name is shown exactly as given, without a lookup, because the shown text is also what
// onSelect receives to identify the theme.
void ChatBotGachaTheme::Setup(const std::string& themeText, Callback<void(const std::string&)> select,
                              Callback<> disableAll)
{
    gachaThemeText->SetText(themeText);
    onSelect = std::move(select);
    onDisableAll = std::move(disableAll);
    // The row of a month without themes leads nowhere.
    SetSwitchedOn(*button, static_cast<bool>(onSelect));
    button->OnClick(this, [this] {
        if (!onSelect)
            return;
        // The whole calendar is switched off before the choice is reported, so no second theme can
        // be tapped while the chat handles the first.
        if (onDisableAll)
            onDisableAll();
        onSelect(gachaThemeText->GetText());
    });
}

void ChatBotGachaTheme::SetButtonDisable()
{
    SetSwitchedOn(*button, false);
}

// The calendar

void ChatBotThemeSelectLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(yearTemplate, monthTemplate, themeTemplate, noGachaTemplate, grayMonthTemplate);
}

template<typename Row>
Ref<Row> ChatBotThemeSelectLayout::Add(const Ref<Row>& rowTemplate, bool shown)
{
    const Ref<Row> row = Instantiate(rowTemplate, chatParent);
    row->SetActive(shown);
    return row;
}

// Rows share one column, so they are added in reading order: a year, its first month, that month's
// themes, then the next month. Only the year rows start visible.
void ChatBotThemeSelectLayout::Setup(const Ref<Node>& column, const std::vector<::gacha::ThemeInfo>& themes,
                                     Callback<void(const std::string&)> onSelect, std::int64_t now)
{
    chatParent = column;
    const DateTime present = TimeUtility::ServerTimeToUtcDateTime(now).ToLocal();
    // Year and month are both taken from the start in local time, so they agree at a boundary. A
    // theme starting on 31 December 2023 at 20:00 UTC is, nine hours ahead, at 05:00 on 1 January
    // 2024 and is listed under January 2024.
    const auto localStart = [](const ::gacha::ThemeInfo& theme) {
        return TimeUtility::ServerTimeToUtcDateTime(theme.start_at()).ToLocal();
    };
    const Callback<> disableAll{this, [this] { SetButtonDisable(); }};
    for (int year = present.Year(); year >= FirstYear; --year) {
        const std::string yearText = std::to_string(year);
        const Ref<ChatBotYear> yearRow = Add(yearTemplate, true);
        yearRow->Setup(yearText, {this, [this](const std::string& shown) { OnAccordionYear(shown); }});
        yearTabs.push_back(yearRow);
        std::vector<Ref<Node>>& monthRows = itemObjs[yearText];
        // Narrows the themes to this year once, in their given order, and skips those with a start
        // below 1. The pointers refer to the caller's list and are used only within this call.
        std::vector<const ::gacha::ThemeInfo*> ofYear;
        for (const ::gacha::ThemeInfo& theme : themes)
            if (theme.start_at() >= 1 && localStart(theme).Year() == year)
                ofYear.push_back(&theme);
        // The first year starts at FirstMonth, so 2021 gets the six months from 7 to 12 and later
        // years get all twelve.
        for (int month = year == FirstYear ? FirstMonth : 1; month <= 12; ++month) {
            const std::string monthText = std::to_string(month);
            // Months after the present one open and close with their year but have no button, so
            // they go into monthRows and not into monthTabs, and get no entry in themeObjs.
            if (year == present.Year() && month > present.Month()) {
                const Ref<ChatBotGrayMonth> grey = Add(grayMonthTemplate, false);
                grey->Setup(monthText);
                monthRows.push_back(Ref<Node>(grey->GetNode()));
                continue;
            }
            const Ref<ChatBotMonth> monthRow = Add(monthTemplate, false);
            monthRow->Setup(yearText, monthText,
                            {this, [this](const std::string& y, const std::string& m) { OnAccordionMonth(y, m); }});
            monthTabs.push_back(monthRow);
            monthRows.push_back(Ref<Node>(monthRow->GetNode()));
            std::vector<Ref<Node>>& themeRows = themeObjs[{yearText, monthText}];
            for (const ::gacha::ThemeInfo* theme : ofYear) {
                // A theme that has not started yet is left out, even within the present month: on
                // 10 March, one starting on 20 March is not listed. A start equal to now also
                // counts as not started.
                if (localStart(*theme).Month() != month || theme->start_at() >= now)
                    continue;
                const Ref<ChatBotGachaTheme> row = Add(themeTemplate, false);
                row->Setup(theme->theme_name(), onSelect, disableAll);
                themeRows.push_back(Ref<Node>(row->GetNode()));
                themeTabs.push_back(row);
            }
            // Gives a month without themes one row with empty handlers, so that opening it still
            // shows something. This also covers a present month whose themes all lie ahead.
            if (themeRows.empty()) {
                const Ref<ChatBotGachaTheme> row = Add(noGachaTemplate, false);
                row->Setup(ChatBotRowText("販売ガチャはありません", "ChatBotThemeSelectLayout"), {}, {});
                themeRows.push_back(Ref<Node>(row->GetNode()));
                themeTabs.push_back(row);
            }
        }
    }
}

void ChatBotThemeSelectLayout::OnAccordionYear(const std::string& year)
{
    const auto found = itemObjs.find(year);
    if (found == itemObjs.end() || found->second.empty())
        return;
    // The first row decides for the whole group: if it is hidden, all are shown, otherwise all are
    // hidden. The rows therefore have to be switched together.
    const bool show = !found->second.front()->IsActiveSelf();
    for (const Ref<Node>& row : found->second)
        row->SetActive(show);
}

// The key is the pair of number texts that Setup built, without padding, such as "2022" and "3";
// the month row hands the same texts back.
void ChatBotThemeSelectLayout::OnAccordionMonth(const std::string& year, const std::string& month)
{
    const auto found = themeObjs.find({year, month});
    if (found == themeObjs.end() || found->second.empty())
        return;
    const bool show = !found->second.front()->IsActiveSelf();
    for (const Ref<Node>& row : found->second)
        row->SetActive(show);
}

// Reaches year, month and theme rows alike, whether they are visible or folded away; the grey
// months have no button to switch off.
void ChatBotThemeSelectLayout::SetButtonDisable()
{
    for (const Ref<ChatBotYear>& row : yearTabs)
        row->SetButtonDisable();
    for (const Ref<ChatBotMonth>& row : monthTabs)
        row->SetButtonDisable();
    for (const Ref<ChatBotGachaTheme>& row : themeTabs)
        row->SetButtonDisable();
}

} // namespace Verant::Pomlet
