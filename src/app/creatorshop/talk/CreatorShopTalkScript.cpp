/*
 * Turns a creator's talk script into labelled blocks of commands and runs them one at a time.
 * Parse sorts the lines into blocks, SelectTalk picks the block, and ProgressNext fetches one
 * command and executes it. That command either calls ProgressNext again or returns and leaves the
 * talk waiting for a tap, an answer, a callback or an effect. The proxy carries what the commands
 * share: the position in the script, the collected answers and the waits that can be cancelled. It
 * holds the view and the host weakly, so both are checked before use.
 */
#include "app/creatorshop/talk/CreatorShopTalkScript.h"

#include "app/core/text/StringExtentions.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/localization/LocalizeManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// What a left-out line says in the log; the player never sees it.
constexpr std::string_view CountError = T::_("パラメータ数が間違っています。");
constexpr std::string_view CheckTypeError = T::_("パラメータの指定が間違っています。");
constexpr std::string_view TrickError = T::_("使用できない技が指定されています。 : ");
constexpr std::string_view WaitError = T::_("待ち時間の指定が間違っています。 : ");

// An empty text counts as blank too. Only ASCII whitespace is recognised, so a line holding a
// full-width space is not blank.
bool IsBlank(std::string_view text)
{
    return std::ranges::all_of(text, [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    });
}

std::string Trim(std::string_view text)
{
    const auto blank = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

/// Cut at every one of the separator, empty pieces kept.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator)
{
    // The result has at least one piece, even for an empty text, so callers may take front()
    // without a check. "a  b" cut at spaces gives "a", "" and "b", and a separator at the end adds
    // a last empty piece.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        fields.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return fields;
        start = at + 1;
    }
}

// The command word stays in the fields as number 0, so Field(1) is the first argument and the
// parameter counts include the word: "goto LABEL" counts 2.
template<typename Command>
Ref<CreatorShopTalkCommandBase> Build(std::vector<std::string> fields)
{
    return Make<Command>(std::move(fields));
}

} // namespace

// Commands.

void CreatorShopTalkCommandBase::Validate()
{
    const int count = static_cast<int>(parameters.size());
    if (count < ParameterCountMin() || count > ParameterCountMax()) {
        errorMessage = std::string(CountError);
        return;
    }
    CheckParameters();
}

void CreatorShopTalkCommandBase::ShowLogError() const
{
    const std::string line = [this] {
        std::string joined;
        for (const std::string& field : parameters)
            joined += (joined.empty() ? "" : " ") + field;
        return joined;
    }();
    Engine::Log::Warning("A talk line is left out ({0}): {1}", errorMessage, line);
}

const std::string& CreatorShopTalkCommandBase::Field(std::size_t index) const
{
    // Static, because the caller gets a reference that must outlive this call. Optional fields
    // rely on it: "select TEXT" has only two fields, so its Field(2) reads as an empty label.
    static const std::string none;
    return index < parameters.size() ? parameters[index] : none;
}

CreatorShopTalkCommandLabel::CreatorShopTalkCommandLabel(std::string line, std::string name)
    : CreatorShopTalkCommandBase({std::move(line)}), labelName(std::move(name))
{}

// Both fields are text ids that go through the localizer. ProgressNext is not called here, which
// is what makes the talk wait.
void CreatorShopTalkCommandText::Execute(CreatorShopTalkProxy& proxy)
{
    if (const Ref<ICreatorShopTalkView> view = proxy.View())
        view->ShowText(proxy.Localizer().GetText(Field(1)), proxy.Localizer().GetText(Field(2)));
}

void CreatorShopTalkCommandSelect::Execute(CreatorShopTalkProxy& proxy)
{
    if (!IsShow()) {
        // The text is stored as an id and localized only when the choice is shown. Adding an
        // answer needs no wait, so the talk goes straight on to collect the next one.
        proxy.SelectInfo().Add(Field(1), Field(2));
        proxy.ProgressNext();
        return;
    }
    // Exactly three answers make a choice; anything else holds the talk until the player skips it.
    const auto& answers = proxy.SelectInfo().SelectList();
    if (answers.size() != SelectTextCount)
        return;
    std::array<std::string, SelectTextCount> texts;
    for (std::size_t index = 0; index < SelectTextCount; ++index)
        texts[index] = proxy.Localizer().GetText(answers[index].Text);
    if (const Ref<ICreatorShopTalkView> view = proxy.View())
        view->ShowSelect(texts);
}

// If SelectTalk finds no such label, or the block is already the running one, the position stays
// where it is and the line after the goto runs next.
void CreatorShopTalkCommandGoto::Execute(CreatorShopTalkProxy& proxy)
{
    proxy.TalkSystem().SelectTalk(Field(1));
    proxy.ProgressNext();
}

