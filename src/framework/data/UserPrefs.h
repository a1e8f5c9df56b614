#pragma once

#include "engine/core/EnumNames.h"
#include "framework/data/DataSerializer.h"
#include "framework/data/Encryptor.h"

#include <nlohmann/json_fwd.hpp>

namespace Trellis {

/// The part of `UserPrefs` that does not depend on its keys: encrypted texts by name, for one user at a time.
class UserPrefsStore : public Object {
public:
    static constexpr std::string_view DefaultUserKey = "default";
    static constexpr std::string_view LastTimeUserKey = "LastTimeUserKey";

    const std::string& UserKey() const { return userKey; }
    /// Switches to another user's values, and remembers that for the next run.
    void ChangeUser(std::string newUserKey);
    /// Removes every value of that user.
    void DeleteUser(std::string_view user);
    /// A failure is logged, and the stored values stay as they were.
    void Save();
    void Dispose() { ChangeUser(userKey); }

protected:
    /// Starts deriving the key of the preferences of that name under a password, for the first to be made.
    static void Prepare(std::string_view typeName, std::string_view password);

    /// Without a user key it continues with the one of the last run.
    UserPrefsStore(const EnumTable& keys, std::string_view typeName, std::string_view password,
                   std::optional<std::string> user);

    bool Has(int key) const;
    void Erase(int key);
    void Store(int key, std::string_view text);
    /// Hands the key's text to `read` if there is one. What fails on the way is logged.
    void Load(int key, FunctionRef<void(std::string_view)> read) const;
    void StoreJson(int key, FunctionRef<void(nlohmann::json&)> write);
    void LoadJson(int key, FunctionRef<void(const nlohmann::json&)> read) const;

private:
    std::string GetKey(int key, std::string_view user) const;

    const EnumTable& keys;
    Encryptor encryptor;
    std::string userKey;
};

/// Small settings that stay on the device, encrypted, under the names of an enumeration's values. Every write saves at
/// once. A read never fails: a value that is missing, damaged or of another type gives the default.
template<typename Key>
class UserPrefs : public UserPrefsStore {
public:
    explicit UserPrefs(std::string_view password, std::optional<std::string> user = {})
        : UserPrefsStore(EnumTableOf<Key>(), Detail::TypeName<Key>(), password, std::move(user))
    {}

    /// Starts deriving their key on a worker, so that making them later waits less. Main thread only.
    static void Prepare(std::string_view password) { UserPrefsStore::Prepare(Detail::TypeName<Key>(), password); }

    bool HasKey(Key key) const { return Has(static_cast<int>(key)); }
    void DeleteKey(Key key) { DeleteKey(std::vector{key}); }
    void DeleteKey(const std::vector<Key>& list)
    {
        for (const Key key : list)
            Erase(static_cast<int>(key));
        Save();
    }

    template<typename T>
    void SetValue(Key key, const T& value)
    {
        Store(static_cast<int>(key), DataSerializer::SerializeToString(value));
    }

    template<typename T>
    T GetValue(Key key, T value = {}) const
    {
        Load(static_cast<int>(key),
             [&](std::string_view text) { value = DataSerializer::DeserializeForString<T>(text); });
        return value;
    }

    void SetBool(Key key, bool value) { SetValue(key, value); }
    void SetInt(Key key, int value) { SetValue(key, value); }
    void SetLong(Key key, std::int64_t value) { SetValue(key, value); }
    void SetUlong(Key key, std::uint64_t value) { SetValue(key, value); }
    void SetFloat(Key key, float value) { SetValue(key, value); }
    void SetString(Key key, const std::string& value) { SetValue(key, value); }
    bool GetBool(Key key, bool fallback = false) const { return GetValue(key, fallback); }
    int GetInt(Key key, int fallback = 0) const { return GetValue(key, fallback); }
    std::int64_t GetLong(Key key, std::int64_t fallback = 0) const { return GetValue(key, fallback); }
    std::uint64_t GetUlong(Key key, std::uint64_t fallback = 0) const { return GetValue(key, fallback); }
    float GetFloat(Key key, float fallback = 0) const { return GetValue(key, fallback); }
    std::string GetString(Key key, std::string fallback = {}) const { return GetValue(key, std::move(fallback)); }

    /// Stores an enumeration's value as its name.
    template<typename Enum>
    void SetEnum(Key key, Enum value)
    {
        SetString(key, EnumName(value));
    }

    template<typename Enum>
    Enum GetEnum(Key key, Enum fallback) const
    {
        return ParseEnum<Enum>(GetString(key)).value_or(fallback);
    }

    /// For a type with the JSON library's `to_json`.
    template<typename T>
    void SetToJson(Key key, const T& value)
    {
        StoreJson(static_cast<int>(key), [&](nlohmann::json& json) { to_json(json, value); });
    }

    /// For a type with `from_json`. Gives a new object when nothing readable is stored.
    template<typename T>
    T GetFromJson(Key key) const
    {
        T result{};
        LoadJson(static_cast<int>(key), [&](const nlohmann::json& json) {
            T parsed{};
            from_json(json, parsed);
            result = std::move(parsed);
        });
        return result;
    }
};

} // namespace Trellis
