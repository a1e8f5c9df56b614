#pragma once

#include "app/Prelude.h"

#include <array>
#include <string>
#include <string_view>

namespace Verant::Pomlet {

enum class VersionStatus {
    /// A version does not have exactly three parts.
    Unknown,
    Valid,
    /// The version is the one under store review.
    Review,
    /// The version is below the lowest that may play.
    LowerLimit,
    /// The version is above the newest release.
    UpperLimit,
};

/// The server does not accept this version of the client.
class VersionException : public Error {
public:
    explicit VersionException(VersionStatus refusal);

    VersionStatus Status() const { return status; }

private:
    VersionStatus status;
};

/// The gate that the client's version passes at each wake-up. Versions are three integers with points between.
class VersionChecker {
public:
    using Parts = std::array<int, 3>;

    VersionChecker(std::string minimum, std::string current, std::string review);

    /// Gives `Valid` or `Review`, or throws a `VersionException`. Each bound is read only when its test is reached.
    VersionStatus Check(std::string_view version) const;

    /// Throws a plain `Error` when a part is no integer, and a `VersionException` when there are not three.
    static Parts ParseVersion(std::string_view version);

    /// -1, 0 or 1 as `right` is below, equal to or above `left`. A part weighs a thousand of the next.
    static int VersionComparison(const Parts& right, const Parts& left);

private:
    std::string minimumVersion;
    std::string currentVersion;
    std::string reviewVersion;
};

} // namespace Verant::Pomlet
