/*
 * Plays a scripted help chat by appending balloons, spacers and question lists to one scrolled
 * parent. Setup starts the greeting, which ends in the first questions. A choice goes through
 * ReturnChoiceAnswer to OpenSecondChatBotSelection, which prints the quotes for its type and may
 * end in more questions or in the theme list. A picked theme goes through PickTheme to questions
 * that suit its kinds of draw, and their choices rejoin the same path. The steps are coroutines
 * that share quoteIndex, the theme name and the ceiling counts.
 */
#include "app/chatbot/ChatBotLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/GachaChatBalloon.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/gacha_enum.pb.h"
#include "gacha/gacha.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ChatBotLayer);

namespace {

constexpr int GreetingDelayMilliseconds = 600;
constexpr int AnswerDelayMilliseconds = 600;
constexpr int QuotePauseMilliseconds = 500;
constexpr int PickedThemeDelayMilliseconds = 1600;
constexpr int ThinkingMilliseconds = 2000;
constexpr float ScrollSeconds = 0.1f;
constexpr const char* TypingText = "・・・";
constexpr const char* ConnectingTrigger = "connectingTrigger";

// A range test over the enum's values 5 to 10, so a type inserted between them would become a
// short answer too. These runs stop after their second quote.
bool IsShortAnswer(ChatType type)
{
    return type >= ChatType::NotRequireGp && type <= ChatType::ExplanationCeiling;
}

// Keep in step with QuestionsAfter: a type accepted here without a case there would look up the
// questions of None.
bool LeadsToQuestions(ChatType type)
{
    return type == ChatType::TemplateChatBotForSupportChatQuoteList ||
           type == ChatType::TemplateChatBotForShopPageQuoteList || type == ChatType::WhatDoYouKnowsList;
}

// Named one by one because CanConnectChat, value 15, lies between the third and the fourth.
bool IsCeilingAnswer(ChatType type)
{
    return type == ChatType::IslandCeilingAnswer || type == ChatType::FashionCeilingAnswer ||
           type == ChatType::PomletFashionCeilingAnswer || type == ChatType::MixCeilingAnswer;
}

ChatType QuestionsAfter(ChatType type)
{
    switch (type) {
    case ChatType::TemplateChatBotForSupportChatQuoteList:
        return ChatType::AboutSupportChatQuestion;
    case ChatType::TemplateChatBotForShopPageQuoteList:
        return ChatType::AboutShopPageQuestion;
    case ChatType::WhatDoYouKnowsList:
        return ChatType::AboutCeilingQuestion;
    default:
        return ChatType::None;
    }
}

/// The draws still to make, never below none.
std::string Left(int interval, int count)
{
    // With an interval of 200, a count of 180 leaves "20" and a count of 210 leaves "0".
    return std::to_string(std::max(0, interval - count));
}

} // namespace

// The counts

void ChatBotCeilings::Pick(const std::string& themeName, const std::vector<::gacha::TenjouCountInfo>& counts)
{
    // A kind the theme has no count for shows none, not another theme's.
    *this = {};
    // Goes through the whole vector without stopping, so if a theme has two counts of one kind,
    // the later one stays.
    for (const ::gacha::TenjouCountInfo& count : counts) {
        if (count.theme_name() != themeName)
            continue;
        const int current = count.cur_tenjou_count();
        const int interval = count.tenjou_gacha_interval();
        switch (count.gacha_type()) {
        case ::gacha_enum::FASHION:
            fashionCeiling = current;
            ceilingInterbalFashion = interval;
            break;
        case ::gacha_enum::ISLAND:
            islandCeiling = current;
            ceilingInterbalIsland = interval;
            break;
        case ::gacha_enum::POMLET_FASHION:
            pomletFashionCeiling = current;
            ceilingInterbalpomletFashion = interval;
            break;
        // The four combined kinds share one pair of fields, so a theme is expected to have at most
        // one of them.
        case ::gacha_enum::ISLAND_AND_FASHION:
        case ::gacha_enum::ISLAND_AND_POMLET_FASHION:
        case ::gacha_enum::FASHION_AND_POMLET_FASHION:
        case ::gacha_enum::ALL:
            mixCeiling = current;
            ceilingInterbalMix = interval;
            break;
        default:
            break;
        }
    }
}

