#pragma once

namespace Verant::Pomlet::AvatarDef {

/// The parts of the avatar that have a colour. `MAINPOMLET` has no palette: it is the main creature's colours.
enum class ColorType { BODY, EYE, EYEBROW, MOUTH, CHEEK, MAINPOMLET, MAX };

} // namespace Verant::Pomlet::AvatarDef
