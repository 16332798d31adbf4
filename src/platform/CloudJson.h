#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/CloudObject.h"
#include "platform/CloudValue.h"

namespace sugarloop {

// Cloud values in the JSON form of the Parse REST API, which the embedded store keeps as well:
// text and numbers as themselves, a date as {"__type":"Date","iso":"…Z"}, a user reference as a
// pointer {"__type":"Pointer","className":"_User","objectId":…} (or, included, as the user object
// {"__type":"Object",…}), a nested map as a plain object.
class CloudJson {
public:
    using Json = nlohmann::ordered_json;

    static Json Encode(const CloudValue& value);
    // Nothing for JSON the store never writes (lists, booleans, other pointers, bad dates).
    static std::optional<CloudValue> Decode(const Json& json);

    static std::string FormatDate(const CloudDate& date);
    static std::optional<CloudDate> ParseDate(const std::string& iso);

    // The object's fields, or its changed fields only, as one JSON object in field order.
    static Json EncodeFields(const CloudObject& object, bool changedOnly);
    // An object of a class from a JSON object; its "objectId" becomes the id, and the bookkeeping
    // fields of the server ("createdAt", "updatedAt", "ACL", "sessionToken", "authData") and fields
    // that do not decode are left out.
    static CloudObject DecodeObject(std::string_view className, const Json& json);
};

}  // namespace sugarloop
