#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace master {
class SeasonalReplaceInfo;
class SeasonalReplaceList;
} // namespace master

namespace Verant::Pomlet {

class ISoundHandler;
class SeasonalTarget;
class UserPrefs;

/// The names of the changes that the seasonal master asks for, matched exactly.
namespace SeasonalModifyType {
inline constexpr std::string_view Image = "Image";
inline constexpr std::string_view ImageUrl = "ImageURL";
inline constexpr std::string_view Color = "Color";
inline constexpr std::string_view ColorCode = "ColorCode";
inline constexpr std::string_view Visible = "Visible";
inline constexpr std::string_view Display = "Display";
inline constexpr std::string_view Size = "Size";
inline constexpr std::string_view Bgm = "BGM";
inline constexpr std::string_view SE = "SE";
} // namespace SeasonalModifyType

/// One change of the season to the interface elements of a tag.
class SeasonalCommandBase {
public:
    virtual ~SeasonalCommandBase() = default;

    /// Plays the music and sounds of the commands; the composition root sets it up once.
    static void SetupSoundProvider(ISoundHandler* sound);

    /// What the command loads; empty when it loads nothing.
    virtual std::string Resource() const { return {}; }
    /// Reads the trimmed parameter; false when it is malformed.
    virtual bool Parse(std::string_view parameter) = 0;
    virtual void Execute(SeasonalTarget& target) const = 0;

    std::string Tag;
    std::string Type;
    bool HasError = false;

protected:
    static ISoundHandler* Sound();
};

using SeasonalCommands = std::vector<std::shared_ptr<const SeasonalCommandBase>>;

class SeasonalImageCommand final : public SeasonalCommandBase {
public:
    std::string Resource() const override { return path; }
    bool Parse(std::string_view parameter) override;
    void Execute(SeasonalTarget& target) const override;

private:
    std::string path;
};

class SeasonalColorCommand final : public SeasonalCommandBase {
public:
    bool Parse(std::string_view parameter) override;
    void Execute(SeasonalTarget& target) const override;
    Engine::Color Color = Engine::Color::White();
};

class SeasonalSizeCommand final : public SeasonalCommandBase {
public:
    bool Parse(std::string_view parameter) override;
    void Execute(SeasonalTarget& target) const override;
    std::optional<int> Width;
    std::optional<int> Height;
};

class SeasonalVisibleCommand final : public SeasonalCommandBase {
public:
    bool Parse(std::string_view parameter) override;
    void Execute(SeasonalTarget& target) const override;
    bool IsShow = true;
};

class SeasonalBgmCommand final : public SeasonalCommandBase {
public:
    bool Parse(std::string_view parameter) override;
    void Execute(SeasonalTarget& target) const override;
    std::string BgmName;
};

class SeasonalSECommand final : public SeasonalCommandBase {
public:
    bool Parse(std::string_view parameter) override;
    void Execute(SeasonalTarget& target) const override;
    std::string SEName;
};

namespace SeasonalCommandParser {
/// One command per valid entry, in order; none for no list.
SeasonalCommands Parse(const ::master::SeasonalReplaceList* list);
/// None for an unknown name, an empty tag or a malformed parameter.
std::shared_ptr<SeasonalCommandBase> CreateCommand(const ::master::SeasonalReplaceInfo& info);
} // namespace SeasonalCommandParser

namespace SeasonalUtils {
/// Whether seasonal looks are in force on this device.
bool IsEnable();
void SetEnable(bool enable);
/// After each sign-in: off while the player's switch-off has not ended.
void LoadSetting(UserPrefs& prefs);
/// Whether a time written "yyyy/MM/dd HH:mm:ss", in UTC, has passed on the server's clock.
bool IsEndSkinDisabled(std::string_view endTime);
/// The pictures that the commands will load, in order.
std::vector<std::string> GetResources(const SeasonalCommands& commands);
} // namespace SeasonalUtils

} // namespace Verant::Pomlet
