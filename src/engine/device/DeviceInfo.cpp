/*
 * Gathers facts about a Linux desktop from uname, sysconf, the environment and a file under /sys.
 * The id is settled once, when the object is made, and the other answers are worked out anew at
 * each call.
 */
#include "engine/device/DeviceInfo.h"

#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr std::size_t IdBytes = 16;

std::string LoadOrMakeId()
{
    const Files::Path file = Files::FolderPath(Files::Folder::Data) / "device-id";
    // A stored id counts only if it has 32 characters, two for each of the 16 bytes, and reads as
    // hexadecimal. Otherwise, as with a file cut short, a new id takes its place.
    if (auto stored = Files::TryRead(file); stored && stored->size() == 2 * IdBytes && Crypto::FromHex(*stored))
        return std::move(*stored);

    std::string id = Crypto::ToHex(Crypto::RandomBytes(IdBytes));
    try {
        Files::Write(file, id, Files::WriteMode::Secret);
    } catch (const Error& error) {
        Log::Warning("The device id lasts only for this run. {0}", error.what());
    }
    return id;
}

utsname SystemNames()
{
    // Zeroed first, so the names are empty strings if uname fails.
    utsname names = {};
    uname(&names);
    return names;
}

/// Such as "zh_TW.UTF-8", from the variables in their POSIX order.
std::string_view MessageLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is passed over like a missing one.
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return "C";
}

class DesktopDeviceInfo final : public DeviceInfo {
public:
    std::string UniqueId() const override { return id; }
    std::string Name() const override { return SystemNames().nodename; }

    std::string Model() const override
    {
        std::string model;
        // If the file cannot be read, model stays empty and the name falls back to one such as
        // "Linux PC (x86_64)".
        std::getline(std::ifstream("/sys/devices/virtual/dmi/id/product_name"), model);
        return Trim(model).empty() ? Format("Linux PC ({0})", SystemNames().machine) : std::string(Trim(model));
    }

    std::string OperatingSystem() const override
    {
        const utsname names = SystemNames();
        return Format("{0} {1} {2}", names.sysname, names.release, names.machine);
    }

    std::string Language() const override
    {
        const std::string_view locale = MessageLocale();
        // "pt_BR.UTF-8" gives "pt"; a locale without any of these marks is taken whole.
        const std::string language = ToLower(locale.substr(0, locale.find_first_of("_.@")));
        if (language == "zh")
            return Contains(locale, "_TW") || Contains(locale, "_HK") || Contains(locale, "_MO") ? "zh-TW" : "zh-CN";
        return language == "c" || language == "posix" ? "en" : language;
    }

    long long SystemMemoryMegabytes() const override
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        // sysconf gives -1 for what it cannot tell, hence the checks. For example, 4194304 pages
        // of 4096 bytes make 16384 megabytes.
        return pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / (1024 * 1024) : 0;
    }

private:
    std::string id = LoadOrMakeId();
};

} // namespace

DeviceInfo& DeviceInfo::Desktop()
{
    return Global<DesktopDeviceInfo>();
}

} // namespace Engine
