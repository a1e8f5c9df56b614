#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
/// A 128-bit content hash, which names one version of a bundle. All zero means "no version".
class Hash128 {
public:
    static constexpr std::size_t Size = 16;

    static Hash128 Of(std::string_view content);

    /// Nothing unless there are 16 bytes; the first 16 of a SHA-256 digest are the hash of its content.
    static std::optional<Hash128> FromBytes(std::string_view raw);
    /// Nothing unless the text is 32 hexadecimal digits.
    static std::optional<Hash128> Parse(std::string_view text);

    bool IsValid() const { return *this != Hash128(); }

    /// 32 lower-case hexadecimal digits.
    std::string ToString() const;
    std::string_view Bytes() const { return {bytes.data(), bytes.size()}; }

    bool operator==(const Hash128&) const = default;

private:
    std::array<char, Size> bytes = {};
};
} // namespace Engine