void CreatorShopTalkCommandCheck::CheckParameters()
{
    if (Field(1) != "vip" && Field(1) != "end")
        errorMessage = std::string(CheckTypeError);
}

void CreatorShopTalkCommandCheck::Execute(CreatorShopTalkProxy& proxy)
{
    const Ref<ICreatorShopTalkHost> host = proxy.Host();
    const Ref<ICreatorShopTalkView> view = proxy.View();
    if (!host || !view)
        return;
    if (CheckType() == "end") {
        host->CloseTalk({});
        return;
    }
    // This branch never calls ProgressNext: the talk stays on this line while the pack is offered.
    if (!proxy.VipInfo().IsVip()) {
        view->HideText();
        host->OpenPackRecommend();
        return;
    }
    // The callbacks run after Execute has returned, so they hold a strong reference to the proxy.
    // The block is switched while the screen is dark, and its first line runs only once the fade
    // is over, so the new text does not appear in the dark.
    const Ref<CreatorShopTalkProxy> self(&proxy);
    host->PlayVipFade({&proxy,
                       [self] {
                           if (const Ref<ICreatorShopTalkView> shown = self->View())
                               shown->HideText();
                           self->TalkSystem().SelectTalk(CreatorShopTalkSystem::VipLabel);
                       }},
                      {&proxy, [self] { self->ProgressNext(); }});
}

void CreatorShopTalkCommandNovelty::Execute(CreatorShopTalkProxy& proxy)
{
    const Ref<ICreatorShopTalkHost> host = proxy.Host();
    const Ref<ICreatorShopTalkView> view = proxy.View();
    if (!host || !view)
        return;
    view->HideText();
    view->HideSelect();
    // Keeps the proxy alive until the popup closes, as its callback is what moves the talk on.
    const Ref<CreatorShopTalkProxy> self(&proxy);
    host->OpenNovelty({&proxy, [self] { self->ProgressNext(); }});
    view->SetModeVip(false);
}

const std::map<std::string, std::string, std::less<>>& CreatorShopTalkCommandZodOvodi::ZodOvodiMap()
{
    static const std::map<std::string, std::string, std::less<>> tricks = {
        {"good", "Diz/001_07_good_H"},
        {"heart", "Diz/001_08_heart_H"},
        {"shock", "Diz/001_06_shock_H"},
        {"w", "Diz/001_01_w_H"},
    };
    return tricks;
}

void CreatorShopTalkCommandZodOvodi::CheckParameters()
{
    if (!ZodOvodiMap().contains(Field(1)))
        errorMessage = std::string(TrickError) + Field(1);
    // The seconds are optional: "zodovodi good" waits 0, "zodovodi good 1.5" waits 1.5. Parsing
    // them here rejects a bad number while the script is read, before the talk starts.
    const std::string wait = parameters.size() >= 3 ? Field(2) : std::string("0");
    if (const auto seconds = ParseFloat(wait))
        waitTime = *seconds;
    else
        errorMessage = std::string(WaitError) + wait;
}

void CreatorShopTalkCommandZodOvodi::Execute(CreatorShopTalkProxy& proxy)
{
    // Nobody awaits the run, so the strong reference passed in has to keep everything alive: the
    // proxy owns the talk system, which owns the blocks and with them this command.
    Run(Ref<CreatorShopTalkProxy>(&proxy)).Forget();
}

void CreatorShopTalkCommandZodOvodi::Cancel()
{
    if (cancellation)
        cancellation->Cancel();
    // A run stopped by a skip leaves no pause behind for the next one.
    isPaused = false;
}

void CreatorShopTalkCommandZodOvodi::SetSortLayerDefault(Node& effect)
{
    for (const Ref<SpriteRenderer>& sprite : effect.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive))
        sprite->SetSortingLayer(SortingLayer());
    for (const Ref<SpriteMesh>& mesh : effect.GetAllInChildren<SpriteMesh>(Search::IncludeInactive))
        mesh->SetSortingLayer(SortingLayer());
}

void CreatorShopTalkCommandZodOvodi::DestroyObject(const Ref<Node>& effect)
{
    if (effect)
        effect->Destroy();
}

