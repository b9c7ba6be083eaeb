/*
 * Stores a material's textures, cubemaps and uv transforms in maps keyed by property name, next to
 * its floats and colours. Writing null erases an entry, so HasTexture never reports a null
 * texture, and a getter that finds no entry returns a fallback without adding one. Uv transforms
 * are kept apart from the textures, so they can be set before a texture is and survive its
 * removal.
 */
#include "platform/render/material.h"

namespace skarveld {

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    if (texture) {
        textures_[property] = std::move(texture);
    } else {
        textures_.erase(property);
    }
}

void Material::SetCubemap(const std::string& property, std::shared_ptr<Cubemap> cubemap) {
    if (cubemap) {
        cubemaps_[property] = std::move(cubemap);
    } else {
        cubemaps_.erase(property);
    }
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
    // An existing entry is left as it is, so a scale set earlier survives. A new one starts at
    // scale 1, so an offset of (0.5, 0) on a fresh property stores (1, 1, 0.5, 0).
    auto [it, added] = transforms_.try_emplace(property, Vector4{1, 1, 0, 0});
    it->second.z = offset.x;
    it->second.w = offset.y;
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) {
    auto [it, added] = transforms_.try_emplace(property, Vector4{1, 1, 0, 0});
    it->second.x = scale.x;
    it->second.y = scale.y;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& property, const Color& fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Cubemap> Material::GetCubemap(const std::string& property) const {
    auto it = cubemaps_.find(property);
    return it == cubemaps_.end() ? nullptr : it->second;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto it = transforms_.find(property);
    return it == transforms_.end() ? Vector2{0, 0} : Vector2{it->second.z, it->second.w};
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    auto it = transforms_.find(property);
    return it == transforms_.end() ? Vector2{1, 1} : Vector2{it->second.x, it->second.y};
}

}  // namespace skarveld
