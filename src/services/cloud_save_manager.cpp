/*
 * Copies the local save to a cloud slot and back, and drives the popups and panels that report on
 * it. Provider callbacks only queue actions in a shared inbox, and OnUpdate runs these with the
 * component as argument. Saving flushes the store, opens the slot and commits the file. Loading
 * opens the slot, compares both summaries and keeps the record in pendingMetadata until the player
 * picks a side. A chosen cloud save replaces the file on disk but not the running game, so a
 * restart is offered after it.
 */
#include "services/cloud_save_manager.h"

#include <fmt/format.h>

#include "garage/garage_controller.h"
#include "localization/localize_manager.h"
#include "platform/online/game_services_provider.h"
#include "platform/online/online_services.h"
#include "platform/system/files.h"
#include "platform/system/log.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/save_summary_builder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// A reference that resolves to null is skipped, so callers can switch panels without checking each
// one.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* live = object.Get()) live->SetActive(shown);
}
void Write(const Ref<Text>& text, const std::string& value) {
    if (Text* live = text.Get()) live->SetText(value);
}
std::string FourLines(const SaveSummary& summary) {
    return fmt::format("{}\n{}\n{}\n{}", summary.lastPlayed, summary.racerLevel, summary.coins, summary.ownedCars);
}
}  // namespace

void CloudSaveManager::OnAwake() {
    // Without online services neither pointer is set here, which is why the cloud operations test
    // for null before they use one.
    if (OnlineServices* services = OnlineServices::Of(GetEngine())) {
        savedGames = &services->SavedGames();
        gameServices = &services->GameServices();
    }
}

void CloudSaveManager::EnqueueMainThread(std::function<void(CloudSaveManager&)> action) {
    std::lock_guard lock(inbox->queueLock);
    inbox->executionQueue.push(std::move(action));
}

void CloudSaveManager::OnUpdate() {
    // One action at a time, the lock released while it runs: an action that queues another sees it
    // run in this same drain, and a failing one leaves the rest for the next frame.
    while (true) {
        std::function<void(CloudSaveManager&)> action;
        {
            std::lock_guard lock(inbox->queueLock);
            if (inbox->executionQueue.empty()) return;
            // The action leaves the queue before it runs, so one that throws is not run again in
            // the next frame.
            action = std::move(inbox->executionQueue.front());
            inbox->executionQueue.pop();
        }
        action(*this);
    }
}

void CloudSaveManager::OnDisable() { CancelPopupDelayRoutine(); }

std::string CloudSaveManager::Word(const std::string& id) const {
    return LocalizeManager::Instance(GetEngine()).Convert(id);
}

void CloudSaveManager::ShowLocalizedPopup(const std::string& title, const std::string& description, bool isClosable) {
    ShowPopup(Word(title), Word(description), isClosable);
}

// Takes text that is already translated, which lets SaveToCloud pass a message with names in it;
// ShowLocalizedPopup translates first and then comes here.
void CloudSaveManager::ShowPopup(const std::string& title, const std::string& description, bool isClosable) {
    // The previous popup's wait has to end first, or it would bring up the OK button on this one
    // too early.
    CancelPopupDelayRoutine();
    // Each popup starts without the restart button, so a caller that wants it must show it after
    // this call, not before.
    Show(HardRestart_Button, false);
    Show(CloudPanelOk_Button, isClosable);
    Show(CloudSync_Canvas, true);
    Write(CloudSyncTitle, title);
    Write(CloudSyncDescription, description);
    if (!isClosable) {
        // Set before the task starts, because the task clears it when the wait is over. A popup
        // that is not closable thus gets its OK button after kOkButtonDelay, even if no reply ever
        // replaces it.
        popupDelayPending = true;
        StartTask(EnableOkButtonAfterDelayAsync(), popupDelay);
    }
}

void CloudSaveManager::ClosePopup() {
    CancelPopupDelayRoutine();
    Show(CloudSync_Canvas, false);
}

Task CloudSaveManager::EnableOkButtonAfterDelayAsync() {
    co_await Delay(kOkButtonDelay);
    // The wait is over, so a later CancelPopupDelayRoutine has nothing left to cancel.
    popupDelayPending = false;
    Show(CloudPanelOk_Button, true);
}

void CloudSaveManager::CancelPopupDelayRoutine() {
    if (!popupDelayPending) return;
    popupDelay.Cancel();
    popupDelayPending = false;
}

void CloudSaveManager::CloseAllPanels() {
    Show(ConflictPanel, false);
    Show(CannotCloudSaveImage, false);
    Show(ResetGameSavePanel, false);
}

std::string CloudSaveManager::GetLocalOwner() const {
    // The typed HasKey also moves the key over from the older preferences store, so the Load below
    // finds it in memory. An empty result means that nobody owns this save yet.
    if (!SaveManager::HasKey<std::string>(SaveKeys::kOwnerName)) return {};
    return SaveManager::Load<std::string>(SaveKeys::kOwnerName, "");
}

SaveSummary CloudSaveManager::BuildSummary() const { return SaveSummaryBuilder(garageController.Get()).Create(); }

