/*
 * Plays a scripted chat call with a character in three flows: a gacha, the connect card and a
 * lucky bag. A `Setup` method picks the flow and presents the call; answering it prints the
 * opening lines, pauses for one reaction of the player, and then hands over to a picker through a
 * callback. `StartClosingChat` later plays the closing lines and offers the hang-up, with an
 * optional last reply. The flow decides which lists of `GachaChatDefine` are used, and
 * `quoteIndex` remembers the place in the script across the pause. The coroutines wait on the
 * layer's `Lifetime()`.
 */
#include "app/gacha/guarantee/GuaranteeGachaLayer.h"

#include "app/gacha/guarantee/GachaChatDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/GachaChatBalloon.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/device/Vibration.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/gacha_enum.pb.h"

#include <optional>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaChatReactionButton);
REGISTER_COMPONENT(GachaChatStamp);
REGISTER_COMPONENT(GuaranteeGachaLayer);

namespace {

/// The footer waits this far below its place until reactions are offered.
constexpr float FooterDrop = 256;
constexpr float FooterSeconds = 0.4f;
// The upper limit of answers offered at once; a longer list is thinned out at random by
// `ChooseReactions`.
constexpr int MostReactions = 3;
/// The connect card offers its first reactions after its third line, a gacha after its first.
constexpr int ConnectCardReactionLine = 2;
// Pauses around a line, added to the line's own `waitsec`: a text with a `waitsec` of 2 appears
// after 2.5 seconds, and its turn ends after 3.
constexpr std::int64_t BeforeLineMilliseconds = 500;
constexpr std::int64_t AfterLineMilliseconds = 500;

// The search goes on behind the inserted text, so a replacement that itself contains `from` is not
// replaced again and cannot loop for ever. `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void GachaChatReactionButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(reactionButton, messageText);
}

void GachaChatReactionButton::OnCreate()
{
    UiComponent::OnCreate();
    // The handler reads `index` and `onClick` at the time of the tap, so it can be wired before
    // `Setup` fills them. `Setup` must have run before the first tap.
    reactionButton->OnClick(this, [this] { onClick(index); });
}

// `at` is the position among the answers on offer, not the position in the script's full list.
void GachaChatReactionButton::Setup(int at, const std::string& message, Callback<void(int)> click)
{
    index = at;
    onClick = std::move(click);
    messageText->SetText(message);
}

void GachaChatStamp::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image);
}

void GachaChatStamp::Setup(Ref<Sprite> sprite)
{
    image->SetSprite(std::move(sprite));
}

void GuaranteeGachaLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(gachaChatDefine, bg, footer, reactionParent, reactionButton, keybordButton, leftBalloon, rightBalloon,
           blankBalloon, chatScroll, chatParent, characterFrameAnimator, dotsAnimator, centerText, answerParent,
           answerButton, answerLabel, hangupParent, hangupButton, endReplyButton, toSelectItemButton);
}

// Puts the screen in its idle state, with all call and chat controls hidden. This has to happen
// before a `Setup` method presents the call: `PrepareCall` and `LuckyBagPrepareCall` show the
// answer button at once, and the hiding here would undo that.
Task<> GuaranteeGachaLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionBottom(*footer);
    // The resting place must be read before the footer is lowered, as `ShowFooter` slides back to
    // it. With a resting y of 40 the footer waits at -216.
    defaultFooterAnchoredY = footer->AnchoredPosition().y;
    hangupParent->SetActive(false);
    footer->SetAnchoredPosition({0, defaultFooterAnchoredY - FooterDrop});
    footer->SetActive(false);
    for (const Ref<Node>& hidden :
         {Ref<Node>(&leftBalloon->GetNode()), Ref<Node>(&rightBalloon->GetNode()), blankBalloon,
          Ref<Node>(&dotsAnimator->GetNode()), Ref<Node>(&reactionButton->GetNode()),
          Ref<Node>(&endReplyButton->GetNode()), answerParent, Ref<Node>(&toSelectItemButton->GetNode())})
        hidden->SetActive(false);
    answerButton->OnClick(this, [this] { OnAnswer(); });
    hangupButton->OnClick(this, [this] { Hangup().Forget(); });
    // Tapping reply swaps the hang-up controls for the closing reactions; the call ends only
    // through `Hangup`.
    endReplyButton->OnClick(this, [this] { CreateClosingReactionFooter(); });
    keybordButton->OnClick(this, [this] { onKeyboard(); });
    toSelectItemButton->OnClick(this, [this] { OpenSelectItem(); });
    co_await AbstractSubLayer::OnOpen();
}

