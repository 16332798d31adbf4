#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PictureDownloader.h"
#include "platform/SocialGraph.h"
#include "platform/SocialLoginStore.h"
#include "platform/SocialNetworkBase.h"

namespace sugarloop {

class CalendarClock;
class PictureStore;
class PlayerPrefs;

// The social network on this machine alone: the players and friendships of a social-graph file.
// Logging in asks the player to choose one of its accounts (`chooseAccount`, an in-game panel);
// Graph requests are answered from the file; pictures are the players' picture files. The login is
// kept in the profile store, so the next run starts logged in.
class EmbeddedSocialNetwork final : public SocialNetworkBase, public PictureDownloader {
public:
    // Shows the accounts and answers with the chosen id, or nothing when the player cancels.
    using AccountChooser =
        std::function<void(const std::vector<SocialGraph::Account>&, std::function<void(std::optional<std::string>)>)>;

    static constexpr const char* graphUrl = "embedded://graph";
    // How long an embedded login lasts, as a real network's long-lived tokens do.
    static constexpr std::chrono::days tokenLifetime{60};

    EmbeddedSocialNetwork(const std::filesystem::path& graphFile, PlayerPrefs& prefs, CalendarClock& calendar,
                          PictureStore& pictures);

    // Picture files larger than this are refused, as a download would be.
    static constexpr std::uintmax_t maxPictureBytes = 4 << 20;

    AccountChooser chooseAccount;

    void Init(std::function<void()> inited, std::function<void(bool shown)> visibility) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) override;
    void GraphGet(const std::string& query, Callback done) override;
    void ShareLink(const SocialShareLink& link, Callback done) override;
    void SendAppRequest(const SocialAppRequest& request, Callback done) override;
    void LogOut() override;
    std::string GraphUrl() const override { return graphUrl; }
    void Poll() override { queue.Run(); }

    void Download(const std::string& url, PictureCallback done) override;

    // Why the graph could not be read; empty when it was.
    const std::string& GraphError() const { return graphError; }

private:
    void LoggedIn(const std::string& id);
    DownloadedPicture Picture(const std::string& url) const;

    std::optional<SocialGraph> graph;
    std::string graphError;
    SocialLoginStore store;
    CalendarClock& calendar;
    PictureStore& pictures;
    bool choosing = false;
};

}  // namespace sugarloop
