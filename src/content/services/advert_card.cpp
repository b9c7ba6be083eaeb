/*
 * Polls a local advert provider on each update and copies its state onto the card: visible unless
 * the state is None, with a text that counts down and then announces the reward. Closing is only
 * passed on to the provider; the card itself disappears when a later update reads None.
 */
#include "content/services/advert_card.h"

#include <fmt/format.h>

#include "localization/localize_manager.h"
#include "platform/online/local_advert_provider.h"
#include "platform/widgets/text.h"

namespace skarveld {

void AdvertCard::Close() {
    if (provider != nullptr) provider->CloseCard();
}

void AdvertCard::OnUpdate() {
    if (provider == nullptr) return;
    LocalAdvertProvider::CardState state = provider->Card();
    Object* shown = card.Get();
    if (shown != nullptr && shown->ActiveSelf() != (state != LocalAdvertProvider::CardState::None))
        shown->SetActive(state != LocalAdvertProvider::CardState::None);
    int seconds = state == LocalAdvertProvider::CardState::Counting ? provider->SecondsLeft() : 0;
    // None returns before the number is stored, so the last text stays under the hidden card, and
    // the text is rebuilt only when the whole second changes.
    if (seconds == shownSeconds || state == LocalAdvertProvider::CardState::None) return;
    shownSeconds = seconds;
    Text* text = countdown.Get();
    if (text == nullptr) return;
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    text->SetText(state == LocalAdvertProvider::CardState::Paid
                      ? words.Convert("REWARD EARNED")
                      : fmt::format("{} {}", words.Convert("REWARD IN"), seconds));
}

}  // namespace skarveld
