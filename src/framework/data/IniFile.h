#pragma once

#include "engine/core/OrderedMap.h"
#include "framework/Prelude.h"

#include <filesystem>
#include <string>

namespace Trellis {

/// Sections of name=value lines. Malformed lines are ignored; what is missing or unreadable gives "", 0 or false.
class IniFile {
public:
    using Contents = OrderedMap<std::string, std::string>;

    /// Throws when the file cannot be read.
    explicit IniFile(const std::filesystem::path& path);
    explicit IniFile(const std::vector<std::string>& lines);

    /// In the order first seen, starting with the nameless section of the lines before any header.
    std::vector<std::string> GetSections() const { return sections.Keys(); }
    std::vector<std::string> GetKeys(const std::string& section) const { return GetContents(section).Keys(); }
    const Contents& GetContents(const std::string& section) const;

    std::string GetValue(const std::string& section, const std::string& name) const;
    bool GetBoolean(const std::string& section, const std::string& name) const;
    int GetInt(const std::string& section, const std::string& name) const;
    float GetFloat(const std::string& section, const std::string& name) const;
    double GetDouble(const std::string& section, const std::string& name) const;

private:
    void ParseLine(std::string_view line);

    OrderedMap<std::string, Contents> sections{{"", {}}};
    std::string currentSection;
};

} // namespace Trellis
