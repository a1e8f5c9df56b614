#pragma once

#include <optional>
#include <string>

namespace Engine {

class Bitmap;

/// A reader of QR codes of versions 1 to 6 that shares nothing with the game's, so that a test can check what the game
/// writes against a second opinion. It reads upright, unskewed symbols, such as drawn ones, anywhere in a picture,
/// corrects the errors that a picture over the middle makes, and knows numeric, alphanumeric, byte and ECI segments.
namespace QrSymbolReader {

std::optional<std::string> Read(const Bitmap& picture);

}

} // namespace Engine