// Names the kind of item for "{gachaType}". The mixed types share one label, and a type not listed
// falls back to the theme's name followed by the word for item.
std::string GuaranteeGachaLayer::GachaTypeLabel(::gacha_enum::GachaType type, const std::string& themeName)
{
    switch (type) {
    case ::gacha_enum::FASHION:
        return Localize("ホムファッション");
    case ::gacha_enum::ISLAND:
        return Localize("アイランドアイテム");
    case ::gacha_enum::POMLET_FASHION:
        return Localize("ポムレットアクセ");
    case ::gacha_enum::ISLAND_AND_FASHION:
    case ::gacha_enum::ISLAND_AND_POMLET_FASHION:
    case ::gacha_enum::FASHION_AND_POMLET_FASHION:
    case ::gacha_enum::ALL:
        return Localize("MIXアイテム");
    default:
        return themeName + Localize("アイテム");
    }
}

// Returns positions in ascending order, so the answers keep the script's order. For a count of 5
// two positions are removed at random: dropping 1 and then 3 leaves 0, 2, 4. A count of 3 or less
// keeps them all, and 0 gives an empty list.
std::vector<int> GuaranteeGachaLayer::ChooseReactions(int count, Random& random)
{
    std::vector<int> kept;
    kept.reserve(count);
    for (int index = 0; index < count; ++index)
        kept.push_back(index);
    while (std::ssize(kept) > MostReactions)
        kept.erase(kept.begin() + random.Range(0, static_cast<int>(kept.size())));
    return kept;
}

void GuaranteeGachaLayer::Setup(int gacha, const std::string& theme, ::gacha_enum::GachaType gachaType,
                                const std::string& hom, int usedCount, const std::string& lastItem, Callback<> hangup,
                                Callback<void(int)> finishOpening, Callback<> keyboard, ISoundHandler* sound)
{
    gachaId = gacha;
    themeName = theme;
    homName = hom;
    eventUsedCount = usedCount;
    lastItemName = lastItem;
    onHangup = std::move(hangup);
    onFinishOpeningChat = std::move(finishOpening);
    onKeyboard = std::move(keyboard);
    soundHandler = sound;
    gachaTypeName = GachaTypeLabel(gachaType, themeName);
    // The flow is set before the call is presented, since `OnAnswer` and the script pickers depend
    // on it. Each of the three entry methods stores only the hand-over callback that its own flow
    // uses.
    flow = Flow::Gacha;
    ReceiveCall().Forget();
}

void GuaranteeGachaLayer::Setup(const std::string& hom, Callback<> hangup, Callback<void(ChatStatus)> openThemes,
                                Callback<> keyboard, ISoundHandler* sound)
{
    homName = hom;
    onHangup = std::move(hangup);
    openGuaranteeThemeLayer = std::move(openThemes);
    onKeyboard = std::move(keyboard);
    soundHandler = sound;
    flow = Flow::ConnectCard;
    PrepareCall();
}

void GuaranteeGachaLayer::SetupForLuckyBag(const std::string& theme, const std::string& hom, Callback<> hangup,
                                           Callback<> keyboard, ISoundHandler* sound,
                                           Callback<void(const Ratio&)> finishOpening, Ratio odds)
{
    themeName = theme;
    homName = hom;
    onHangup = std::move(hangup);
    onKeyboard = std::move(keyboard);
    soundHandler = sound;
    onFinishOpeningChatFromLuckyBag = std::move(finishOpening);
    ratio = std::move(odds);
    flow = Flow::LuckyBag;
    LuckyBagPrepareCall();
}

// True for a gacha and for the connect card whatever the definition says; only a lucky bag looks
// at the flag.
bool GuaranteeGachaLayer::ClosesAsGacha() const
{
    return flow != Flow::LuckyBag || gachaChatDefine->luckyBagStampToDefault;
}