bool ChatBotCeilings::Reached(ChatType answer) const
{
    // The interval must be above zero, since a kind without a count holds 0 and 0, which would
    // otherwise pass as reached. A count of 200 with an interval of 200 is due; 199 is not.
    const auto due = [](int count, int interval) { return interval > 0 && count >= interval; };
    switch (answer) {
    case ChatType::IslandCeilingAnswer:
        return due(islandCeiling, ceilingInterbalIsland);
    case ChatType::FashionCeilingAnswer:
        return due(fashionCeiling, ceilingInterbalFashion);
    case ChatType::PomletFashionCeilingAnswer:
        return due(pomletFashionCeiling, ceilingInterbalpomletFashion);
    case ChatType::MixCeilingAnswer:
        return due(mixCeiling, ceilingInterbalMix);
    default:
        return false;
    }
}

// Kept outside the layer, so the counts of the last picked theme stay until the next Pick
// overwrites them.
ChatBotCeilings& ChatBotLayer::Ceilings()
{
    return Global<ChatBotCeilings>();
}

// The screen

void ChatBotLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(chatBotButton, chatBotDefine, botCommentBalloon, playerCommentBalloon, spacer, playerCommentSpace,
           questionBalloonLayout, chatBotThemeSelectLayout, chatParent, chatScroll, animator);
}

Task<> ChatBotLayer::OnOpen()
{
    // These serve as templates for the chat's lines. They are hidden here, and each copy is
    // switched on when it is added.
    for (const Ref<Node>& hidden : {Ref<Node>(botCommentBalloon->GetNode()), Ref<Node>(playerCommentBalloon->GetNode()),
                                    spacer, playerCommentSpace})
        hidden->SetActive(false);
    chatBotButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void ChatBotLayer::Setup(std::string name, ISoundHandler* sound, std::vector<::gacha::TenjouCountInfo> counts,
                         std::vector<::gacha::ThemeInfo> themes)
{
    // All the data is stored before the greeting starts, because its quotes may already contain
    // the name.
    homName = std::move(name);
    soundHandler = sound;
    tenjouCountInfo = std::move(counts);
    themeInfos = std::move(themes);
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::ChatBotStart);
    // Not awaited: Setup returns while the greeting is still playing.
    StartGreeting().Forget();
}

void ChatBotLayer::PlayChatSe() const
{
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::ChatBotChat);
}

Task<> ChatBotLayer::StartGreeting()
{
    co_await DelayMilliseconds(GreetingDelayMilliseconds, Lifetime());
    // A copy, so the coroutine does not depend on the script's own list across its waits.
    const ChatBotDefine::Quotes greeting = chatBotDefine->GetNextQuoteList(ChatType::ChatBotOpeningChatQuoteList);
    // The greeting is its first two quotes; then the first questions.
    for (quoteIndex = 0; quoteIndex < std::ssize(greeting) && quoteIndex < 2; ++quoteIndex)
        if (!co_await PrintQuote(greeting[quoteIndex].text, greeting[quoteIndex].waitsec))
            co_return;
    // Counts the quotes that were printed. A script with only one greeting quote leaves 1 here,
    // and no questions follow.
    if (quoteIndex < 2)
        co_return;
    CreateQuestion(chatBotDefine->GetNextQuestionList(ChatType::FirstQuestionList),
                   {this, [this](const std::string& answer, ChatType next) { ReturnChoiceAnswer(answer, next); }});
    AddSpacer(spacer);
}

