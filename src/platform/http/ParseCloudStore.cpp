/*
 * Turns cloud-store operations into REST calls and the JSON replies into finished tasks. An
 * operation makes a promise shared by its two callbacks, builds a request with Call, passes it to
 * Exchange and returns the task without waiting. The callbacks run on the HTTP client's worker, so
 * the current user and session token, which they share with the calling threads, are touched only
 * under userMutex. Save needs the session that LogIn stores, while Find is sent with or without
 * one.
 */
#include "platform/http/ParseCloudStore.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/fmt/ranges.h>

#include "platform/http/PercentEncoding.h"

namespace sugarloop {

namespace {

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Why a reply is not a success, from Parse's {"code":…,"error":…} when it sends one.
std::string Refusal(const HttpReply& reply, const nlohmann::ordered_json& body) {
    // Without an HTTP answer the status is 0 and tells nothing, so the transport's reason comes
    // first.
    if (!reply.error.empty()) return reply.error;
    std::string reason = "the server answered " + std::to_string(reply.status);
    // A 404 with {"code":101,"error":"Object not found."} gives "the server answered 404: Object
    // not found. (code 101)". With any other body the status stands alone.
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        reason += ": " + body["error"].get<std::string>();
        if (body.contains("code")) reason += " (code " + body["code"].dump() + ")";
    }
    return reason;
}

}  // namespace

ParseCloudStore::ParseCloudStore(std::string serverUrl, std::string applicationId, double timeoutSeconds)
    : serverUrl(WithoutTrailingSlash(std::move(serverUrl))), applicationId(std::move(applicationId)), http(timeoutSeconds) {}

ParseCloudStore::~ParseCloudStore() = default;

// An empty `session` leaves the token header out, as LogIn wants. A GET has no body and so no
// content type.
HttpCall ParseCloudStore::Call(std::string method, const std::string& path, const std::string& session,
                               std::string body) const {
    HttpCall call{std::move(method), serverUrl + path, {"X-Parse-Application-Id: " + applicationId}, std::move(body)};
    if (!session.empty()) call.headers.push_back("X-Parse-Session-Token: " + session);
    if (call.method != "GET") call.headers.push_back("Content-Type: application/json");
    return call;
}

void ParseCloudStore::Exchange(HttpCall call, std::function<void(const Json&)> onReply,
                               std::function<void(std::string)> onError) {
    http.Send(std::move(call), [onReply = std::move(onReply), onError = std::move(onError)](HttpReply reply) {
        // The false turns exceptions off: an empty body or an HTML page gives a discarded value
        // instead of a throw on the worker thread. A 502 with an HTML page is then reported by its
        // status alone.
        Json body = Json::parse(reply.body, nullptr, false);
        if (!reply.Ok()) {
            onError(Refusal(reply, body));
        } else if (body.is_discarded() || !body.is_object()) {
            onError("the server's reply is not a JSON object");
        } else {
            // `body` ends with this lambda, so a callback must copy whatever it keeps.
            onReply(body);
        }
    });
}

std::string ParseCloudStore::SessionToken() const {
    // Returns a copy made under the lock, since a login reply may replace the token on the worker
    // at any moment.
    std::lock_guard lock(userMutex);
    return sessionToken;
}

// Parse keeps users at an address of their own. Other class names are encoded, so a slash in one
// cannot change the path.
std::string ParseCloudStore::ClassPath(const std::string& className) const {
    return className == CloudObject::UserClass ? "/users" : "/classes/" + PercentEncoding::Encode(className);
}

// Parse signs up and logs in through the same POST: it looks for a user linked to this provider
// and id, and creates one if there is none. Provider "p" with id "42" is sent as
// {"authData":{"p":{"id":"42"}}}, plus token and expiry when there is a token.
CloudTask<CloudObject> ParseCloudStore::LogIn(const CloudAuth& auth) {
    auto promise = std::make_shared<CloudPromise<CloudObject>>();
    if (auth.provider.empty() || auth.id.empty()) {
        promise->Fail("a login needs a provider and an id");
        return promise->Task();
    }
    Json data{{"id", auth.id}};
    if (!auth.accessToken.empty()) {
        data["access_token"] = auth.accessToken;
        data["expiration_date"] = CloudJson::FormatDate(CloudDate{auth.expiry});
    }
    Json body{{"authData", {{auth.provider, data}}}};
    HttpCall call = Call("POST", "/users", {}, body.dump());
    call.headers.push_back("X-Parse-Revocable-Session: 1");
    Exchange(
        std::move(call),
        [this, promise](const Json& reply) {
            auto token = reply.find("sessionToken");
            CloudObject user = CloudJson::DecodeObject(CloudObject::UserClass, reply);
            // A successful status is not enough: without a token later saves would be refused, and
            // without an id the user could not be matched in Save.
            if (token == reply.end() || !token->is_string() || user.ObjectId().empty()) {
                promise->Fail("the server's login reply has no user or session");
                return;
            }
            {
                // User and token change in one locked step and before the task succeeds, so a Save
                // that waits for the login finds its session.
                std::lock_guard lock(userMutex);
                currentUser = user;
                sessionToken = token->get<std::string>();
            }
            // Outside the lock on purpose: what follows a login may call CurrentUser or Save,
            // which take the same mutex.
            promise->Succeed(std::move(user));
        },
        [promise](std::string error) { promise->Fail("login: " + error); });
    return promise->Task();
}