Task<> CreatorShopTalkCommandZodOvodi::Run(Ref<CreatorShopTalkProxy> proxy)
{
    const Ref<ICreatorShopTalkHost> host = proxy->Host();
    if (const Ref<ICreatorShopTalkView> view = proxy->View())
        view->HideText();
    if (!host)
        co_return;
    // A run that a skip stopped before leaves no pause behind for this one.
    isPaused = false;
    // The same command object runs again whenever its block does, and a cancelled source stays
    // cancelled, so each run needs a new one. The token is taken before the first await, so this
    // run keeps watching its own source.
    cancellation.emplace();
    const CancellationToken token = cancellation->Token();
    // Registered before the effect loads, so that a skip during loading already reaches this
    // command. A pause in that time is kept in isPaused and takes hold after the effect.
    proxy->CancelController().Register(*this);
    // The lookup cannot miss: CheckParameters rejected unknown trick words, and a command with an
    // error never gets into a block.
    const Ref<Node> effect = co_await host->LoadTrickEffect(ZodOvodiMap().find(Field(1))->second);
    // An effect that does not come, or a stage without the creator, lets the talk go on without the trick.
    if (!effect) {
        proxy->CancelController().Unregister(*this);
        if (!token.IsCancelled())
            proxy->ProgressNext();
        co_return;
    }
    // The skip may have come during the load. No Unregister is needed on the cancelled paths,
    // since the controller empties its set before it cancels the members. ProgressNext is left out
    // as well, because whoever cancelled decides where the talk goes.
    if (token.IsCancelled()) {
        DestroyObject(effect);
        co_return;
    }
    co_await host->PlayTrickEffect(effect, token);
    // The skip's question holds the talk after the effect, until it is answered.
    while (!token.IsCancelled() && isPaused)
        co_await NextFrame();
    if (token.IsCancelled()) {
        DestroyObject(effect);
        co_return;
    }
    // Returns both when the time is up and when the token is cancelled, so the token has to be
    // checked again afterwards.
    co_await WaitToTime(token);
    if (token.IsCancelled()) {
        DestroyObject(effect);
        co_return;
    }
    // Leaves the set before the talk moves on, so that a later skip does not cancel a wait that is
    // already over.
    proxy->CancelController().Unregister(*this);
    DestroyObject(effect);
    proxy->ProgressNext();
}

Task<> CreatorShopTalkCommandZodOvodi::WaitToTime(CancellationToken token)
{
    // Counts whole frames and only those without a pause. With a wait of 0.5 and frames of 0.2
    // seconds it ends after the third, at 0.6; a wait of 0 returns without waiting a frame.
    float passed = 0;
    while (passed < waitTime && !token.IsCancelled()) {
        co_await NextFrame();
        if (!isPaused)
            passed += Time::Delta();
    }
}

// Reading.

namespace CreatorShopTalkSystemParser {

std::vector<std::string> ReadAllLine(std::string_view text)
{
    std::vector<std::string> lines = SplitKeepingEmpty(text, '\n');
    // A file saved with carriage returns reads as one saved without.
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    return lines;
}

// An unknown first word gives no command and no log entry, while a known word with wrong fields is
// logged before it is dropped.
Ref<CreatorShopTalkCommandBase> CreateCommand(const std::string& line)
{
    if (IsBlank(line))
        return nullptr;
    Ref<CreatorShopTalkCommandBase> command;
    if (line.front() == '#') {
        // The whole line is the single parameter, so spaces in a label never break its count. "#
        // main " gives the name "main".
        command = Make<CreatorShopTalkCommandLabel>(line, Trim(std::string_view(line).substr(1)));
    } else {
        // Each single space separates, so spacing matters: "goto  vip" gives "goto", "" and "vip",
        // three fields where two are allowed, and the line is left out.
        std::vector<std::string> fields = SplitKeepingEmpty(line, ' ');
        const std::string word = fields.front();
        if (word == "text")
            command = Build<CreatorShopTalkCommandText>(std::move(fields));
        else if (word == "select")
            command = Build<CreatorShopTalkCommandSelect>(std::move(fields));
        else if (word == "goto")
            command = Build<CreatorShopTalkCommandGoto>(std::move(fields));
        else if (word == "zodovodi")
            command = Build<CreatorShopTalkCommandZodOvodi>(std::move(fields));
        else if (word == "check")
            command = Build<CreatorShopTalkCommandCheck>(std::move(fields));
        else if (word == "novelty")
            command = Build<CreatorShopTalkCommandNovelty>(std::move(fields));
        else
            return nullptr;
    }
    command->Validate();
    if (command->HasError()) {
        command->ShowLogError();
        return nullptr;
    }
    return command;
}

CreatorShopTalkTable Parse(const std::vector<std::string>& lines)
{
    CreatorShopTalkTable table;
    // The block that receives the following commands, or null while they are to be dropped, as
    // before the first label. It points into the table, which is possible because a std::map does
    // not move its entries when others are added.
    std::vector<Ref<CreatorShopTalkCommandBase>>* block = nullptr;
    for (const std::string& line : lines) {
        const Ref<CreatorShopTalkCommandBase> command = CreateCommand(line);
        if (!command)
            continue;
        if (const auto* label = dynamic_cast<const CreatorShopTalkCommandLabel*>(command.Get())) {
            const std::string& name = label->LabelName();
            if (name.empty()) {
                // A bare "#" closes the current block, so the lines up to the next label are
                // dropped. It also means that no block ever has an empty name.
                block = nullptr;
                continue;
            }
            const auto [entry, added] = table.try_emplace(name);
            if (!added)
                Engine::Log::Warning("The talk's label \"{0}\" comes twice; its first block is kept.", name);
            // After a doubled label the pointer is null, so the second block's lines are dropped
            // instead of being appended to the first. Labels themselves are not stored; a block
            // holds only commands to run.
            block = added ? &entry->second : nullptr;
            continue;
        }
        if (block)
            block->push_back(command);
    }
    return table;
}

} // namespace CreatorShopTalkSystemParser