const std::vector<ChatQuoteSetting>& GuaranteeGachaLayer::OpeningQuotes() const
{
    switch (flow) {
    case Flow::LuckyBag:
        return gachaChatDefine->luckyBagQuoteList;
    case Flow::ConnectCard:
        return gachaChatDefine->connectCardQuoteList;
    default:
        // A first use gets the introductory script, and any earlier use the second one.
        // `FirstReactions` makes the same split, so the answers match the opening.
        return eventUsedCount < 1 ? gachaChatDefine->firstOpeningQuoteList : gachaChatDefine->secondeOpeningQuoteList;
    }
}

const std::vector<ChatReactionSetting>& GuaranteeGachaLayer::FirstReactions() const
{
    switch (flow) {
    case Flow::LuckyBag:
        return gachaChatDefine->luckyBagFirstReactionList;
    case Flow::ConnectCard:
        return gachaChatDefine->connectCardFirstReactionList;
    default:
        return eventUsedCount < 1 ? gachaChatDefine->firstReactionList : gachaChatDefine->secondReactionList;
    }
}

const std::vector<ChatQuoteSetting>& GuaranteeGachaLayer::ClosingQuotes() const
{
    // The connect card has closing lines of its own, so it is tested first. Its closing reactions
    // and its reply to typed text are the gacha's, as `ClosesAsGacha` is true for it.
    if (flow == Flow::ConnectCard)
        return gachaChatDefine->connectCardClosingQuoteList;
    return ClosesAsGacha() ? gachaChatDefine->closingQuoteList : gachaChatDefine->luckyBagClosingQuoteList;
}

const std::vector<ChatReactionSetting>& GuaranteeGachaLayer::ClosingReactions() const
{
    return ClosesAsGacha() ? gachaChatDefine->endReactionList : gachaChatDefine->luckyBagEndReactionList;
}

const ChatReactionSetting& GuaranteeGachaLayer::InputReaction() const
{
    return ClosesAsGacha() ? gachaChatDefine->endReactionForInput : gachaChatDefine->luckyBagEndReactionForInput;
}

// The source is looked up with its places still unfilled, because the pattern is the key of the
// translation; names are put in afterwards.
std::string GuaranteeGachaLayer::ReplaceText(const std::string& source) const
{
    std::string text = Localize(SourceText(source));
    // The line breaks are the pattern's own, read before the name goes in: a "\\n" that the player typed stays.
    ReplaceAll(text, "\\n", "\n");
    // The avatar's name is the player's own typing: it shows as typed, whatever it holds.
    ReplaceAll(text, "{name}", OthersText(homName));
    ReplaceAll(text, "{theme}", themeName);
    ReplaceAll(text, "{gachaType}", gachaTypeName);
    ReplaceAll(text, "{item}", lastItemName);
    return text;
}

void GuaranteeGachaLayer::Vibrate() const
{
    Vibration::Get().Vibrate();
}

void GuaranteeGachaLayer::PlaySe(SeType type) const
{
    // The layer may be set up without a sound handler; the call then runs silently.
    if (soundHandler)
        soundHandler->PlaySystemSe(type);
}

// An incoming call: the notice shows at once, while the answer button, the animation and the ring
// follow half a second later.
Task<> GuaranteeGachaLayer::ReceiveCall()
{
    Vibrate();
    centerText->SetText(Localize("zezジャから通心チャットが届いています\n通心チャットに応答しますか？"));
    centerText->SetActive(true);
    co_await DelayMilliseconds(500, Lifetime());
    answerParent->SetActive(true);
    characterFrameAnimator->Play("zivevoja_call_eff");
    PlaySe(SeType::CeilingStart);
}

// The same incoming call as `ReceiveCall`, but everything appears at once, with no pause before
// the answer button.
void GuaranteeGachaLayer::LuckyBagPrepareCall()
{
    Vibrate();
    characterFrameAnimator->Play("zivevoja_call_eff");
    PlaySe(SeType::CeilingStart);
    centerText->SetText(Localize("zezジャから通心チャットが届いています\n通心チャットに応答しますか？"));
    centerText->SetActive(true);
    answerParent->SetActive(true);
}

void GuaranteeGachaLayer::PrepareCall()
{
    // The player places this call: the button calls rather than answers.
    answerLabel->SetText(Localize("発信する"));
    centerText->SetText(Localize("zezジャと通心チャットを開始します"));
    centerText->SetActive(true);
    answerParent->SetActive(true);
}

