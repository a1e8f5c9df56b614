/*
 * Builds the text of an amount from its digits outwards: commas, minus sign, cross, then plus.
 */
#include "app/core/text/NumberFormatter.h"

#include <cstdlib>

namespace Verant::Pomlet::NumberFormatter {

namespace {

std::string GroupThousands(int value)
{
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in
    // int.
    std::string digits = std::to_string(std::llabs(value));
    // Goes from right to left so that earlier positions stay valid: 1234567 takes commas at 4,
    // then 1.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

} // namespace

std::string Generate(const Order& order)
{
    std::string text = order.UseComma ? GroupThousands(order.value) : std::to_string(order.value);
    if (order.UseCross)
        text = "×" + text;
    if (order.GetUsePlus())
        text += "+";
    return text;
}

} // namespace Verant::Pomlet::NumberFormatter
