#pragma once

// The numbered lottery's rules: how a term's numbers are sold, what its draw gives and which prize a ticket wins.
// Plain functions of the stored messages, so that the odds can be checked without a server.

#include "luckyjumbo/luckyjumbo.pb.h"
#include "sandbox/state/luckyjumbo.pb.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace Sandbox::LuckyJumboRules {

/// The most tickets one purchase may take, as the purchase screen's slider allows.
inline constexpr int MaxTicketsPerPurchase = 1000;
/// Ticket numbers have at most this many digits.
inline constexpr int NumberDigits = 7;

/// One number of a splitmix64 sequence.
inline std::uint64_t SplitMix(std::uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return mixed ^ (mixed >> 31);
}

/// The digits that the draw gives a prize: the same for every player, since they follow from the term's seed alone.
inline std::string WinningDigits(std::uint64_t seed, const stored::LuckyJumboWorld::Prize& prize)
{
    std::uint64_t state = seed ^ (static_cast<std::uint64_t>(prize.prize_number()) * 0xD1B54A32D192ED03ULL);
    std::string digits;
    const int count = std::clamp(prize.digits(), 1, NumberDigits);
    for (int place = 0; place < count; ++place)
        digits += static_cast<char>('0' + SplitMix(state) % 10);
    return digits;
}

/// The prizes that digits decide, from the first prize down.
inline std::vector<const stored::LuckyJumboWorld::Prize*> RankedPrizes(const stored::LuckyJumboWorld::Term& term)
{
    std::vector<const stored::LuckyJumboWorld::Prize*> prizes;
    for (const auto& prize : term.prizes())
        if (prize.prize_number() > 0)
            prizes.push_back(&prize);
    std::ranges::stable_sort(prizes, {}, &stored::LuckyJumboWorld::Prize::prize_number);
    return prizes;
}

/// The prize for taking part, or null.
inline const stored::LuckyJumboWorld::Prize* TakingPartPrize(const stored::LuckyJumboWorld::Term& term)
{
    for (const auto& prize : term.prizes())
        if (prize.prize_number() == 0)
            return &prize;
    return nullptr;
}

/// Whether a ticket number ends in the digits.
inline bool EndsWith(const std::string& number, const std::string& digits)
{
    std::string padded(number.size() < NumberDigits ? NumberDigits - number.size() : 0, '0');
    padded += number;
    return padded.size() >= digits.size() && padded.compare(padded.size() - digits.size(), digits.size(), digits) == 0;
}

/// The best prize a ticket wins, or 0.
inline int PrizeOf(const stored::LuckyJumboWorld::Term& term, const std::string& ticketNumber)
{
    for (const auto* prize : RankedPrizes(term))
        if (EndsWith(ticketNumber, WinningDigits(term.seed(), *prize)))
            return prize->prize_number();
    return 0;
}

/// How many of the term's numbers end in a prize's digits: the most lots that can win it.
inline std::int64_t WinningLots(const stored::LuckyJumboWorld::Term& term, const stored::LuckyJumboWorld::Prize& prize)
{
    const std::string digits = WinningDigits(term.seed(), prize);
    std::int64_t step = 1;
    for (std::size_t place = 0; place < digits.size(); ++place)
        step *= 10;
    const std::int64_t ending = std::stoll(digits);
    if (ending >= term.numbers())
        return 0;
    return (term.numbers() - 1 - ending) / step + 1;
}

/// The first number of the range kept for single tickets.
inline int SingleRangeStart(const stored::LuckyJumboWorld::Term& term)
{
    return std::max(0, term.numbers() - std::clamp(term.single_numbers(), 0, term.numbers()));
}

/// Tickets left for sale.
inline int Remaining(const stored::LuckyJumboWorld::Term& term, const stored::LuckyJumboSales& sales)
{
    return std::max(0, term.numbers() - sales.run_sold() - sales.single_sold());
}

/// Consecutive numbers left from the bottom: the single tickets sold past their own range came from its top.
inline int RunLeft(const stored::LuckyJumboWorld::Term& term, const stored::LuckyJumboSales& sales)
{
    const int start = SingleRangeStart(term);
    const int overflow = std::max(0, sales.single_sold() - (term.numbers() - start));
    return std::max(0, start - sales.run_sold() - overflow);
}

/// A step through the single range that meets every number once, and jumps far enough to look scattered.
inline std::int64_t ScatterStep(std::int64_t size)
{
    std::int64_t step = std::max<std::int64_t>(1, size * 3 / 8 + 1);
    while (size > 1 && std::gcd(step, size) != 1)
        ++step;
    return step;
}

/// The number of the `index`th single ticket sold; once the single range is sold out, the consecutive numbers that
/// are left are sold singly too, from the top of their range down.
inline int SingleNumber(const stored::LuckyJumboWorld::Term& term, int index)
{
    const int start = SingleRangeStart(term);
    const std::int64_t size = term.numbers() - start;
    if (size > 0 && index < size)
        return start + static_cast<int>((index * ScatterStep(size)) % size);
    return start - 1 - static_cast<int>(index - size);
}

/// How a purchase of `count` tickets would go, before anything is taken.
inline ::luckyjumbo::BuyReplyType CheckPurchase(const stored::LuckyJumboWorld::Term& term,
                                                const stored::LuckyJumboSales& sales, int count, bool single)
{
    const int remaining = Remaining(term, sales);
    if (remaining < 1)
        return ::luckyjumbo::NO_STOCK;
    if (single)
        return remaining < count ? ::luckyjumbo::NO_BARA_TICKET : ::luckyjumbo::NONE;
    return RunLeft(term, sales) < count ? ::luckyjumbo::NO_CONSECUTIVE_TICKET : ::luckyjumbo::NONE;
}

/// Takes `count` numbers, which `CheckPurchase` has allowed, and gives them as ticket numbers.
inline std::vector<std::string> TakeNumbers(const stored::LuckyJumboWorld::Term& term, stored::LuckyJumboSales& sales,
                                            int count, bool single)
{
    std::vector<std::string> numbers;
    for (int taken = 0; taken < count; ++taken) {
        if (single) {
            numbers.push_back(std::to_string(SingleNumber(term, sales.single_sold())));
            sales.set_single_sold(sales.single_sold() + 1);
        } else {
            numbers.push_back(std::to_string(sales.run_sold()));
            sales.set_run_sold(sales.run_sold() + 1);
        }
    }
    return numbers;
}

} // namespace Sandbox::LuckyJumboRules