namespace CreatorShopTalkSystemAssetLoader {

// None means that no script was found. A script that exists but has no usable label gives an empty
// table instead.
std::optional<CreatorShopTalkTable> Load(const std::string& assetName)
{
    const Ref<TextAsset> script = assetName.empty() ? nullptr : TextAsset::TryLoad(assetName);
    if (!script)
        return std::nullopt;
    return CreatorShopTalkSystemParser::Parse(CreatorShopTalkSystemParser::ReadAllLine(script->Text()));
}

std::optional<std::vector<std::string>> LoadLocalizeTable(const std::string& assetName)
{
    const Ref<TextAsset> table = TextAsset::TryLoad(assetName);
    if (!table)
        return std::nullopt;
    return CreatorShopTalkSystemParser::ReadAllLine(table->Text());
}

} // namespace CreatorShopTalkSystemAssetLoader

// The running talk.

void CreatorShopTalkSystem::SelectTalk(std::string_view label)
{
    const auto found = talks.find(label);
    if (found == talks.end() || (labelName && *labelName == label))
        return;
    labelName = found->first;
    // Points into the talk system's own table, whose blocks are not changed after construction.
    currentTalk = &found->second;
    index = 0;
}

Ref<CreatorShopTalkCommandBase> CreatorShopTalkSystem::Get()
{
    if (!currentTalk || index >= currentTalk->size())
        return nullptr;
    // Moves past the command before it runs, so a command that calls ProgressNext gets the
    // following line and not itself again.
    return (*currentTalk)[index++];
}

CreatorShopTalkLocalizer::CreatorShopTalkLocalizer(const std::vector<std::string>& lines, std::string_view language)
{
    // Column 0 is the id. Any language other than "ja" and "en" reads column 3, the last one that
    // DataLength guarantees.
    const std::size_t column = language == "ja" ? 1 : language == "en" ? 2 : 3;
    for (const std::string& line : lines)
        if (std::optional<LocalizeData> data = LocalizeData::Read(line, column))
            // The first of a doubled id wins.
            localizeTable.try_emplace(std::move(data->Id), std::move(data->Text));
}

std::optional<CreatorShopTalkLocalizer::LocalizeData>
CreatorShopTalkLocalizer::LocalizeData::Read(const std::string& line, std::size_t languageIndex)
{
    std::vector<std::string> fields = SplitKeepingEmpty(line, '\t');
    // All four columns are required whatever the language, which keeps languageIndex within range.
    // A line with only an id and two texts is left out even when its "ja" text is there.
    if (fields.size() < DataLength || IsBlank(fields[0]))
        return std::nullopt;
    return LocalizeData{std::move(fields[0]), std::move(fields[languageIndex])};
}

std::string CreatorShopTalkLocalizer::GetText(const std::string& id) const
{
    const auto found = localizeTable.find(id);
    // Line breaks are applied to the id shown in place of a missing text as well.
    return StringExtentions::WithLineBreaks(found == localizeTable.end() ? id : found->second);
}

void CreatorShopTalkSelectInfo::Clear()
{
    selectList.clear();
    index = InvalidIndex;
}