std::string ChatBotLayer::GetReplaceText(const std::string& key) const
{
    const ChatBotCeilings& ceilings = Ceilings();
    // The line breaks are the pattern's own, read before the name goes in: a "\\n" that the player typed stays.
    std::string text = ReplaceAll(LocalizeManager::Instance().Get(key, "ChatBotLayer"), "\\n", "\n");
    // The avatar's name is the player's own typing: it shows as typed.
    text = ReplaceAll(text, "{name}", OthersText(homName));
    // Empty until a theme has been picked, so quotes that use it belong after the theme list.
    text = ReplaceAll(text, "{theme}", themeName);
    text = ReplaceAll(text, "{gachaType}", gachaType);
    // Shows the draws that remain, not those made: 30 of 100 reads as "70".
    text = ReplaceAll(text, "{islandCeiling}", Left(ceilings.ceilingInterbalIsland, ceilings.islandCeiling));
    text = ReplaceAll(text, "{fashionCeiling}", Left(ceilings.ceilingInterbalFashion, ceilings.fashionCeiling));
    text = ReplaceAll(text, "{pomletFashionCeiling}",
                      Left(ceilings.ceilingInterbalpomletFashion, ceilings.pomletFashionCeiling));
    return ReplaceAll(text, "{MixCeiling}", Left(ceilings.ceilingInterbalMix, ceilings.mixCeiling));
}

void ChatBotLayer::Shrink(GachaChatBalloon& balloon, const std::string& shown) const
{
    // The text is compared as shown, after its places are filled. A size of zero or less means no
    // match and keeps the balloon's own font size.
    if (const int size = ShrinkSizeFor(shown, chatBotDefine->GetNeedShrinkWords(), chatBotDefine->GetShrinkFontSize());
        size > 0)
        balloon.SetFontSize(static_cast<float>(size));
}

Ref<GachaChatBalloon> ChatBotLayer::AddBotBalloon()
{
    const Ref<GachaChatBalloon> balloon = Instantiate(botCommentBalloon, chatParent);
    balloon->SetActive(true);
    // Starts with the typing dots. PrintQuote later puts the quote into this same balloon, while
    // PickTheme only hides it.
    balloon->Setup(TypingText);
    return balloon;
}

void ChatBotLayer::AddSpacer(const Ref<Node>& spacerTemplate)
{
    Instantiate(spacerTemplate, chatParent)->SetActive(true);
}

// Prints one quote: a pause, a balloon with dots for waitsec seconds, then the text, a scroll and
// another pause. Returns false for an empty text, on which the callers end their run.
Task<bool> ChatBotLayer::PrintQuote(std::string text, float waitsec)
{
    co_await DelayMilliseconds(QuotePauseMilliseconds, Lifetime());
    if (text.empty())
        co_return false;
    const Ref<GachaChatBalloon> balloon = AddBotBalloon();
    AddSpacer(spacer);
    // The wait is in seconds and the delay in milliseconds: 1.5 becomes 1500.
    co_await DelayMilliseconds(static_cast<std::int64_t>(waitsec * 1000), Lifetime());
    // Filled in after the wait, so the quote takes the theme and counts as they are when it
    // appears.
    const std::string shown = GetReplaceText(text);
    balloon->Setup(shown);
    Shrink(*balloon, shown);
    PlayChatSe();
    co_await ScrollNextFrame();
    co_await DelayMilliseconds(QuotePauseMilliseconds, Lifetime());
    co_return true;
}

void ChatBotLayer::CreateQuestion(const ChatBotDefine::Questions& list, const ChatBotAnswer& onAnswer)
{
    questionBalloonLayout->Setup(list, chatParent, onAnswer, chatBotDefine->GetNeedShrinkWords(),
                                 chatBotDefine->GetShrinkFontSize());
    // Scrolls a moment after the balloons are added rather than at once, and is bound to the layer
    // so that it does not outlive it.
    Tweens::NewSequence().Wait(ScrollSeconds).Call(this, [this] { ScrollNormalizeAnimation(); }).BoundTo(this);
    PlayChatSe();
}