std::optional<CloudObject> ParseCloudStore::CurrentUser() const {
    std::lock_guard lock(userMutex);
    return currentUser;
}

// The user is forgotten here before the server is asked, so a failed request still leaves this
// side logged out.
CloudTask<CloudDone> ParseCloudStore::LogOut() {
    auto promise = std::make_shared<CloudPromise<CloudDone>>();
    std::string session;
    {
        std::lock_guard lock(userMutex);
        currentUser.reset();
        // Takes the token out for the one request that ends the session. A second LogOut finds it
        // empty and succeeds without a request.
        session = std::exchange(sessionToken, {});
    }
    if (session.empty()) {
        promise->Succeed({});
        return promise->Task();
    }
    Exchange(
        Call("POST", "/logout", session, "{}"), [promise](const Json&) { promise->Succeed({}); },
        [promise](std::string error) { promise->Fail("logout: " + error); });
    return promise->Task();
}

CloudTask<CloudObject> ParseCloudStore::Save(const CloudObject& object) {
    auto promise = std::make_shared<CloudPromise<CloudObject>>();
    const std::string session = SessionToken();
    if (session.empty()) {
        promise->Fail("saving needs a logged-in user");
        return promise->Task();
    }
    const bool isNew = object.IsNew();
    std::string path = ClassPath(object.ClassName());
    // A new object is POSTed to its class, a known one PUT to its own address: id "a1" of class
    // "Score" goes to /classes/Score/a1.
    if (!isNew) path.append("/").append(PercentEncoding::Encode(object.ObjectId()));
    const Json fields = CloudJson::EncodeFields(object, !isNew);
    Exchange(
        Call(isNew ? "POST" : "PUT", path, session, fields.dump()),
        [this, promise, object](const Json& reply) {
            // `object` was captured as a copy, because the caller's reference may be gone when the
            // reply arrives.
            CloudObject saved = object;
            std::string id = object.ObjectId();
            // The reply to a create brings the new id. When a reply has none, the id the object
            // already had is kept, so only a create can fail the check below.
            if (auto created = reply.find("objectId"); created != reply.end() && created->is_string()) {
                id = created->get<std::string>();
            }
            if (id.empty()) {
                promise->Fail("the server's reply names no saved object");
                return;
            }
            saved.MarkSaved(id);
            if (saved.ClassName() == CloudObject::UserClass) {
                std::lock_guard lock(userMutex);
                // The player may have logged out or changed accounts while the save was under way.
                // Comparing ids keeps a late reply from bringing the earlier user back.
                if (currentUser && currentUser->ObjectId() == id) currentUser = saved;
            }
            promise->Succeed(std::move(saved));
        },
        [promise, name = object.ClassName()](std::string error) { promise->Fail("saving a " + name + " object: " + error); });
    return promise->Task();
}

CloudJson::Json ParseCloudStore::Where(const CloudQuery& query) {
    // An object from the start, so a query without filters sends {} and not null.
    Json where = Json::object();
    for (const CloudQuery::Filter& filter : query.Filters()) {
        // Filters on one key share its entry: a Matches and an In give
        // {"name":{"$regex":"^An","$in":[…]}}. An Equal replaces what the entry held.
        Json& entry = where[filter.key];
        switch (filter.kind) {
        case CloudQuery::FilterKind::Equal:
            entry = CloudJson::Encode(filter.value);
            break;
        case CloudQuery::FilterKind::Matches:
            entry["$regex"] = filter.value.AsText();
            break;
        case CloudQuery::FilterKind::In: {
            // An array from the start, so an In without members sends [] and not null.
            Json members = Json::array();
            for (const CloudValue& member : filter.members) members.push_back(CloudJson::Encode(member));
            entry["$in"] = std::move(members);
            break;
        }
        }
    }
    return where;
}

CloudTask<std::vector<CloudObject>> ParseCloudStore::Find(const CloudQuery& query) {
    auto promise = std::make_shared<CloudPromise<std::vector<CloudObject>>>();
    std::string path = ClassPath(query.ClassName()) + "?where=" + PercentEncoding::Encode(Where(query).dump()) +
                       "&limit=" + std::to_string(query.LimitCount());
    std::vector<std::string> order;
    // Parse reads a leading minus as descending: score descending, then name, gives "-score,name",
    // sent as "-score%2Cname".
    for (const CloudQuery::Order& key : query.Orders()) order.push_back(key.descending ? "-" + key.key : key.key);
    if (!order.empty()) path += "&order=" + PercentEncoding::Encode(fmt::format("{}", fmt::join(order, ",")));
    if (!query.Includes().empty()) path += "&include=" + PercentEncoding::Encode(fmt::format("{}", fmt::join(query.Includes(), ",")));
    Exchange(
        Call("GET", path, SessionToken()),
        [promise, className = query.ClassName()](const Json& reply) {
            auto results = reply.find("results");
            // A find without matches has an empty array here and succeeds with an empty list; only
            // a missing or different "results" is a failure.
            if (results == reply.end() || !results->is_array()) {
                promise->Fail("the server's reply to a find has no results");
                return;
            }
            std::vector<CloudObject> objects;
            for (const Json& entry : *results) objects.push_back(CloudJson::DecodeObject(className, entry));
            promise->Succeed(std::move(objects));
        },
        [promise, name = query.ClassName()](std::string error) { promise->Fail("finding " + name + " objects: " + error); });
    return promise->Task();
}

}  // namespace sugarloop