bool CloudSaveManager::IsLoggedIn() const { return gameServices != nullptr && gameServices->IsAuthenticated(); }

std::string CloudSaveManager::GetCurrentUserName() const { return IsLoggedIn() ? gameServices->UserName() : ""; }

void CloudSaveManager::SaveToCloud() {
    if (!GetEngine().InternetReachable()) return ShowLocalizedPopup("Offline", "Internet required to sync.", true);
    // This popup goes up before the remaining checks, and each outcome below replaces it with its
    // own.
    ShowLocalizedPopup("Cloud Sync", "Your current progress will be saved to your cloud account.", false);
    if (!IsLoggedIn() || savedGames == nullptr)
        return ShowLocalizedPopup("Login Required", "Please sign in to the game services.", true);
    std::string owner = GetLocalOwner();
    std::string user = GetCurrentUserName();
    // An unowned save is claimed by the signed-in account before the flush, so that the uploaded
    // file already carries the owner. With no owner and user B, B is stored and the save goes on;
    // with owner A and user B, the check below stops it.
    if (owner.empty()) {
        SaveManager::SaveValue<std::string>(SaveKeys::kOwnerName, user);
        owner = user;
    }
    if (!owner.empty() && owner != user) {
        std::string message = fmt::format("{}: {}\n{}: {}\n{}", Word("Save owner"), owner, Word("Signed in as"), user,
                                          Word("Please use the owner's account to save."));
        return ShowPopup(Word("Cloud Save Error"), message, true);
    }
    // The payload is the file as flushed now, so that it holds what the summary counts.
    SaveManager::SaveToDisk();
    std::filesystem::path file = SaveManager::SaveFilePath();
    // Rules out the two cases in which SaveToDisk returns without looking at the changes: no data
    // folder, or an adopted cloud file waiting for its load. In the second case the file on disk
    // is not the running game, and uploading it would pair it with the wrong summary.
    bool flushed = !SaveManager::HoldsAdoptedFile() && !file.empty();
    // Null comes only from a file that exists but cannot be read; a missing file yields a text and
    // passes the test below.
    std::optional<std::string> data = Files::Exists(file) ? Files::ReadAll(file) : std::optional<std::string>("");
    if (!flushed || !data) return ShowLocalizedPopup("Error", "Cloud save failed.", true);
    // The callback holds the shared inbox and not the component, so a reply that comes after the
    // component is gone still has a valid queue to land in. The queued action gets its component
    // from OnUpdate.
    std::shared_ptr<Inbox> box = inbox;
    savedGames->Open(
        CLOUD_FILE_NAME, [box, user, data = std::move(*data)](SavedGameStatus status, const SavedGameHandle& record) {
            std::lock_guard lock(box->queueLock);
            box->executionQueue.push([status, record, user, data](CloudSaveManager& self) {
                if (status != SavedGameStatus::Success)
                    return self.ShowLocalizedPopup("Cloud Error", "Cloud not open cloud file.", true);
                // The summary travels as the record's description, so LoadFromCloud can compare
                // the two sides without reading the save's bytes.
                std::string description = self.BuildSummary().ToJson();
                // The commit answers through a callback of its own and needs a second trip through
                // the inbox. OnUpdate holds no lock while this action runs, so even an immediate
                // answer can take it.
                std::shared_ptr<Inbox> inner = self.inbox;
                self.savedGames->Commit(
                    record, description, data, [inner, user](SavedGameStatus committed, const SavedGameHandle&) {
                        std::lock_guard lock(inner->queueLock);
                        inner->executionQueue.push([committed, user](CloudSaveManager& self) {
                            if (committed != SavedGameStatus::Success)
                                return self.ShowLocalizedPopup("Error", "Cloud save failed.", true);
                            // Writing an equal value does not mark the store as changed, so this
                            // counts only if the owner was altered while the upload was under way,
                            // for instance by a reset.
                            SaveManager::SaveValue<std::string>(SaveKeys::kOwnerName, user);
                            self.ShowLocalizedPopup("Success", "Cloud save completed successfully.", true);
                        });
                    });
            });
        });
}

