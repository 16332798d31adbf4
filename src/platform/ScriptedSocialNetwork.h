#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/SocialNetworkBase.h"

namespace sugarloop {

// The social network for tests. Logins and Graph requests are answered from scripted results
// (a Graph query without one stays unanswered, as on a stalled network); every request is
// recorded. Answers arrive at the next Poll, as the real networks' do.
class ScriptedSocialNetwork final : public SocialNetworkBase {
public:
    void Init(std::function<void()> inited, std::function<void(bool shown)> visibility) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) override;
    void GraphGet(const std::string& query, Callback done) override;
    void ShareLink(const SocialShareLink& link, Callback done) override;
    void SendAppRequest(const SocialAppRequest& request, Callback done) override;
    void LogOut() override;
    std::string GraphUrl() const override { return graphUrl; }
    void Poll() override { queue.Run(); }

    // A login saved by an earlier run, known once Init has completed.
    void SetSavedLogin(SocialAccessToken saved) { token = std::move(saved); }
    // The next login: a token logs the player in; a result without one is a failed or cancelled
    // login. Without a script the login stays unanswered.
    void QueueLogin(SocialResult result, std::optional<SocialAccessToken> loggedIn);
    // The answer to the next Graph request whose query starts with `queryPrefix`.
    void QueueGraph(std::string queryPrefix, SocialResult result);

    std::string graphUrl = "https://graph.example";
    std::vector<std::vector<std::string>> logins;
    std::vector<std::string> graphQueries;
    std::vector<SocialShareLink> shares;
    std::vector<SocialAppRequest> appRequests;
    int logouts = 0;
    // While set, app requests wait for AnswerAppRequest instead of being answered at once.
    bool holdAppRequests = false;
    // Answers the oldest app request still waiting; false when none waits.
    bool AnswerAppRequest(SocialResult result);

private:
    struct ScriptedLogin {
        SocialResult result;
        std::optional<SocialAccessToken> token;
    };

    std::deque<ScriptedLogin> scriptedLogins;
    std::map<std::string, std::deque<SocialResult>> scriptedGraph;
    std::deque<Callback> heldAppRequests;
};

}  // namespace sugarloop
