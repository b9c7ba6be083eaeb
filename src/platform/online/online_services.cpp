/*
 * Builds the four local providers from the engine's settings and keeps them as one system of that
 * engine. Install hands back a system that is already there and constructs one only when there is
 * none. Construction also captures the main thread, and destruction lets go of that context after
 * the adverts and saved games are gone.
 */
#include "platform/online/online_services.h"

#include "platform/online/local_advert_provider.h"
#include "platform/online/local_game_services.h"
#include "platform/online/local_reminders.h"
#include "platform/online/local_saved_games.h"
#include "platform/online/main_thread_dispatcher.h"

namespace skarveld {

namespace {
constexpr const char* kDefaultCloudFolder = "cloud";  // under the data folder when the settings name none
}

OnlineServices& OnlineServices::Install(Engine& engine) {
    if (OnlineServices* installed = Of(engine)) return *installed;
    return engine.AddSystem(std::make_unique<OnlineServices>(engine));
}

OnlineServices::OnlineServices(Engine& engine) : engine_(engine) {
    const Settings& settings = engine.GetSettings();
    const std::filesystem::path& data = engine.Application().dataFolder;
    std::filesystem::path cloud = settings.cloudFolder;
    // With neither a cloud setting nor a data folder the path stays empty; a data folder "save"
    // alone gives "save/cloud".
    if (cloud.empty() && !data.empty()) cloud = data / kDefaultCloudFolder;
    adverts_ = std::make_unique<LocalAdvertProvider>();
    gameServices_ = std::make_unique<LocalGameServices>(data, settings.profileName);
    savedGames_ = std::make_unique<LocalSavedGames>(cloud);
    reminders_ = std::make_unique<LocalReminders>(data);
    // Takes the calling thread as the main one, so construction belongs on that thread.
    MainThreadDispatcher::CaptureContext(engine);
}

OnlineServices::~OnlineServices() {
    // The providers' threads stop first, so that nothing posts to an engine that is going away.
    adverts_.reset();
    savedGames_.reset();
    MainThreadDispatcher::ReleaseContext(engine_);
}

// The old provider is destroyed here, so references from Adverts() go stale. The new one must not
// be null, since Adverts() dereferences it unchecked.
void OnlineServices::UseAdverts(std::unique_ptr<AdvertProvider> adverts) { adverts_ = std::move(adverts); }

void OnlineServices::UseSavedGames(std::unique_ptr<SavedGamesProvider> savedGames) {
    savedGames_ = std::move(savedGames);
}

}  // namespace skarveld