// For the connect card this button places the call, so the ringing of `GiveCall` comes first and
// starts the chat itself. The other flows go straight to the opening lines.
void GuaranteeGachaLayer::OnAnswer()
{
    if (flow == Flow::ConnectCard) {
        GiveCall().Forget();
        return;
    }
    characterFrameAnimator->Play("zivevoja_call_end");
    PlaySe(SeType::CeilingLogin);
    centerText->SetActive(false);
    answerParent->SetActive(false);
    StartOpeningChat();
}

// Plays an outgoing call in fixed steps: 0.6 seconds of blank screen, 4.5 seconds of ringing, then
// the pick-up sound and 1.5 seconds before the first line.
Task<> GuaranteeGachaLayer::GiveCall()
{
    answerParent->SetActive(false);
    centerText->SetActive(false);
    co_await DelayMilliseconds(600, Lifetime());
    dotsAnimator->GetNode().SetActive(true);
    dotsAnimator->Play("connect_call_wait");
    dotsAnimator->SetBool("startCall", true);
    centerText->SetText(Localize("呼び出しています..."));
    centerText->SetActive(true);
    // Set before the loop starts and cleared after the wait; this flag is the only thing that ends
    // `RingLoop`.
    ringing = true;
    RingLoop().Forget();
    co_await DelayMilliseconds(4500, Lifetime());
    dotsAnimator->GetNode().SetActive(false);
    ringing = false;
    // The ring is cut off here because `RingLoop` is still asleep and would notice the cleared
    // flag only at its next wake-up.
    if (soundHandler)
        soundHandler->StopSystemSe(ToName(SeType::ConnectStart));
    centerText->SetActive(false);
    answerParent->SetActive(false);
    Vibrate();
    PlaySe(SeType::CeilingLogin);
    co_await DelayMilliseconds(1500, Lifetime());
    StartOpeningChat();
}

// Rings at least once and tests the flag after each 3 seconds. In `GiveCall` it rings at 0 and 3
// seconds, the flag falls at 4.5, and the loop ends at 6 without a third ring.
Task<> GuaranteeGachaLayer::RingLoop()
{
    do {
        PlaySe(SeType::ConnectStart);
        co_await DelayMilliseconds(3000, Lifetime());
        if (soundHandler)
            soundHandler->StopSystemSe(ToName(SeType::ConnectStart));
    } while (ringing);
}

void GuaranteeGachaLayer::StartOpeningChat()
{
    quoteIndex = 0;
    PlayOpeningChat().Forget();
}

Task<> GuaranteeGachaLayer::PlayOpeningChat()
{
    const std::vector<ChatQuoteSetting>& quotes = OpeningQuotes();
    const int reactionLine = flow == Flow::ConnectCard ? ConnectCardReactionLine : 0;
    while (quoteIndex < std::ssize(quotes)) {
        const bool last = quoteIndex == std::ssize(quotes) - 1;
        // A repeat gacha call normally ends its opening with the script's last line; when there is
        // no last item to name, the substitute line is used instead.
        const ChatQuoteSetting& line = flow == Flow::Gacha && eventUsedCount > 0 && last && lastItemName.empty()
                                           ? gachaChatDefine->secondLastQuoteForNoitem
                                           : quotes[quoteIndex];
        co_await PrintQuote(line.text, line.stamp, line.waitsec);
        // The index moves on even when the method returns here, so the second part starts with the
        // next line and does not repeat this one.
        if (quoteIndex++ == reactionLine) {
            OfferReactions(FirstReactions(), false);
            co_return;
        }
    }
    // The connect card opens the theme picker by itself after a short pause, and the chat is
    // hidden to make room. The other flows wait for a tap on `toSelectItemButton`.
    if (flow == Flow::ConnectCard) {
        co_await DelayMilliseconds(1200, Lifetime());
        chatScroll->GetNode().SetActive(false);
        openGuaranteeThemeLayer(ChatStatus::SelectTheme);
        co_return;
    }
    co_await DelayMilliseconds(2000, Lifetime());
    toSelectItemButton->SetActive(true);
}

