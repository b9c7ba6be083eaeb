#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>

#include "platform/online/saved_games_provider.h"
#include "platform/scene/component.h"

namespace skarveld {

class GameServicesProvider;
class GameUiController;
class GarageController;
class SavedGamesProvider;
class Text;
struct SaveSummary;

/// The cloud panel: mirrors the save file to one saved-game record and brings it back after a
/// comparison of the local and the cloud progress; also the reset of the whole game. Every result of
/// the saved-games service is queued and handled on the main thread in the frame step.
class CloudSaveManager final : public Component {
public:
    static constexpr const char* CLOUD_FILE_NAME = "cloud_save";
    static constexpr float kOkButtonDelay = 5.0f;  // s of game time before an unclosable popup can close

    void SaveToCloud();
    void LoadFromCloud();
    void UseCloudSave();
    void UseLocalSave();
    void ResetGameAndClosePopup();
    void HardResetFunc();
    void DeleteCloudSave();
    /// Shows the popup with texts as given; the OK button shows at once when closable, else later.
    void ShowPopup(const std::string& title, const std::string& description, bool isClosable);
    void ClosePopup();

    Ref<Text> localInfo;
    Ref<Text> cloudInfo;
    Ref<Text> localOwnerName;
    Ref<Text> cloudOwnerName;
    Ref<Text> cloudOwnerName2;
    Ref<Object> ConflictPanel;
    Ref<Object> CannotCloudSaveImage;
    Ref<Object> ResetGameSavePanel;
    Ref<Object> ServicesLogin_Button;
    Ref<Object> CloudSync_Canvas;
    Ref<Text> CloudSyncTitle;
    Ref<Text> CloudSyncDescription;
    Ref<Object> HardRestart_Button;
    Ref<Object> CloudPanelOk_Button;

    Injected<GameUiController> gameUiController{this};
    Injected<GarageController> garageController{this};

    /// Queues work for this manager's next frame step; safe from any thread.
    void EnqueueMainThread(std::function<void(CloudSaveManager&)> action);

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDisable() override;

    void ShowLocalizedPopup(const std::string& title, const std::string& description, bool isClosable);
    void CloseAllPanels();
    std::string GetLocalOwner() const;
    SaveSummary BuildSummary() const;
    void ShowConflictPanel(const SaveSummary& local, const SaveSummary* cloud, const std::string& currentUserName);
    void CancelPopupDelayRoutine();
    Task EnableOkButtonAfterDelayAsync();
    bool IsLoggedIn() const;
    std::string GetCurrentUserName() const;
    std::string Word(const std::string& id) const;

    SavedGamesProvider* savedGames = nullptr;
    GameServicesProvider* gameServices = nullptr;
    CancellationSource popupDelay;
    bool popupDelayPending = false;
    SavedGameHandle pendingMetadata;
    /// Shared with the service's threads, which may still hold it after this manager is gone.
    struct Inbox {
        std::mutex queueLock;
        std::queue<std::function<void(CloudSaveManager&)>> executionQueue;
    };
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
};

}  // namespace skarveld
