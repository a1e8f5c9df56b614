#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Node;
} // namespace Engine

namespace Verant::Pomlet {

class AbstractSubLayer;
class CreatorShopTalkProxy;
class CreatorShopVipInfo;

/// A line of a creator's talk script, read once and run whenever its block is. A line whose fields do not fit holds
/// the reason and is left out of the script.
class CreatorShopTalkCommandBase : public Object {
public:
    explicit CreatorShopTalkCommandBase(std::vector<std::string> parameters) : parameters(std::move(parameters)) {}

    virtual int ParameterCountMin() const = 0;
    virtual int ParameterCountMax() const = 0;
    /// Labels do nothing; every other command carries the talk on, or leaves it waiting for the view.
    virtual void Execute(CreatorShopTalkProxy& /*proxy*/) {}

    /// Checks the field count, then the command's own parameters.
    void Validate();
    bool HasError() const { return !errorMessage.empty(); }
    /// Says in the log why the line is left out; the player never sees it.
    void ShowLogError() const;
    const std::string& ErrorMessage() const { return errorMessage; }
    const std::vector<std::string>& Parameters() const { return parameters; }

protected:
    /// The command's own check, run only when the count is right.
    virtual void CheckParameters() {}
    const std::string& Field(std::size_t index) const;

    std::vector<std::string> parameters;
    std::string errorMessage;
};

/// "#name": opens a block.
class CreatorShopTalkCommandLabel final : public CreatorShopTalkCommandBase {
public:
    CreatorShopTalkCommandLabel(std::string line, std::string name);
    int ParameterCountMin() const override { return 1; }
    int ParameterCountMax() const override { return 1; }
    const std::string& LabelName() const { return labelName; }

private:
    std::string labelName;
};

/// "text NAME TEXT": the creator says something; the talk waits for a tap.
class CreatorShopTalkCommandText final : public CreatorShopTalkCommandBase {
public:
    using CreatorShopTalkCommandBase::CreatorShopTalkCommandBase;
    int ParameterCountMin() const override { return 3; }
    int ParameterCountMax() const override { return 3; }
    void Execute(CreatorShopTalkProxy& proxy) override;
};

/// "select TEXT LABEL" adds an answer; "select show" shows the three that wait.
class CreatorShopTalkCommandSelect final : public CreatorShopTalkCommandBase {
public:
    static constexpr std::size_t SelectTextCount = 3;

