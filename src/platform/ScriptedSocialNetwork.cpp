/*
 * Records each request and answers it from what the test queued beforehand. Logins take the next
 * script whatever the permissions, Graph queries are matched by prefix, and shares and app
 * requests get a fixed reply unless the test holds the latter.
 */
#include "platform/ScriptedSocialNetwork.h"

namespace sugarloop {

void ScriptedSocialNetwork::Init(std::function<void()> inited, std::function<void(bool shown)> /*visibility*/) {
    FinishInit(std::move(inited), nullptr);
}

void ScriptedSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) {
    logins.push_back(permissions);
    if (scriptedLogins.empty()) return;
    ScriptedLogin next = std::move(scriptedLogins.front());
    scriptedLogins.pop_front();
    queue.Post([this, next = std::move(next), done = std::move(done)] {
        // The token changes only when the answer is delivered, and a result without one leaves the
        // current token in place.
        if (next.token) token = next.token;
        if (done) done(next.result);
    });
}

void ScriptedSocialNetwork::GraphGet(const std::string& query, Callback done) {
    graphQueries.push_back(query);
    // The map is sorted, so of two matching prefixes the shorter answers first: with "me" and
    // "me/friends" both queued, the query "me/friends" uses up the "me" answers before its own.
    for (auto& [prefix, answers] : scriptedGraph) {
        if (answers.empty() || query.rfind(prefix, 0) != 0) continue;
        SocialResult result = std::move(answers.front());
        answers.pop_front();
        Answer(std::move(done), std::move(result));
        return;
    }
}

void ScriptedSocialNetwork::ShareLink(const SocialShareLink& link, Callback done) {
    shares.push_back(link);
    Answer(std::move(done), SocialResult::Reply(R"({"post_id":"scripted"})"));
}

void ScriptedSocialNetwork::SendAppRequest(const SocialAppRequest& request, Callback done) {
    appRequests.push_back(request);
    if (holdAppRequests) {
        heldAppRequests.push_back(std::move(done));
        return;
    }
    Answer(std::move(done), SocialResult::Reply(R"({"request":"scripted"})"));
}

bool ScriptedSocialNetwork::AnswerAppRequest(SocialResult result) {
    if (heldAppRequests.empty()) return false;
    Callback done = std::move(heldAppRequests.front());
    heldAppRequests.pop_front();
    Answer(std::move(done), std::move(result));
    return true;
}

void ScriptedSocialNetwork::LogOut() {
    // Takes effect at once, not at the next Poll, so a login still in the queue can set a token
    // again afterwards.
    token.reset();
    ++logouts;
}

void ScriptedSocialNetwork::QueueLogin(SocialResult result, std::optional<SocialAccessToken> loggedIn) {
    scriptedLogins.push_back({std::move(result), std::move(loggedIn)});
}

void ScriptedSocialNetwork::QueueGraph(std::string queryPrefix, SocialResult result) {
    scriptedGraph[std::move(queryPrefix)].push_back(std::move(result));
}

}  // namespace sugarloop
