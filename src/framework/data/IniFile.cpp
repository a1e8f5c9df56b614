#include "framework/data/IniFile.h"

#include "engine/core/Files.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"

namespace Trellis {

namespace {

/// A comment starts at a semicolon that follows white space.
std::string_view WithoutComment(std::string_view value)
{
    return value.substr(0, std::min(value.find(" ;"), value.find("\t;")));
}

/// The lines of a text file, without the byte-order mark that some editors put at its start.
std::vector<std::string> LinesOf(const std::filesystem::path& path)
{
    std::string text = Files::Read(path);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return Split(text, "\n");
}

} // namespace

IniFile::IniFile(const std::filesystem::path& path) : IniFile(LinesOf(path)) {}

IniFile::IniFile(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        ParseLine(line);
}

void IniFile::ParseLine(std::string_view line)
{
    if (line.starts_with(';'))
        return;
    if (const auto equals = line.find('='); equals != line.npos && equals > 0) {
        sections[currentSection][std::string(Trim(line.substr(0, equals)))] =
            Trim(WithoutComment(line.substr(equals + 1)));
        return;
    }
    line = Trim(line);
    if (const auto close = line.find(']'); line.starts_with('[') && close != line.npos && close > 1) {
        currentSection = Trim(line.substr(1, close - 1));
        sections[currentSection];
    }
}

const IniFile::Contents& IniFile::GetContents(const std::string& section) const
{
    static const Contents none;
    const Contents* contents = sections.Find(section);
    return contents ? *contents : none;
}

std::string IniFile::GetValue(const std::string& section, const std::string& name) const
{
    const std::string* value = GetContents(section).Find(name);
    return value ? *value : std::string();
}

bool IniFile::GetBoolean(const std::string& section, const std::string& name) const
{
    return ParseBool(GetValue(section, name)).value_or(false);
}

int IniFile::GetInt(const std::string& section, const std::string& name) const
{
    return ParseInt(GetValue(section, name)).value_or(0);
}

float IniFile::GetFloat(const std::string& section, const std::string& name) const
{
    return ParseFloat(GetValue(section, name)).value_or(0);
}

double IniFile::GetDouble(const std::string& section, const std::string& name) const
{
    return ParseDouble(GetValue(section, name)).value_or(0);
}

} // namespace Trellis