    using CreatorShopTalkCommandBase::CreatorShopTalkCommandBase;
    int ParameterCountMin() const override { return 2; }
    int ParameterCountMax() const override { return 3; }
    void Execute(CreatorShopTalkProxy& proxy) override;
    bool IsShow() const { return Field(1) == "show"; }
};

/// "goto LABEL".
class CreatorShopTalkCommandGoto final : public CreatorShopTalkCommandBase {
public:
    using CreatorShopTalkCommandBase::CreatorShopTalkCommandBase;
    int ParameterCountMin() const override { return 2; }
    int ParameterCountMax() const override { return 2; }
    void Execute(CreatorShopTalkProxy& proxy) override;
};

/// "check end" ends the talk; "check vip" moves a frequent buyer on to their block and offers the pack to others.
class CreatorShopTalkCommandCheck final : public CreatorShopTalkCommandBase {
public:
    using CreatorShopTalkCommandBase::CreatorShopTalkCommandBase;
    int ParameterCountMin() const override { return 2; }
    int ParameterCountMax() const override { return 2; }
    void Execute(CreatorShopTalkProxy& proxy) override;
    const std::string& CheckType() const { return Field(1); }

protected:
    void CheckParameters() override;
};

/// "novelty": offers a frequent buyer the souvenir; the talk goes on when its popup closes.
class CreatorShopTalkCommandNovelty final : public CreatorShopTalkCommandBase {
public:
    using CreatorShopTalkCommandBase::CreatorShopTalkCommandBase;
    int ParameterCountMin() const override { return 1; }
    int ParameterCountMax() const override { return 1; }
    void Execute(CreatorShopTalkProxy& proxy) override;
};

/// A wait of the talk that a skip pauses, resumes or stops.
class ICreatorShopTalkCommandCancelHandler {
public:
    virtual void Cancel() = 0;
    virtual void Pause() = 0;
    virtual void Restart() = 0;

protected:
    ~ICreatorShopTalkCommandCancelHandler() = default;
};

/// "zodovodi TRICK [SECONDS]": the creator performs a trick over her head, then the talk waits the seconds.
class CreatorShopTalkCommandZodOvodi final : public CreatorShopTalkCommandBase,
                                             public ICreatorShopTalkCommandCancelHandler {
public:
    using CreatorShopTalkCommandBase::CreatorShopTalkCommandBase;
    int ParameterCountMin() const override { return 2; }
    int ParameterCountMax() const override { return 3; }
    void Execute(CreatorShopTalkProxy& proxy) override;
    void Cancel() override;
    void Pause() override { isPaused = true; }
    void Restart() override { isPaused = false; }

    /// The effect of each trick word.
    static const std::map<std::string, std::string, std::less<>>& ZodOvodiMap();
    float WaitTime() const { return waitTime; }
    bool IsPaused() const { return isPaused; }

    /// Has every sprite of an effect, hidden ones too, drawn on the default sorting layer, as the stage's figures are.
    static void SetSortLayerDefault(Node& effect);
    /// Destroys the effect of a run, when it made one.
    static void DestroyObject(const Ref<Node>& effect);

protected:
    void CheckParameters() override;

private:
    Task<> Run(Ref<CreatorShopTalkProxy> proxy);
    Task<> WaitToTime(CancellationToken token);

    float waitTime = 0;
    std::optional<CancellationSource> cancellation;
    bool isPaused = false;
};

/// A script's blocks by label, each the commands of its lines in order.
using CreatorShopTalkTable = std::map<std::string, std::vector<Ref<CreatorShopTalkCommandBase>>, std::less<>>;

/// Reads the talk scripts and their tables of texts.
namespace CreatorShopTalkSystemParser {

/// The lines of a text: cut at line feeds, one carriage return before each dropped, empty lines kept.
std::vector<std::string> ReadAllLine(std::string_view text);
/// The command of one line, or none for a line that is skipped or does not fit.
Ref<CreatorShopTalkCommandBase> CreateCommand(const std::string& line);
/// The blocks of a script. A label that comes twice keeps its first block.
CreatorShopTalkTable Parse(const std::vector<std::string>& lines);

} // namespace CreatorShopTalkSystemParser

/// Reads a talk's script and its table from the built-in resources.
namespace CreatorShopTalkSystemAssetLoader {

/// The blocks of the script of that name; none when there is no such script.
std::optional<CreatorShopTalkTable> Load(const std::string& assetName);
/// The lines of the table of that name; none when there is no such table.
std::optional<std::vector<std::string>> LoadLocalizeTable(const std::string& assetName);

} // namespace CreatorShopTalkSystemAssetLoader

/// Where one talk stands: the block it runs and the next line of it.
class CreatorShopTalkSystem final {
public:
    static constexpr std::string_view StartLabel = "main";
    static constexpr std::string_view VipLabel = "vip";

    explicit CreatorShopTalkSystem(CreatorShopTalkTable talks) : talks(std::move(talks)) {}

    /// Moves to the block's start; a missing label or the block already running changes nothing.
    void SelectTalk(std::string_view label);
    /// The next command, or none at the block's end.
    Ref<CreatorShopTalkCommandBase> Get();
    bool HasLabel(std::string_view label) const { return talks.contains(label); }
    const std::optional<std::string>& LabelName() const { return labelName; }

private:
    CreatorShopTalkTable talks;
    std::optional<std::string> labelName;
    const std::vector<Ref<CreatorShopTalkCommandBase>>* currentTalk = nullptr;
    std::size_t index = 0;
};

/// A script's texts in the player's language, by text id. A missing id is shown as it stands.
class CreatorShopTalkLocalizer final {
public:
    static constexpr std::size_t DataLength = 4;

    /// One line of a table: the id and the text in the chosen column; none for a line that is left out.
    struct LocalizeData {
        std::string Id;
        std::string Text;
        static std::optional<LocalizeData> Read(const std::string& line, std::size_t languageIndex);
    };

    CreatorShopTalkLocalizer(const std::vector<std::string>& lines, std::string_view language);
    std::string GetText(const std::string& id) const;

private:
    std::map<std::string, std::string, std::less<>> localizeTable;
};

/// The answers that wait for the next choice.
class CreatorShopTalkSelectInfo final {
public:
    static constexpr int InvalidIndex = -1;
    struct SelectData {
        std::string Text;
        std::string Label;
    };

