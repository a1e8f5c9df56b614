/*
 * Turns the colour texts of a shop's detail reply into engine colours, once, in the constructor;
 * afterwards the object is only read. The price and thanks card colours are static and need no
 * reply.
 */
#include "app/creatorshop/CreatorShopColorSettings.h"

#include "streetstore/streetstore.pb.h"

namespace Verant::Pomlet {

namespace {

using Engine::Color;

/// The creators' terms whose thanks cards write in a colour of their own.
const std::map<std::string, Color, std::less<>>& ThanksCardTextColors()
{
    // Built on the first call and kept until the program ends, so pointers into it from
    // FindThanksCardTextColor stay valid.
    static const std::map<std::string, Color, std::less<>> colors = {
        {"CT1", Color::FromBytes(147, 81, 50)},
        {"CT2", Color::FromBytes(179, 163, 210)},
        {"CT3", Color::FromBytes(206, 120, 115)},
        {"CT4", Color::FromBytes(133, 133, 133)},
    };
    return colors;
}

} // namespace

CreatorShopColorSettings::CreatorShopColorSettings(const ::streetstore::GetDetailReply& reply)
{
    // The braces fill members by position and all are Color, so a swapped pair would still
    // compile; keep the struct's order.
    theme = {GetColor(reply.theme_color().top_color()), GetColor(reply.theme_color().bottom_color())};
    const auto& balloonSetting = reply.balloon_color_setting();
    balloon = {GetColor(balloonSetting.name_color()), GetColor(balloonSetting.text_color()),
               GetColor(balloonSetting.background_color())};
    itemDetail = {GetColor(reply.item_detail_color().background_pattern_color())};
    tab = {GetColor(reply.active_tab_color().text_color()), GetColor(reply.active_tab_color().background_color()),
           GetColor(reply.inactive_tab_color().text_color()), GetColor(reply.inactive_tab_color().background_color())};
    footer = {GetColor(reply.footer_color_setting().background_color())};
}

Color CreatorShopColorSettings::GetPriceTextColor(bool discount)
{
    return discount ? DiscountPriceTextColor : PriceTextColor;
}

Color CreatorShopColorSettings::GetColor(std::string_view text)
{
    return Color::Parse(text).value_or(Color::White());
}

const Color* CreatorShopColorSettings::FindThanksCardTextColor(const std::string& termId)
{
    const auto& colors = ThanksCardTextColors();
    const auto found = colors.find(termId);
    // The match is exact: "CT2" gives a pointer to 179, 163, 210, while "ct2" or "CT5" gives null,
    // which the caller must check.
    return found == colors.end() ? nullptr : &found->second;
}

} // namespace Verant::Pomlet
