/*
 * Turns entries of the seasonal master into commands that change a picture, colour, size,
 * visibility, music or sound, and keeps the switch that turns seasonal looks off. CreateCommand
 * picks a class by the type name and lets it check its own parameter, so Execute can rely on
 * values that were read in full. The sound provider and the switch live in one shared
 * SeasonalState. Execute does not look at the switch, so its caller has to check it first.
 */
#include "app/ui/seasonal/SeasonalCommand.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "engine/assets/Resources.h"
#include "engine/core/Global.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "master/seasonal_master.pb.h"

#include <glm/geometric.hpp>

namespace Verant::Pomlet {

namespace {

struct SeasonalState {
    // Stays null until SetupSoundProvider has run; until then the music and sound commands do
    // nothing.
    ISoundHandler* sound = nullptr;
    bool enable = true;
};

SeasonalState& State()
{
    return Global<SeasonalState>();
}

/// A picture of the client's own: a resource path or a scheme that draws one, never a file or an address.
bool IsBuiltInKey(std::string_view path)
{
    // These schemes are accepted first because the colon test below would refuse them. An empty
    // path passes this function, so the caller checks for it.
    if (path.starts_with("emoji:") || path.starts_with("icon:"))
        return true;
    return !path.starts_with('/') && path.find("..") == std::string_view::npos &&
           path.find(':') == std::string_view::npos && path.find('\\') == std::string_view::npos;
}

// Blanks around the number are allowed, but a lone sign, "1.5" or "12px" gives nothing. "+12"
// loses its plus before ParseInt, while "-5" keeps its sign.
std::optional<int> WholeNumber(std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty())
        return std::nullopt;
    std::string_view digits = trimmed;
    if (digits.front() == '+' || digits.front() == '-')
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return ParseInt(trimmed.front() == '+' ? trimmed.substr(1) : trimmed);
}

} // namespace

void SeasonalCommandBase::SetupSoundProvider(ISoundHandler* sound)
{
    State().sound = sound;
}

ISoundHandler* SeasonalCommandBase::Sound()
{
    return State().sound;
}

bool SeasonalImageCommand::Parse(std::string_view parameter)
{
    path = std::string(parameter);
    return !path.empty() && IsBuiltInKey(path);
}

void SeasonalImageCommand::Execute(SeasonalTarget& target) const
{
    auto* image = dynamic_cast<Image*>(target.TargetGraphic());
    if (!image)
        return;
    // A path that loads nothing leaves the old picture in place.
    if (const Ref<Sprite> sprite = Resources::TryLoad<Sprite>(path))
        image->SetSprite(sprite);
}

bool SeasonalColorCommand::Parse(std::string_view parameter)
{
    // "#" with its digits, or a colour's name.
    const std::optional<Engine::Color> parsed = Engine::Color::Parse(parameter);
    if (parsed)
        Color = *parsed;
    return parsed.has_value();
}

void SeasonalColorCommand::Execute(SeasonalTarget& target) const
{
    if (Graphic* graphic = target.TargetGraphic())
        graphic->SetColor(Color);
}

bool SeasonalSizeCommand::Parse(std::string_view parameter)
{
    // Walks the pieces between bars: "x=120|y=80" gives "x=120", then start moves to 6 and "y=80"
    // ends the loop. One axis may be missing, and the last of a repeated axis wins. A trailing bar
    // leaves an empty piece and a blank before "y=" matches no axis, so both refuse the whole
    // parameter.
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = parameter.find('|', start);
        const std::string_view piece = parameter.substr(start, bar == std::string_view::npos ? bar : bar - start);
        std::optional<int>* axis = piece.starts_with("x=") ? &Width : piece.starts_with("y=") ? &Height : nullptr;
        if (!axis)
            return false;
        const std::optional<int> value = WholeNumber(piece.substr(2));
        if (!value)
            return false;
        *axis = value;
        if (bar == std::string_view::npos)
            return true;
        start = bar + 1;
    }
}

void SeasonalSizeCommand::Execute(SeasonalTarget& target) const
{
    // A layout target gets only new minimums, and an axis that was not given keeps its old one.
    if (RectTransform* layout = target.LayoutElement()) {
        if (Width)
            layout->SetMinWidth(static_cast<float>(*Width));
        if (Height)
            layout->SetMinHeight(static_cast<float>(*Height));
        return;
    }
    RectTransform* rect = target.Rect();
    if (!rect)
        return;
    const Vec2 size = rect->Size();
    const Vec2 delta = rect->SizeDelta();
    const Vec2 wanted{Width ? static_cast<float>(*Width) : size.x, Height ? static_cast<float>(*Height) : size.y};
    // size - delta is the part that comes from the anchors, so it is taken off the wanted size:
    // size 100 with delta 20 has 80 from the anchors, and a wanted 150 needs a delta of 70.
    const Vec2 newDelta = wanted - (size - delta);
    const Vec2 change = delta - newDelta;
    // The squared length is compared, so a change shorter than about 0.00001 counts as none and
    // leaves the rectangle alone.
    if (glm::dot(change, change) < 9.999999439624929e-11f)
        return;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + change * (rect->Pivot() - Vec2(0.5f)));
    rect->SetSizeDelta(newDelta);
}

