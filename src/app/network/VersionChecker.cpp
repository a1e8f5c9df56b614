/*
 * Sorts a client version into review, valid or refused. `Check` parses the version and each bound
 * into three numbers and compares them as one weighted sum; refusals leave as a
 * `VersionException`.
 */
#include "app/network/VersionChecker.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"

#include <cstdint>
#include <vector>

namespace Verant::Pomlet {

VersionException::VersionException(VersionStatus refusal)
    : Error("The client's version was refused: {0}.", EnumName(refusal)), status(refusal)
{}

VersionChecker::VersionChecker(std::string minimum, std::string current, std::string review)
    : minimumVersion(std::move(minimum)), currentVersion(std::move(current)), reviewVersion(std::move(review))
{}

VersionStatus VersionChecker::Check(std::string_view version) const
{
    const Parts parts = ParseVersion(version);
    // The review version is tested first, so it passes even when it lies outside the limits. A
    // malformed review version throws before either limit is read.
    if (VersionComparison(parts, ParseVersion(reviewVersion)) == 0)
        return VersionStatus::Review;
    if (VersionComparison(parts, ParseVersion(minimumVersion)) < 0)
        throw VersionException(VersionStatus::LowerLimit);
    if (VersionComparison(parts, ParseVersion(currentVersion)) > 0)
        throw VersionException(VersionStatus::UpperLimit);
    return VersionStatus::Valid;
}

VersionChecker::Parts VersionChecker::ParseVersion(std::string_view version)
{
    std::vector<int> numbers;
    for (const std::string& part : Split(version, ".")) {
        const auto number = ParseInt(part);
        if (!number)
            throw Error("The version \"{0}\" is not made of numbers.", version);
        numbers.push_back(*number);
    }
    // "1.2" ends here as `Unknown`, while a part that is not a number has already thrown a plain
    // `Error`.
    if (numbers.size() != Parts().size())
        throw VersionException(VersionStatus::Unknown);
    return {numbers[0], numbers[1], numbers[2]};
}

int VersionChecker::VersionComparison(const Parts& right, const Parts& left)
{
    // Unsigned, because the sum wraps at 32 bits.
    constexpr std::uint32_t PartWeight = 1000;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < right.size(); ++i)
        sum = sum * PartWeight + static_cast<std::uint32_t>(right[i]) - static_cast<std::uint32_t>(left[i]);
    const auto difference = static_cast<std::int32_t>(sum);
    return (difference > 0) - (difference < 0);
}

} // namespace Verant::Pomlet
