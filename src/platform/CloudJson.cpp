/*
 * Converts cloud values and objects to and from JSON. Encode and Decode recurse through nested
 * maps and use FormatDate and ParseDate for dates. DecodeObject runs Decode on the fields, and
 * Decode calls it in turn for an included user object. A form that is not handled decodes to
 * nothing and the caller drops that entry, so one odd field does not lose the rest.
 */
#include "platform/CloudJson.h"

#include <chrono>
#include <cstdio>

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {

// DecodeObject skips these keys without a warning. "__type" and "className" are among them because
// an included user object carries both beside its fields.
bool IsBookkeeping(const std::string& key) {
    return key == "objectId" || key == "createdAt" || key == "updatedAt" || key == "ACL" || key == "sessionToken" ||
           key == "authData" || key == "__type" || key == "className";
}

}  // namespace

std::string CloudJson::FormatDate(const CloudDate& date) {
    using namespace std::chrono;
    const sys_days day = floor<days>(date.at);
    const year_month_day ymd{day};
    // The difference is in milliseconds, so subseconds() counts milliseconds and fills the three
    // digits before the Z.
    const hh_mm_ss time{date.at - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

// YYYY-MM-DDTHH:MM:SSZ or YYYY-MM-DDTHH:MM:SS.mmmZ, as the server writes them.
std::optional<CloudDate> CloudJson::ParseDate(const std::string& iso) {
    using namespace std::chrono;
    // %n sets `used` to the number of characters read, but only once the closing Z has matched;
    // without the Z it stays 0. A text of any other length skips both scans and fails the date
    // check, as its month is still 0.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, used = 0;
    if (iso.size() == 20) {
        if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
    } else if (iso.size() == 24) {
        if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &y, &mo, &d, &h, &mi, &s, &ms, &used) != 7) {
            return std::nullopt;
        }
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Reading fewer characters than the text holds means something is left over after the Z, so
    // the text is refused.
    if (used != static_cast<int>(iso.size()) || !date.ok() || h > 23 || mi > 59 || s > 59 || ms < 0) return std::nullopt;
    return CloudDate{sys_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms}};
}

CloudJson::Json CloudJson::Encode(const CloudValue& value) {
    if (const std::string* text = value.Text()) return *text;
    if (const double* number = value.Number()) {
        // A whole number within int's range is written without a fraction: 3.0 becomes 3, while
        // 2.5 stays a double.
        if (std::optional<int> whole = value.AsInt()) return *whole;
        return *number;
    }
    if (const CloudDate* date = value.Date()) return Json{{"__type", "Date"}, {"iso", FormatDate(*date)}};
    if (const CloudUserRef* user = value.User()) {
        // Only the id is written; fields that came with an included user are not sent back.
        return Json{{"__type", "Pointer"}, {"className", CloudObject::UserClass}, {"objectId", user->objectId}};
    }
    if (const CloudMap* map = value.Map()) {
        Json object = Json::object();
        for (const auto& [key, entry] : *map) object[key] = Encode(entry);
        return object;
    }
    return nullptr;
}

std::optional<CloudValue> CloudJson::Decode(const Json& json) {
    if (json.is_string()) return CloudValue(json.get<std::string>());
    if (json.is_number()) return CloudValue(json.get<double>());
    if (json.is_null()) return CloudValue();
    if (!json.is_object()) return std::nullopt;
    auto type = json.find("__type");
    // Without "__type" the object is a plain nested map.
    if (type == json.end()) {
        CloudMap map;
        for (const auto& [key, entry] : json.items()) {
            // An entry that does not decode is left out silently, and the map keeps the others.
            if (std::optional<CloudValue> value = Decode(entry)) map.emplace(key, *std::move(value));
        }
        return CloudValue(std::move(map));
    }
    if (*type == "Date") {
        auto iso = json.find("iso");
        if (iso == json.end() || !iso->is_string()) return std::nullopt;
        if (std::optional<CloudDate> date = ParseDate(iso->get<std::string>())) return CloudValue(*date);
        return std::nullopt;
    }
    // Both forms need a text "objectId"; only "Object" also brings the user's fields. A reference
    // to another class falls through to nothing.
    if ((*type == "Pointer" || *type == "Object") && json.value("className", "") == CloudObject::UserClass) {
        auto id = json.find("objectId");
        if (id == json.end() || !id->is_string()) return std::nullopt;
        CloudUserRef user{id->get<std::string>(), {}};
        if (*type == "Object") {
            // DecodeObject drops the bookkeeping keys, so the user's fields do not repeat the id.
            const CloudObject included = DecodeObject(CloudObject::UserClass, json);
            for (const auto& [key, value] : included.Fields()) user.fields.emplace(key, value);
        }
        return CloudValue(std::move(user));
    }
    return std::nullopt;
}

CloudJson::Json CloudJson::EncodeFields(const CloudObject& object, bool changedOnly) {
    Json fields = Json::object();
    for (const auto& [key, value] : object.Fields()) {
        // A changed field that holds nothing is still written, as null.
        if (!changedOnly || object.IsDirty(key)) fields[key] = Encode(value);
    }
    return fields;
}

CloudObject CloudJson::DecodeObject(std::string_view className, const Json& json) {
    std::vector<std::pair<std::string, CloudValue>> fields;
    std::string objectId;
    // JSON that is not an object gives an object with no id and no fields instead of a failure, so
    // IsNew() is true for it.
    if (!json.is_object()) return CloudObject::Stored(std::string(className), objectId, std::move(fields));
    if (auto id = json.find("objectId"); id != json.end() && id->is_string()) objectId = id->get<std::string>();
    for (const auto& [key, entry] : json.items()) {
        if (IsBookkeeping(key)) continue;
        if (std::optional<CloudValue> value = Decode(entry)) {
            fields.emplace_back(key, *std::move(value));
        } else {
            spdlog::warn("cloud: field \"{}\" of a {} object has a form the game does not use; it is left out", key,
                         className);
        }
    }
    return CloudObject::Stored(std::string(className), std::move(objectId), std::move(fields));
}

}  // namespace sugarloop