// Prints one line and ends when the next may start. The text and the stamp are taken by value, as
// they are used after suspensions.
Task<> GuaranteeGachaLayer::PrintQuote(std::string text, Ref<Template> stamp, float waitSeconds)
{
    co_await DelayMilliseconds(BeforeLineMilliseconds, Lifetime());
    // A line's text and its stamp come after the same wait, so that both show together.
    std::optional<Task<>> stampShown;
    if (stamp)
        stampShown = ShowStamp(stamp, waitSeconds);
    if (text.empty()) {
        // A line with neither goes on at once.
        if (stampShown)
            co_await *stampShown;
        co_return;
    }
    // With a text present the stamp runs on its own: the line ends by the text's timing, even if
    // the stamp's animation lasts longer.
    if (stampShown)
        stampShown->Forget();
    // The balloon is put up before the wait and gets its words after it, so the player sees that a
    // line is coming.
    const Ref<GachaChatBalloon> balloon = AddBalloon(leftBalloon);
    balloon->Ready();
    co_await Delay(waitSeconds, Lifetime());
    balloon->Setup(ReplaceText(text));
    PlaySe(SeType::CeilingChat);
    ScrollToBottom();
    co_await DelayMilliseconds(AfterLineMilliseconds, Lifetime());
}

Task<> GuaranteeGachaLayer::ShowStamp(Ref<Template> stamp, float waitSeconds)
{
    co_await Delay(waitSeconds, Lifetime());
    const Ref<Node> shown = stamp->Instantiate(chatParent);
    shown->SetActive(true);
    PlaySe(SeType::CeilingChat);
    ScrollToBottom();
    // The state's length is in seconds: 1.5 becomes 1500 milliseconds. A stamp without an animator
    // ends as soon as it is shown.
    if (const Ref<Animator> animator = shown->GetInChildren<Animator>())
        co_await DelayMilliseconds(static_cast<std::int64_t>(animator->CurrentState().length * 1000), Lifetime());
}

Ref<GachaChatBalloon> GuaranteeGachaLayer::AddBalloon(const Ref<GachaChatBalloon>& side)
{
    const Ref<GachaChatBalloon> balloon = Instantiate(side, chatParent);
    balloon->SetActive(true);
    return balloon;
}

void GuaranteeGachaLayer::ScrollToBottom()
{
    ScrollToBottomNextFrame().Forget();
}

Task<> GuaranteeGachaLayer::ScrollToBottomNextFrame()
{
    // The new line has its size only once the frame's layout has run.
    co_await DelayFrames(1, Lifetime());
    // A normalized position of 0 is the bottom of the list; the scroll glides there in a tenth of
    // a second.
    Tweens::Value(this, chatScroll->VerticalNormalizedPosition(), 0.0f, 0.1f,
                  [scroll = chatScroll](float position) { scroll->SetVerticalNormalizedPosition(position); });
}

// Copies the chosen answers into `reactionList` and numbers the buttons by their place there. If
// positions 0, 2 and 4 were chosen, the third button reports 2, which finds the script's answer 4.
// Buttons of an earlier offer are removed first.
void GuaranteeGachaLayer::OfferReactions(const std::vector<ChatReactionSetting>& reactions, bool closing)
{
    reactionList.clear();
    for (const int index : ChooseReactions(static_cast<int>(reactions.size()), Random::Shared()))
        reactionList.push_back(reactions[index]);
    reactionParent->DestroyChildren();
    for (int index = 0; index < std::ssize(reactionList); ++index) {
        const Ref<GachaChatReactionButton> button = Instantiate(reactionButton, reactionParent);
        button->Setup(index, Localize(SourceText(reactionList[index].buttonText)),
                      {this, [this, closing](int chosen) {
                           // The closing handler gets an empty message, which tells
                           // `AnswerClosing` to go by the index.
                           if (closing)
                               OnClosingReaction(chosen, {});
                           else
                               OnOpeningReaction(chosen).Forget();
                       }});
        button->SetActive(true);
    }
    // The keyboard button comes only with the closing reactions; the opening takes a listed
    // answer.
    ShowFooter(closing);
}

void GuaranteeGachaLayer::ShowFooter(bool keyboard)
{
    keybordButton->SetActive(keyboard);
    footer->SetActive(true);
    Tweens::SlideY(*footer, defaultFooterAnchoredY, FooterSeconds).BoundTo(this);
}

Task<> GuaranteeGachaLayer::OnOpeningReaction(int index)
{
    if (index < 0 || index >= std::ssize(reactionList))
        co_return;
    // A copy, so that the answer does not depend on `reactionList` while the coroutine is
    // suspended.
    const ChatReactionSetting reaction = reactionList[index];
    // Hidden before the reply plays, so that no second answer can be tapped for the same question.
    footer->SetActive(false);
    AddBalloon(rightBalloon)->Setup(ReplaceText(reaction.buttonText));
    PlaySe(SeType::CeilingChat);
    ScrollToBottom();
    co_await PrintQuote(reaction.replyText, reaction.replyStamp, 1.0f);
    co_await PlayOpeningChat();
}

