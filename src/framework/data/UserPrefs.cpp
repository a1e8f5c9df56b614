/*
 * Keeps encrypted settings in the shared KeyValueStore under names made of the user and the key.
 * The constructor settles the user through ChangeUser; after that Store encrypts a text and saves
 * at once, while Load decrypts it and hands it to a callback. StoreJson and LoadJson put a JSON
 * layer on top of these two.
 */
#include "framework/data/UserPrefs.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Trellis {

namespace {

/// The last part of the keys' type name salts their key.
std::string_view SaltOf(std::string_view typeName)
{
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is the salt.
    // "Game.Keys" gives "Keys".
    return typeName.substr(typeName.rfind('.') + 1);
}

} // namespace

void UserPrefsStore::Prepare(std::string_view typeName, std::string_view password)
{
    Encryptor::Prepare(password, SaltOf(typeName));
}

UserPrefsStore::UserPrefsStore(const EnumTable& keys, std::string_view typeName, std::string_view password,
                               std::optional<std::string> user)
    : keys(keys), encryptor(password, SaltOf(typeName))
{
    ChangeUser(std::move(user).value_or(KeyValueStore::Shared().Get(LastTimeUserKey, DefaultUserKey)));
}

void UserPrefsStore::ChangeUser(std::string newUserKey)
{
    userKey = std::move(newUserKey);
    KeyValueStore::Shared().Set(LastTimeUserKey, userKey);
    Save();
}

void UserPrefsStore::DeleteUser(std::string_view user)
{
    for (const auto& entry : keys.Entries())
        KeyValueStore::Shared().Remove(GetKey(entry.value, user));
    Save();
}

void UserPrefsStore::Save()
{
    try {
        KeyValueStore::Shared().Save();
    } catch (const Error& error) {
        Log::Error(error.what());
    }
}

bool UserPrefsStore::Has(int key) const
{
    return KeyValueStore::Shared().Has(GetKey(key, userKey));
}

// Does not save by itself, so that DeleteKey can erase a whole list and save once at the end.
void UserPrefsStore::Erase(int key)
{
    KeyValueStore::Shared().Remove(GetKey(key, userKey));
}

void UserPrefsStore::Store(int key, std::string_view text)
{
    KeyValueStore::Shared().Set(GetKey(key, userKey), encryptor.Encrypt(text));
    Save();
}

void UserPrefsStore::Load(int key, FunctionRef<void(std::string_view)> read) const
{
    if (!Has(key))
        return;
    const std::string name = GetKey(key, userKey);
    try {
        // The callback runs inside the try as well: an error while it deserializes is logged here,
        // and the default that GetValue holds stays untouched.
        read(encryptor.Decrypt(KeyValueStore::Shared().Get(name)));
    } catch (const std::exception& error) {
        Log::Error("The preference {0} cannot be read: {1}", name, error.what());
    }
}

void UserPrefsStore::StoreJson(int key, FunctionRef<void(nlohmann::json&)> write)
{
    nlohmann::json json;
    write(json);
    Store(key, DataSerializer::SerializeToString(json.dump()));
}

void UserPrefsStore::LoadJson(int key, FunctionRef<void(const nlohmann::json&)> read) const
{
    Load(key, [read](std::string_view stored) {
        // Undoes the two layers of StoreJson, first the serialized string, then the JSON in it.
        // Parsing an empty text would throw, so it is skipped.
        if (const auto text = DataSerializer::DeserializeForString<std::string>(stored); !text.empty())
            read(nlohmann::json::parse(text));
    });
}

std::string UserPrefsStore::GetKey(int key, std::string_view user) const
{
    // A number without a name in the table stands for itself: key 7 of the user "default" becomes
    // "default:7".
    const std::string_view name = keys.NameOf(key);
    return name.empty() ? Format("{0}:{1}", user, key) : Format("{0}:{1}", user, name);
}

} // namespace Trellis
