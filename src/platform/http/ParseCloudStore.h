#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/CloudJson.h"
#include "platform/CloudStore.h"
#include "platform/http/HttpClient.h"

namespace sugarloop {

// The cloud store on a Parse Server, through its REST API: users log in with "authData" at
// /users, objects live under /classes/<name>, finds send "where", "order", "limit" and
// "include". Requests run on an HttpClient, many at once, each bounded by the time-out; their
// tasks complete on its worker thread. The session token stays in memory: it is sent in its
// header and never logged. Access rules are the server's.
class ParseCloudStore final : public CloudStore {
public:
    // `serverUrl` is the Parse mount, e.g. "http://127.0.0.1:1337/parse".
    ParseCloudStore(std::string serverUrl, std::string applicationId, double timeoutSeconds);
    ~ParseCloudStore() override;

    CloudTask<CloudObject> LogIn(const CloudAuth& auth) override;
    std::optional<CloudObject> CurrentUser() const override;
    CloudTask<CloudDone> LogOut() override;
    CloudTask<CloudObject> Save(const CloudObject& object) override;
    CloudTask<std::vector<CloudObject>> Find(const CloudQuery& query) override;

    // The "where" object of a query, as sent.
    static CloudJson::Json Where(const CloudQuery& query);

private:
    using Json = CloudJson::Json;

    HttpCall Call(std::string method, const std::string& path, const std::string& sessionToken, std::string body = {}) const;
    // Sends the call; the reply's JSON object goes to `onReply` on success, else `onError` gets the reason.
    void Exchange(HttpCall call, std::function<void(const Json&)> onReply, std::function<void(std::string)> onError);
    std::string SessionToken() const;
    std::string ClassPath(const std::string& className) const;

    const std::string serverUrl;
    const std::string applicationId;

    mutable std::mutex userMutex;
    std::optional<CloudObject> currentUser;
    std::string sessionToken;

    // Last, so that it is gone first: its worker, which runs the replies, must end before the
    // members those replies touch.
    HttpClient http;
};

}  // namespace sugarloop