// The pointer leads into the list and is valid only until the list changes. An index outside the
// list, including InvalidIndex, gives null.
const CreatorShopTalkSelectInfo::SelectData* CreatorShopTalkSelectInfo::Selected() const
{
    return index >= 0 && index < static_cast<int>(selectList.size()) ? &selectList[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

void CreatorShopTalkProgressCancelController::Register(ICreatorShopTalkCommandCancelHandler& handler)
{
    // Members are held weakly, so those that have gone are cleared out on this occasion. The check
    // below keeps a command that registers again from being cancelled or paused twice.
    std::erase_if(cancelHandlers, [](const auto& each) { return !each; });
    if (std::ranges::none_of(cancelHandlers, [&](const auto& each) { return each.Get() == &handler; }))
        cancelHandlers.emplace_back(&handler);
}

void CreatorShopTalkProgressCancelController::Unregister(ICreatorShopTalkCommandCancelHandler& handler)
{
    std::erase_if(cancelHandlers, [&](const auto& each) { return !each || each.Get() == &handler; });
}

void CreatorShopTalkProgressCancelController::Cancel()
{
    // A member may leave the set while it is cancelled.
    const auto members = std::exchange(cancelHandlers, {});
    for (const auto& member : members)
        if (const Ref<ICreatorShopTalkCommandCancelHandler> each = member)
            each->Cancel();
}

void CreatorShopTalkProgressCancelController::Pause()
{
    // Walks over a copy, so a member may register or unregister during the call without upsetting
    // the loop.
    for (const auto& member : std::vector(cancelHandlers))
        if (const Ref<ICreatorShopTalkCommandCancelHandler> each = member)
            each->Pause();
}

void CreatorShopTalkProgressCancelController::Restart()
{
    for (const auto& member : std::vector(cancelHandlers))
        if (const Ref<ICreatorShopTalkCommandCancelHandler> each = member)
            each->Restart();
}

CreatorShopTalkProxy::CreatorShopTalkProxy(Weak<ICreatorShopTalkView> shownOn, Weak<ICreatorShopTalkHost> runBy,
                                           CreatorShopTalkSystem system, CreatorShopTalkLocalizer texts,
                                           Ref<CreatorShopVipInfo> vip)
    : view(std::move(shownOn)),
      host(std::move(runBy)),
      talkSystem(std::move(system)),
      localizer(std::move(texts)),
      vipInfo(std::move(vip))
{}

void CreatorShopTalkProxy::StartTalk(bool isFirstVisit)
{
    // If the script lacks the label, no block is selected and ProgressNext closes the talk at
    // once.
    talkSystem.SelectTalk(isFirstVisit ? CreatorShopTalkSystem::StartLabel : CreatorShopTalkSystem::VipLabel);
    ProgressNext();
}

void CreatorShopTalkProxy::ProgressNext()
{
    if (closed)
        return;
    // The lines that go straight on call back in here; a wait unwinds them.
    if (running >= MaxLinesWithoutWait) {
        Engine::Log::Error("The creator's talk goes round in circles; it ends here.");
        if (const Ref<ICreatorShopTalkHost> runner = host)
            runner->CloseTalk({});
        return;
    }
    ++running;
    // Counts nested calls, not lines in total. Two blocks that "goto" each other nest one level
    // deeper with every jump until 512 calls are open, and the next one closes the talk. A command
    // that waits returns instead, and the guards bring the count back down.
    const ScopeGuard done([this] { --running; });
    if (const Ref<CreatorShopTalkCommandBase> command = talkSystem.Get()) {
        command->Execute(*this);
        return;
    }
    if (const Ref<ICreatorShopTalkHost> running = host)
        running->CloseTalk({});
}

void CreatorShopTalkProxy::ProgressToNovelty()
{
    if (closed)
        return;
    talkSystem.SelectTalk(NoveltyReceiveLabel);
    // Get moves the position, so the lines before the souvenir are used up without being run, and
    // its callback goes on with the line after it. If the script has no such block, SelectTalk
    // changes nothing and the search covers the rest of the current block.
    while (const Ref<CreatorShopTalkCommandBase> command = talkSystem.Get()) {
        if (dynamic_cast<CreatorShopTalkCommandNovelty*>(command.Get())) {
            command->Execute(*this);
            return;
        }
    }
    if (const Ref<ICreatorShopTalkHost> running = host)
        running->CloseTalk({});
}

void CreatorShopTalkProxy::OnAnswerChosen()
{
    const CreatorShopTalkSelectInfo::SelectData* chosen = selectInfo.Selected();
    if (closed || !chosen)
        return;
    // An answer without a label goes nowhere, as a label that does not exist.
    const std::string label = chosen->Label;
    talkSystem.SelectTalk(label);
    // Cleared before the talk goes on, since the next lines may collect new answers. Three old
    // ones plus three new would make six, and "select show" accepts exactly three. The chosen
    // entry is gone after this, which is why its label was copied.
    selectInfo.Clear();
    ProgressNext();
}

} // namespace Verant::Pomlet