    void Add(std::string text, std::string label) { selectList.push_back({std::move(text), std::move(label)}); }
    void Select(int chosen) { index = chosen; }
    void Clear();
    const std::vector<SelectData>& SelectList() const { return selectList; }
    const SelectData* Selected() const;

private:
    std::vector<SelectData> selectList;
    int index = InvalidIndex;
};

/// The waits of the talk that a skip pauses, resumes or stops.
class CreatorShopTalkProgressCancelController final {
public:
    void Register(ICreatorShopTalkCommandCancelHandler& handler);
    void Unregister(ICreatorShopTalkCommandCancelHandler& handler);
    void Cancel();
    void Pause();
    void Restart();
    std::size_t Count() const { return cancelHandlers.size(); }

private:
    std::vector<Weak<ICreatorShopTalkCommandCancelHandler>> cancelHandlers;
};

/// The five things that a talk asks of its screen.
class ICreatorShopTalkView {
public:
    virtual void ShowText(const std::string& name, const std::string& text) = 0;
    virtual void HideText() = 0;
    virtual void ShowSelect(const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& texts) = 0;
    virtual void HideSelect() = 0;
    virtual void SetModeVip(bool vip) = 0;

protected:
    ~ICreatorShopTalkView() = default;
};

/// Ends an open talk.
class ICreatorShopTalkCloser {
public:
    /// Ends the talk with its fades, once; later calls do nothing. `closeLayer`, a screen that the talk opened, closes
    /// with it.
    virtual void CloseTalk(Weak<AbstractSubLayer> closeLayer) = 0;

protected:
    ~ICreatorShopTalkCloser() = default;
};

/// What a talk's commands reach beyond the screen: its end, the frequent buyers' fade, the pack and the souvenir,
/// and the creator's tricks on the stage.
class ICreatorShopTalkHost : public ICreatorShopTalkCloser {
public:
    /// Darkens the screen, calls `whileDark` after a moment, and brightens it again before `afterwards`.
    virtual void PlayVipFade(Callback<> whileDark, Callback<> afterwards) = 0;
    virtual void OpenPackRecommend() = 0;
    virtual void OpenNovelty(Callback<> onClose) = 0;
    /// The trick's effect over the creator's head, or none when it does not load or there is no creator.
    virtual Task<Ref<Node>> LoadTrickEffect(std::string assetName) = 0;
    /// Plays the effect to its end, or until the token is cancelled.
    virtual Task<> PlayTrickEffect(Ref<Node> effect, CancellationToken token) = 0;

protected:
    ~ICreatorShopTalkHost() = default;
};

/// All that a talk's command may touch. One for each open talk.
class CreatorShopTalkProxy final : public Object {
public:
    /// The block searched for the souvenir when a frequent buyer skips the talk.
    static constexpr std::string_view NoveltyReceiveLabel = "vip2";
    /// How many lines may run one after another without the talk waiting once: more is a script that goes round in
    /// circles ("goto" from block to block), which ends the talk rather than the game.
    static constexpr int MaxLinesWithoutWait = 512;

    /// The screen and the host are objects; once they are gone the talk does nothing more.
    CreatorShopTalkProxy(Weak<ICreatorShopTalkView> view, Weak<ICreatorShopTalkHost> host,
                         CreatorShopTalkSystem talkSystem, CreatorShopTalkLocalizer localizer,
                         Ref<CreatorShopVipInfo> vipInfo);

    /// Starts the talk: a first visit at its start, any other at the frequent buyers' block.
    void StartTalk(bool isFirstVisit);
    /// Runs the next command; at the block's end the talk closes.
    void ProgressNext();
    /// Runs the souvenir of the skip, passing over the lines before it; without one the talk closes.
    void ProgressToNovelty();
    /// Goes to the chosen answer's block.
    void OnAnswerChosen();
    /// From now on the talk does nothing more: its waits that end later leave the closed screen alone.
    void MarkClosed() { closed = true; }
    bool IsClosed() const { return closed; }

    /// The screen and the host, or none once the talk's screen has gone.
    Ref<ICreatorShopTalkView> View() const { return view; }
    Ref<ICreatorShopTalkHost> Host() const { return host; }
    CreatorShopTalkSystem& TalkSystem() { return talkSystem; }
    const CreatorShopTalkLocalizer& Localizer() const { return localizer; }
    CreatorShopVipInfo& VipInfo() const { return *vipInfo; }
    /// Ends the talk: the host, as the commands reach it.
    Ref<ICreatorShopTalkCloser> TalkCloser() const { return Ref<ICreatorShopTalkHost>(host); }
    CreatorShopTalkSelectInfo& SelectInfo() { return selectInfo; }
    CreatorShopTalkProgressCancelController& CancelController() { return cancelController; }

private:
    Weak<ICreatorShopTalkView> view;
    Weak<ICreatorShopTalkHost> host;
    CreatorShopTalkSystem talkSystem;
    CreatorShopTalkLocalizer localizer;
    Ref<CreatorShopVipInfo> vipInfo;
    CreatorShopTalkSelectInfo selectInfo;
    CreatorShopTalkProgressCancelController cancelController;
    bool closed = false;
    int running = 0;
};

} // namespace Verant::Pomlet