void ChatBotLayer::AddPlayerLine(const std::string& text)
{
    animator->SetTrigger(ConnectingTrigger);
    // The order of these calls is the order on screen: space, the player's balloon, space.
    AddSpacer(playerCommentSpace);
    const Ref<GachaChatBalloon> balloon = Instantiate(playerCommentBalloon, chatParent);
    balloon->SetActive(true);
    balloon->Setup(text);
    PlayChatSe();
    AddSpacer(playerCommentSpace);
    ScrollNormalizeAnimation();
}

void ChatBotLayer::ReturnChoiceAnswer(const std::string& answer, ChatType chatType)
{
    AddPlayerLine(answer);
    AnswerAfterPause(chatType).Forget();
}

Task<> ChatBotLayer::AnswerAfterPause(ChatType chatType)
{
    co_await DelayMilliseconds(AnswerDelayMilliseconds, Lifetime());
    // The previous run leaves the index where it stopped, for example at 2 after the greeting.
    // Without the reset the next run would skip its first quotes.
    quoteIndex = 0;
    co_await OpenSecondChatBotSelection(chatType);
}

const ChatBotDefine::Quotes& ChatBotLayer::QuoteRunFor(ChatType type) const
{
    static const ChatBotDefine::Quotes none;
    // Once the ceiling is reached there are no draws left to count, so the run of CanConnectChat
    // replaces the one that names the remainder.
    if (IsCeilingAnswer(type))
        return chatBotDefine->GetNextQuoteList(Ceilings().Reached(type) ? ChatType::CanConnectChat : type);
    const auto value = static_cast<int>(type);
    // Values 2 to 11 run from TemplateChatBotForSupportChatQuoteList to SelectGachaTheme. Others,
    // such as the question types from 17 up, give an empty run, and the chat says nothing more.
    if ((value >= 2 && value <= 11) || type == ChatType::CanConnectChat)
        return chatBotDefine->GetNextQuoteList(type);
    return none;
}

Task<> ChatBotLayer::OpenSecondChatBotSelection(ChatType chatType)
{
    // Copied because the loop below waits between quotes.
    const ChatBotDefine::Quotes run = QuoteRunFor(chatType);
    while (quoteIndex < std::ssize(run)) {
        if (!co_await PrintQuote(run[quoteIndex].text, run[quoteIndex].waitsec))
            co_return;
        // Holds the position of the quote just shown, while quoteIndex already points to the next
        // one.
        const int printed = quoteIndex++;
        // Only the first quote of such a run is printed; the questions take over, and the next
        // choice starts a new run.
        if (printed == 0 && LeadsToQuestions(chatType)) {
            CreateQuestion(
                chatBotDefine->GetNextQuestionList(QuestionsAfter(chatType)),
                {this, [this](const std::string& answer, ChatType next) { ReturnChoiceAnswer(answer, next); }});
            AddSpacer(spacer);
            co_return;
        }
        if (printed == 0 && chatType == ChatType::SelectGachaTheme) {
            // Given an empty callback, because the answer comes from the theme list set up below
            // and not from this question.
            CreateQuestion(chatBotDefine->GetNextQuestionList(ChatType::PlzSelectThemeQuestion), {});
            std::vector<::gacha::ThemeInfo> ordered = themeInfos;
            // Earliest start first. The sort is stable, so themes that start together keep the
            // order they were given in.
            std::ranges::stable_sort(ordered, {}, &::gacha::ThemeInfo::start_at);
            chatBotThemeSelectLayout->Setup(chatParent, ordered,
                                            {this, [this](const std::string& name) { OpenSelectGachaType(name); }},
                                            TimeUtility::GetCurrentUnixTimestampMillis());
            PlayChatSe();
            ScrollNormalizeAnimation();
            co_return;
        }
        // Runs that match none of these stops, such as the ceiling answers, go on to their last
        // quote.
        if (printed == 1 && IsShortAnswer(chatType))
            co_return;
    }
}

