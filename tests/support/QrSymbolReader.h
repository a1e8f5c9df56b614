#pragma once

#include <optional>
#include <string>

namespace Engine {

class Bitmap;

/// A reader of QR codes of versions 1 to 6 of its own, beside the library's, so that a test can check what the game
/// writes against a second opinion. It shares with the engine's writer only the standard's fixed tables, which the
/// library's reading checks. It reads upright, unskewed symbols, such as drawn ones, anywhere in a picture, corrects
/// the errors that a picture over the middle makes, and knows numeric, alphanumeric, byte and ECI segments.
namespace QrSymbolReader {

std::optional<std::string> Read(const Bitmap& picture);

}

} // namespace Engine
