#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Trellis {

/// A secret that is wiped from memory when it is released.
class SecureString {
public:
    SecureString() = default;
    explicit SecureString(std::string_view text) : letters(text.begin(), text.end()) {}
    SecureString(const SecureString&) = default;
    SecureString& operator=(SecureString other) noexcept
    {
        letters.swap(other.letters);
        return *this;
    }
    ~SecureString()
    {
        if (!letters.empty())
            explicit_bzero(letters.data(), letters.size());
    }

    /// Appends the text.
    SecureString& Set(std::string_view text)
    {
        SecureString longer;
        longer.letters.reserve(letters.size() + text.size());
        longer.letters.assign(letters.begin(), letters.end());
        longer.letters.insert(longer.letters.end(), text.begin(), text.end());
        letters.swap(longer.letters);
        return *this;
    }

    std::string ToPlainText() const { return {letters.begin(), letters.end()}; }

private:
    std::vector<char> letters;
};

} // namespace Trellis