void CloudSaveManager::LoadFromCloud() {
    if (!GetEngine().InternetReachable()) return ShowLocalizedPopup("Offline", "Internet required to sync.", true);
    ShowLocalizedPopup("Cloud Sync", "Checking cloud progress...", false);
    if (!IsLoggedIn() || savedGames == nullptr)
        return ShowLocalizedPopup("Login Required", "Please sign in to the game services.", true);
    std::string owner = GetLocalOwner();
    std::string user = GetCurrentUserName();
    // A save without an owner never counts as foreign: no owner with user B gives false, A with A
    // gives false, A with B gives true.
    bool differentOwner = !owner.empty() && owner != user;
    CloseAllPanels();
    std::shared_ptr<Inbox> box = inbox;
    savedGames->Open(CLOUD_FILE_NAME,
                     [box, user, differentOwner](SavedGameStatus status, const SavedGameHandle& record) {
                         std::lock_guard lock(box->queueLock);
                         box->executionQueue.push([status, record, user, differentOwner](CloudSaveManager& self) {
                             if (status != SavedGameStatus::Success || !record)
                                 return self.ShowLocalizedPopup("Cloud Error", "Cloud not open cloud file.", true);
                             // A description that yields no summary is treated below as a slot
                             // without a save.
                             std::optional<SaveSummary> cloud = SaveSummary::FromJson(record->description);
                             SaveSummary local = self.BuildSummary();
                             // A foreign save opens the conflict panel even when the slot is
                             // empty, and then offers the reset as well. Otherwise the panel opens
                             // only if there is a cloud save to compare with, and an empty slot
                             // just gets a popup.
                             if (differentOwner) {
                                 self.pendingMetadata = record;
                                 Show(self.ConflictPanel, true);
                                 Show(self.CannotCloudSaveImage, true);
                                 self.ShowConflictPanel(local, cloud ? &*cloud : nullptr, user);
                                 if (!cloud) Show(self.ResetGameSavePanel, true);
                             } else if (cloud) {
                                 self.pendingMetadata = record;
                                 Show(self.ConflictPanel, true);
                                 Show(self.CannotCloudSaveImage, false);
                                 self.ShowConflictPanel(local, &*cloud, user);
                             } else {
                                 self.ShowLocalizedPopup("Cloud Info", "No cloud save found.", true);
                             }
                         });
                     });
}

// A null cloud summary means the slot holds no save; the signed-in user's name then stands in for
// the cloud owner. The popup canvas is hidden first, since the "Checking" message is still up.
void CloudSaveManager::ShowConflictPanel(const SaveSummary& local, const SaveSummary* cloud,
                                         const std::string& currentUserName) {
    Show(CloudSync_Canvas, false);
    Write(localOwnerName, local.ownerName);
    Write(localInfo, FourLines(local));
    Write(cloudOwnerName, cloud != nullptr ? cloud->ownerName : currentUserName);
    Write(cloudOwnerName2, cloud != nullptr ? cloud->ownerName : currentUserName);
    Write(cloudInfo, cloud != nullptr ? FourLines(*cloud) : Word("No cloud save found."));
}

void CloudSaveManager::UseCloudSave() {
    CloseAllPanels();
    // The record comes from the LoadFromCloud that opened the conflict panel; without that step
    // there is nothing to read.
    if (savedGames == nullptr || !pendingMetadata)
        return ShowLocalizedPopup("Cloud Error", "Cloud not open cloud file.", true);
    std::shared_ptr<Inbox> box = inbox;
    savedGames->Read(pendingMetadata, [box](SavedGameStatus status, std::string bytes) {
        std::lock_guard lock(box->queueLock);
        box->executionQueue.push([status, bytes = std::move(bytes)](CloudSaveManager& self) {
            // Bytes that are no readable save would start a new game over the local progress: refused.
            if (status != SavedGameStatus::Success || !SaveManager::AdoptSaveFile(bytes))
                return self.ShowLocalizedPopup("Cloud Error", "Cloud not open cloud file.", true);
            // The running game still has its old progress in memory, and flushes stay off the
            // adopted file until InitCache loads it. The restart button is shown after the popup
            // because ShowPopup hides it.
            self.ShowLocalizedPopup("Success", "Cloud load completed successfully.", false);
            Show(self.HardRestart_Button, true);
        });
    });
}

// Loading has changed neither the local save nor the cloud slot up to this point, so keeping the
// local one needs no further work.
void CloudSaveManager::UseLocalSave() { CloseAllPanels(); }

void CloudSaveManager::DeleteCloudSave() {
    if (savedGames == nullptr) return Log::Error("[CloudSave] Failed to open cloud save for deletion.");
    std::shared_ptr<Inbox> box = inbox;
    // Delete takes an opened record, hence the detour through Open. Failure to open the slot is
    // only logged, and the player gets no popup about it.
    savedGames->Open(CLOUD_FILE_NAME, [box](SavedGameStatus status, const SavedGameHandle& record) {
        std::lock_guard lock(box->queueLock);
        box->executionQueue.push([status, record](CloudSaveManager& self) {
            if (status != SavedGameStatus::Success || !record)
                return Log::Error("[CloudSave] Failed to open cloud save for deletion.");
            self.savedGames->Delete(record);
            Log::Info("[CloudSave] Cloud Save Deleted Successfully!");
        });
    });
}

void CloudSaveManager::ResetGameAndClosePopup() {
    SaveManager::DeleteAll();
    DeleteCloudSave();
    // Has to follow DeleteAll, which would erase the key again. DeleteAll does not clear the older
    // preferences store, so having the key present here also keeps an owner name left there from
    // moving back in.
    SaveManager::SaveValue<std::string>(SaveKeys::kOwnerName, "");
    CloseAllPanels();
    ShowLocalizedPopup("GameReset", "Game has been reset. You can now start a new game.", true);
    Show(HardRestart_Button, true);
}

void CloudSaveManager::HardResetFunc() {
    // Ends the wait so that the OK button cannot turn up once the reload has been asked for.
    CancelPopupDelayRoutine();
    if (gameUiController) gameUiController->ReloadGame();
}

}  // namespace skarveld
