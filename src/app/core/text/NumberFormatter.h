#pragma once

#include <string>

namespace Verant::Pomlet::NumberFormatter {

/// One amount to show: `Generate(Order(1234).Comma().Plus(999))` gives "1,234+".
struct Order {
    explicit Order(int value) : value(value) {}

    /// Whether "+" follows: the amount is above a limit that is set.
    bool GetUsePlus() const { return MaxValue > 0 && UsePlus && value > MaxValue; }

    int value;
    bool UseComma = false;
    bool UseCross = false;
    bool UsePlus = false;
    int MaxValue = 0;
};

/// The amount in digits, grouped by thousands with `UseComma`, after "×" with `UseCross`, and before "+" once it is
/// above `MaxValue`. The amount itself is never cut down.
std::string Generate(const Order& order);

} // namespace Verant::Pomlet::NumberFormatter
