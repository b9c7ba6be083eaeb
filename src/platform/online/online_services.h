#pragma once

#include <memory>

#include "platform/scene/engine.h"

namespace skarveld {

class AdvertProvider;
class GameServicesProvider;
class ReminderProvider;
class SavedGamesProvider;

/// The engine's four online services, one provider each, living as long as the engine. Installing
/// it also captures the main thread for the services' events.
class OnlineServices final : public EngineSystem {
public:
    /// Installs the local providers, configured by the engine's settings, unless already installed.
    static OnlineServices& Install(Engine& engine);
    /// The installed services, or nothing.
    static OnlineServices* Of(Engine& engine) { return engine.System<OnlineServices>(); }

    explicit OnlineServices(Engine& engine);
    ~OnlineServices() override;

    AdvertProvider& Adverts() { return *adverts_; }
    GameServicesProvider& GameServices() { return *gameServices_; }
    SavedGamesProvider& SavedGames() { return *savedGames_; }
    ReminderProvider& Reminders() { return *reminders_; }

    /// Puts another provider in place, before the scene that uses it starts.
    void UseAdverts(std::unique_ptr<AdvertProvider> adverts);
    void UseSavedGames(std::unique_ptr<SavedGamesProvider> savedGames);

private:
    Engine& engine_;
    std::unique_ptr<AdvertProvider> adverts_;
    std::unique_ptr<GameServicesProvider> gameServices_;
    std::unique_ptr<SavedGamesProvider> savedGames_;
    std::unique_ptr<ReminderProvider> reminders_;
};

}  // namespace skarveld
