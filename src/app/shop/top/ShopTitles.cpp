/*
 * Decodes UTF-8 to code points, counts those, and encodes the kept part back, with a limit set by
 * the language for titles and a fixed one for item names.
 */
#include "app/shop/top/ShopTitles.h"

#include "app/core/Q7Define.h"
#include "app/localization/LocalizeManager.h"
#include "engine/core/Unicode.h"

namespace Verant::Pomlet {

std::string ShortenText(std::string_view text, int limit, int kept)
{
    const std::u32string points = Engine::ToUtf32(text);
    if (static_cast<int>(points.size()) <= limit)
        return std::string(text);
    return Engine::ToUtf8(std::u32string_view(points).substr(0, kept)) + "...";
}

std::string ShopEntryTitle(std::string_view title)
{
    const bool english = LocalizeManager::Instance().CurrentLang() == Q7Define::LanguageEnglish;
    // A 21-character English title becomes 19 characters and three dots; one of exactly 20 stays
    // whole.
    return english ? ShortenText(title, 20, 19) : ShortenText(title, 12, 11);
}

std::string ShopPickupName(std::string_view name)
{
    return ShortenText(name, 6, 6);
}

} // namespace Verant::Pomlet
