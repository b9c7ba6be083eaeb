/*
 * Keeps templates by path and resources by type and path, making a resource on its first load and
 * sharing it from then on.
 */
#include "platform/scene/resources.h"

namespace skarveld {

void Resources::RegisterTemplate(const std::string& path, Template recipe) {
    // "Boxes/SilverBox" gives "SilverBox"; without a '/', npos + 1 wraps to 0 and the whole path
    // is kept.
    if (recipe.name.empty()) recipe.name = path.substr(path.rfind('/') + 1);
    templates_[path] = std::move(recipe);
}

const Template* Resources::FindTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

std::shared_ptr<void> Resources::LoadErased(const Key& key) {
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    auto maker = makers_.find(key);
    if (maker == makers_.end()) return nullptr;
    std::shared_ptr<void> made = maker->second();
    if (made) cache_[key] = made;
    return made;
}

void Resources::UnloadUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one is the cache's own hold.
        it = it->second.use_count() <= 1 ? cache_.erase(it) : std::next(it);
    }
}

}  // namespace skarveld
