#pragma once

#include "app/Prelude.h"
#include "engine/core/EnumNames.h"
#include "engine/core/OrderedMap.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {

/// A map in its stored JSON form: a list of keys beside a list of values. An enumeration's keys are stored by name.
template<typename Key, typename Value>
class DictionarySerializer {
public:
    DictionarySerializer() = default;
    explicit DictionarySerializer(OrderedMap<Key, Value> map) : target(std::move(map)) {}

    const OrderedMap<Key, Value>& ToDictionary() const { return target; }

    friend void to_json(nlohmann::json& json, const DictionarySerializer& self)
    {
        json = {{KeysName, nlohmann::json::array()}, {"values", self.target.Values()}};
        for (const auto& [key, value] : self.target) {
            if constexpr (std::is_enum_v<Key>)
                json[KeysName].push_back(EnumName(key));
            else
                json[KeysName].push_back(key);
        }
    }

    /// Keys or values without a partner are dropped. An unknown or repeated key throws.
    friend void from_json(const nlohmann::json& json, DictionarySerializer& self)
    {
        const auto keys = json.value(KeysName, nlohmann::json::array());
        const auto values = json.value("values", nlohmann::json::array());
        for (std::size_t index = 0; index < std::min(keys.size(), values.size()); ++index) {
            const Key key = ReadKey(keys.at(index));
            if (self.target.Contains(key))
                throw Error("The key {0} is stored twice.", keys.at(index).dump());
            self.target.Set(key, values.at(index).template get<Value>());
        }
    }

private:
    static constexpr const char* KeysName = std::is_enum_v<Key> ? "stringKeys" : "keys";

    static Key ReadKey(const nlohmann::json& json)
    {
        if constexpr (std::is_enum_v<Key>) {
            if (const auto key = ParseEnum<Key>(json.get<std::string>()))
                return *key;
            throw Error("The key {0} is unknown.", json.dump());
        } else {
            return json.get<Key>();
        }
    }

    OrderedMap<Key, Value> target;
};

} // namespace Verant::Pomlet
