#pragma once

#include "engine/render/Bitmap.h"

#include <string_view>

namespace Verant::Pomlet {

/// What the photo screens share: the commands that pose the characters, their targets and why a command is refused.
namespace PhotoDef {

/// Where a shared photo is written first, in the temporary cache folder.
inline constexpr std::string_view ShareSavePhotoFileName = "ScreenShot.png";
/// What a saved or shared photo keeps of each pixel: its colour, without alpha.
inline constexpr Engine::PngChannels SaveTextureFormat = Engine::PngChannels::Rgb;

enum class ActionCommandType { None = -1, Big = 0, Small = 1, Combi = 2 };

enum class ActionTargetCategory { My = 0, Other = 1 };

enum class ActionTargetType {
    None = 0,
    /// The heading button of a list, with the command's name; it closes the list.
    Owner = 1,
    All = 2,
    Hom1 = 3,
    Hom2 = 4,
    Pomlet1 = 5,
    Pomlet2 = 6,
    Pomlet3 = 7,
    Pomlet4 = 8,
};

/// Why a command cannot act now. Grades combine by the smallest value, starting from `Max`.
enum class ActionNGType {
    Success = 0,
    /// It would change nothing: the size is at its end, or there is no other pose.
    CommandFailure = 1,
    /// A finger holds the target.
    TargetPick = 2,
    TargetHide = 3,
    Max = 4,
    /// The creature plays with an action item.
    PlayActionItem = 5,
};

} // namespace PhotoDef

} // namespace Verant::Pomlet