// Picks the question list by the first match, so the order of the tests matters. Pairs come before
// single kinds: a theme with all three gets IslandAndFashionQuestion. Combined kinds count only
// when no single kind is present, so ISLAND together with ALL gives IslandOnlyQuestion.
ChatType ChatBotLayer::QuestionListFor(const std::vector<int>& categories)
{
    const auto has = [&](::gacha_enum::GachaType type) { return std::ranges::count(categories, type) > 0; };
    using namespace ::gacha_enum;
    if (has(ISLAND) && has(FASHION))
        return ChatType::IslandAndFashionQuestion;
    if (has(FASHION) && has(POMLET_FASHION))
        return ChatType::FashionAndPomletFashionQuestion;
    if (has(ISLAND) && has(POMLET_FASHION))
        return ChatType::IslandAndPomletFashionQuestion;
    if (has(ISLAND))
        return ChatType::IslandOnlyQuestion;
    if (has(FASHION))
        return ChatType::FashionOnlyQuestion;
    if (has(POMLET_FASHION))
        return ChatType::PomletFashionOnlyQuestion;
    if (has(ISLAND_AND_FASHION))
        return ChatType::MixIslandAndFashionQuestion;
    if (has(ISLAND_AND_POMLET_FASHION))
        return ChatType::MixIslandAndPomletQuestion;
    if (has(FASHION_AND_POMLET_FASHION))
        return ChatType::MixFashionAndPomletQuestion;
    if (has(ALL))
        return ChatType::MixAllQuestion;
    return ChatType::None;
}

void ChatBotLayer::OpenSelectGachaType(const std::string& themeText)
{
    themeName = themeText;
    // Done before any question appears, because the answers to come read these counts to choose
    // and fill their quotes.
    Ceilings().Pick(themeName, tenjouCountInfo);
    AddPlayerLine(themeText);
    PickTheme().Forget();
}

Task<> ChatBotLayer::PickTheme()
{
    co_await DelayMilliseconds(PickedThemeDelayMilliseconds, Lifetime());
    const Ref<GachaChatBalloon> thinking = AddBotBalloon();
    std::vector<int> categories;
    // A name that is not among the themes leaves the categories empty, which leads to None and an
    // empty question list.
    if (const auto theme = std::ranges::find(themeInfos, themeName, &::gacha::ThemeInfo::theme_name);
        theme != themeInfos.end())
        categories.assign(theme->category_list().begin(), theme->category_list().end());
    const ChatType listType = QuestionListFor(categories);
    questionList =
        listType == ChatType::None ? ChatBotDefine::Questions{} : chatBotDefine->GetNextQuestionList(listType);
    co_await DelayMilliseconds(ThinkingMilliseconds, Lifetime());
    // The dots are hidden, not turned into a quote, since what follows is a question list with
    // balloons of its own.
    thinking->SetActive(false);
    // A theme of no kind that the chat knows has nothing to ask: the chat ends there.
    if (questionList.empty())
        co_return;
    PlayChatSe();
    co_await ScrollNextFrame();
    co_await DelayMilliseconds(QuotePauseMilliseconds, Lifetime());
    CreateQuestion(questionList,
                   {this, [this](const std::string& answer, ChatType next) { ReturnChoiceAnswer(answer, next); }});
}

void ChatBotLayer::ScrollNormalizeAnimation()
{
    // Glides from the current position to 0, the bottom end, where the newest line is. The
    // callback holds its own reference to the scroll view.
    Tweens::Value(this, chatScroll->VerticalNormalizedPosition(), 0.0f, ScrollSeconds,
                  [scroll = chatScroll](float position) { scroll->SetVerticalNormalizedPosition(position); });
}

Task<> ChatBotLayer::ScrollNextFrame()
{
    // The frame in between gives the layout time to take in the new text before the scroll starts.
    co_await DelayFrames(1, Lifetime());
    ScrollNormalizeAnimation();
}

} // namespace Verant::Pomlet
