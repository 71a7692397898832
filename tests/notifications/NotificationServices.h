#pragma once
#include "src/app/MainThreadQueue.h"
#include "src/menus/HomeMenu.h"
#include "src/notifications/NotificationsManager.h"
#include "tests/app/services/RemoteValues.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/device/HttpClient.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/UIFields.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo::testing {

// An HTTP client that answers every request at once, on the caller's thread, from files kept by path (the
// query is not part of the path). Records every request.
class ServedFiles final : public engine::HttpClient {
public:
    void Send(engine::HttpRequest request, Completion done) override {
        engine::HttpResponse response;
        {
            std::lock_guard lock(mutex_);
            requests.push_back(request);
            const std::string url = request.url.substr(0, request.url.find('?'));
            if (const auto found = files.find(url); found != files.end()) {
                response.status = 200;
                response.body.assign(found->second.begin(), found->second.end());
            } else {
                response.status = 404;
            }
        }
        done(std::move(response));
    }

    // url (no query) -> body
    std::map<std::string, std::string> files;
    std::vector<engine::HttpRequest> requests;

private:
    std::mutex mutex_;
};

// Warnings and errors of the engine log while it lives.
class LoggedProblems {
public:
    LoggedProblems() {
        engine::Log::Subscribe(key_,
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   std::lock_guard lock(mutex_);
                                   if (type == engine::LogType::Warning || type == engine::LogType::Error)
                                       lines_.emplace_back(message);
                                   all_.emplace_back(message);
                               });
    }
    ~LoggedProblems() { engine::Log::Unsubscribe(key_); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Every line, problems or not, that holds `part`.
    int CountContaining(std::string_view part) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& line : all_) count += line.find(part) != std::string::npos;
        return count;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
        all_.clear();
    }

private:
    engine::HandlerKey key_{this};
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> all_;
};

// A notification manager in a headless scene with the main-thread queue, remote values naming a secure
// notification server and a data folder of its own. Popups are recorded instead of opened; the home screen
// counts as up while SetHomeUp says so (a home menu that never starts). The shared menus are there for the
// questions.
class NotificationScene : public MenuTestScene {
protected:
    static constexpr const char* kServer = "https://notes.example";

    void SetUp() override {
        engine::UIFields::Register();  // the dialogs clone their templates
        BuildScreens(driver);
        BuildMenus();
        engine::SceneObject* services = engine::SceneObject::Create("Services");
        services->AddComponent<MainThreadQueue>();
        manager = services->AddComponent<NotificationsManager>();
        manager->http = &http;
        remote = std::make_unique<RemoteValues>(RemoteValues::Values{{"Database_CDN_Domain", kServer}});
        home = engine::SceneObject::Create("Home");
        home->SetActive(false);  // never starts; it only stands for the title screen
        homeMenu = home->AddComponent<HomeMenu>();
        SetHomeUp(true);
        openPopup = NotificationsManager::openPopup;
        NotificationsManager::openPopup = [this](const NotificationsManager::Popup& popup) {
            popups.push_back(popup);
        };
    }
    void TearDown() override {
        NotificationsManager::openPopup = openPopup;
        HomeMenu::main = nullptr;
        MenuTestScene::TearDown();
    }

    void SetHomeUp(bool up) { HomeMenu::main = up ? homeMenu : nullptr; }
    // The main-thread queue takes one action a frame.
    void Settle(int frames = 8) { driver.StepFrames(frames); }

    void ServeList(std::string_view ids) {
        http.files[std::string(kServer) + "/Notifications/Notification_IDs.txt"] =
            "{\"notifications\": [" + std::string(ids) + "]}";
    }
    void ServeNotification(int id, std::string body) {
        http.files[std::string(kServer) + "/Notifications/Notification_" + std::to_string(id) + ".txt"] =
            std::move(body);
    }
    // A video notification whose title proper is "Video <id>".
    void ServeVideo(int id) {
        ServeNotification(id, "{\"type\": 0, \"title\": \"<color=#fff>New</color>\\nVideo " +
                                  std::to_string(id) + "\", \"imageUrl\": \"https://p.example/" +
                                  std::to_string(id) + ".png\", \"videoUrl\": \"https://v.example/" +
                                  std::to_string(id) + "\", \"message\": \"\", \"latestVersion\": 5}");
    }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const NotificationsManager::Popup& popup : popups) ids.push_back(popup.notificationId);
        return ids;
    }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.02f};
    ServedFiles http;
    std::unique_ptr<RemoteValues> remote;
    NotificationsManager* manager = nullptr;
    engine::SceneObject* home = nullptr;
    HomeMenu* homeMenu = nullptr;
    std::vector<NotificationsManager::Popup> popups;

private:
    std::function<void(const NotificationsManager::Popup&)> openPopup;
};

}  // namespace Tavo::testing