bool SeasonalVisibleCommand::Parse(std::string_view parameter)
{
    if (parameter == "TRUE" || parameter == "True" || parameter == "true") {
        IsShow = true;
        return true;
    }
    if (parameter == "FALSE" || parameter == "False" || parameter == "false") {
        IsShow = false;
        return true;
    }
    return false;
}

void SeasonalVisibleCommand::Execute(SeasonalTarget& target) const
{
    target.GetNode().SetActive(IsShow);
}

bool SeasonalBgmCommand::Parse(std::string_view parameter)
{
    BgmName = std::string(parameter);
    return !BgmName.empty();
}

void SeasonalBgmCommand::Execute(SeasonalTarget&) const
{
    if (ISoundHandler* sound = Sound())
        sound->PlayBgm(BgmName);
}

bool SeasonalSECommand::Parse(std::string_view parameter)
{
    SEName = std::string(parameter);
    return !SEName.empty();
}

void SeasonalSECommand::Execute(SeasonalTarget&) const
{
    if (ISoundHandler* sound = Sound())
        sound->PlaySystemSe(SEName);
}

std::shared_ptr<SeasonalCommandBase> SeasonalCommandParser::CreateCommand(const ::master::SeasonalReplaceInfo& info)
{
    namespace Names = SeasonalModifyType;
    const std::string_view type = info.type_str();
    std::shared_ptr<SeasonalCommandBase> command;
    if (type == Names::Image || type == Names::ImageUrl)
        command = std::make_shared<SeasonalImageCommand>();
    else if (type == Names::Color || type == Names::ColorCode)
        command = std::make_shared<SeasonalColorCommand>();
    else if (type == Names::Visible || type == Names::Display)
        command = std::make_shared<SeasonalVisibleCommand>();
    else if (type == Names::Size)
        command = std::make_shared<SeasonalSizeCommand>();
    else if (type == Names::Bgm)
        command = std::make_shared<SeasonalBgmCommand>();
    else if (type == Names::SE)
        command = std::make_shared<SeasonalSECommand>();
    else
        return nullptr;
    command->Tag = info.tag();
    command->Type = info.type_str();
    // A refused parameter or an empty tag drops the command, so one that leaves here has HasError
    // false. Values that a refused Parse had already stored are dropped with it.
    command->HasError = !command->Parse(Trim(info.param())) || info.tag().empty();
    return command->HasError ? nullptr : command;
}

SeasonalCommands SeasonalCommandParser::Parse(const ::master::SeasonalReplaceList* list)
{
    SeasonalCommands commands;
    if (!list)
        return commands;
    for (const ::master::SeasonalReplaceInfo& info : list->replace_list()) {
        // A refused entry is skipped and does not stop those after it.
        if (auto command = CreateCommand(info))
            commands.push_back(std::move(command));
    }
    return commands;
}

bool SeasonalUtils::IsEnable()
{
    return State().enable;
}

void SeasonalUtils::SetEnable(bool enable)
{
    State().enable = enable;
}

bool SeasonalUtils::IsEndSkinDisabled(std::string_view endTime)
{
    const std::optional<DateTime> end = DateTime::Parse(endTime, "yyyy/MM/dd HH:mm:ss");
    // A time that cannot be read counts as passed, so that a damaged setting never hides the season for good. The end
    // is the skin table's, which tells the device's wall-clock time: read as UTC, it would end the player's choice
    // hours early or late, depending on the device's zone.
    return !end || end->ToUtc() < TimeUtility::CurrentUtc();
}

void SeasonalUtils::LoadSetting(UserPrefs& prefs)
{
    // Set first, so that the early returns below leave seasonal looks on and nothing remains from
    // a former call. Only a stored flag with an end time still ahead reaches the last line.
    SetEnable(true);
    if (prefs.GetString(LocalSaveKey::SkinDisabled).empty())
        return;
    const std::string endTime = prefs.GetString(LocalSaveKey::SkinDisabledTime);
    if (endTime.empty())
        return;
    if (IsEndSkinDisabled(endTime)) {
        // An unreadable end time also lands here, so both keys go and the next load finds no
        // switch-off.
        prefs.DeleteKey({LocalSaveKey::SkinDisabled, LocalSaveKey::SkinDisabledTime});
        return;
    }
    SetEnable(false);
}

std::vector<std::string> SeasonalUtils::GetResources(const SeasonalCommands& commands)
{
    // Repeats are kept: one picture used by two commands is listed twice.
    std::vector<std::string> resources;
    for (const auto& command : commands) {
        if (std::string resource = command->Resource(); !resource.empty())
            resources.push_back(std::move(resource));
    }
    return resources;
}

} // namespace Verant::Pomlet