// Hands over to the item picker: a lucky bag passes its odds, a gacha its id. The connect card
// does not get here, as `PlayOpeningChat` returns before it shows this button.
void GuaranteeGachaLayer::OpenSelectItem()
{
    toSelectItemButton->SetActive(false);
    chatScroll->GetNode().SetActive(false);
    if (flow == Flow::LuckyBag)
        onFinishOpeningChatFromLuckyBag(ratio);
    else
        onFinishOpeningChat(gachaId);
}

// The opening chat is cleared, not continued. The scroll was hidden at the hand-over to the picker
// and must be shown again, and the index restarts because it still points past the opening lines.
void GuaranteeGachaLayer::StartClosingChat()
{
    chatParent->DestroyChildren();
    chatScroll->GetNode().SetActive(true);
    quoteIndex = 0;
    PlayClosingChat().Forget();
}

Task<> GuaranteeGachaLayer::PlayClosingChat()
{
    const std::vector<ChatQuoteSetting>& quotes = ClosingQuotes();
    for (; quoteIndex < std::ssize(quotes); ++quoteIndex)
        co_await PrintQuote(quotes[quoteIndex].text, quotes[quoteIndex].stamp, quotes[quoteIndex].waitsec);
    // After the scripted closing the player may still reply once, so the reply button is shown
    // beside the hang-up.
    co_await OpenHangup(false);
}

// Adds an empty balloon below the last line and scrolls to it, then shows the hang-up controls.
// The balloon is kept in `blank`, so that it can be taken away if the player goes on to reply.
Task<> GuaranteeGachaLayer::OpenHangup(bool hideReplyButton)
{
    co_await DelayMilliseconds(1500, Lifetime());
    blank = Instantiate(blankBalloon, chatParent);
    blank->SetActive(true);
    co_await DelayFrames(1, Lifetime());
    ScrollToBottom();
    hangupParent->SetActive(true);
    endReplyButton->SetActive(!hideReplyButton);
}

void GuaranteeGachaLayer::CreateClosingReactionFooter()
{
    if (blank)
        blank->Destroy();
    // Cleared after the destroy, so that a later call does not destroy the same node twice.
    blank = nullptr;
    hangupParent->SetActive(false);
    endReplyButton->SetActive(false);
    OfferReactions(ClosingReactions(), true);
}

// Takes a listed answer and a typed message alike: a message that is not empty wins and the index
// is then ignored.
void GuaranteeGachaLayer::OnClosingReaction(int index, const std::string& message)
{
    AnswerClosing(index, message).Forget();
}

Task<> GuaranteeGachaLayer::AnswerClosing(int index, std::string message)
{
    footer->SetActive(false);
    const Ref<GachaChatBalloon> balloon = AddBalloon(rightBalloon);
    // Starts from the reply meant for typed text; a listed answer replaces it below with its own.
    ChatReactionSetting reply = InputReaction();
    if (message.empty()) {
        if (index < 0 || index >= std::ssize(reactionList))
            co_return;
        reply = reactionList[index];
        balloon->Setup(ReplaceText(reply.buttonText));
    } else {
        // What the player typed shows as typed: no lookup, no places filled, no tags.
        balloon->Setup(OthersText(message));
    }
    PlaySe(SeType::CeilingChat);
    ScrollToBottom();
    co_await PrintQuote(reply.replyText, reply.replyStamp, 0.5f);
    // The reply button stays hidden this time, so one answer is all the player can give and only
    // the hang-up remains.
    co_await OpenHangup(true);
}

// Leaves the closing notice on screen for 3 seconds before it reports. The layer does not close
// itself here; what follows is up to `onHangup`.
Task<> GuaranteeGachaLayer::Hangup()
{
    PlaySe(SeType::CeilingLogout);
    hangupParent->SetActive(false);
    endReplyButton->SetActive(false);
    chatScroll->GetNode().SetActive(false);
    centerText->SetText(Localize("zezジャとの\n通心チャットを終了しました"));
    centerText->SetActive(true);
    co_await DelayMilliseconds(3000, Lifetime());
    onHangup();
}

} // namespace Verant::Pomlet
