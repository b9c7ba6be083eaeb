#pragma once
/// How a surface looks: a shader and the named properties that the rules write ("_Color",
/// "_EmissionColor", "_MainTex", …). Renderers share materials; a rule that wants its own copies one.

#include <map>
#include <memory>
#include <string>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace skarveld {

enum class Shader {
    Lit,             ///< Sun, ambient, baked vertex light, cube reflection, emission, fog.
    Unlit,           ///< Colour times texture, fog.
    Transparent,     ///< Unlit, alpha blended, no depth writes.
    Additive,        ///< Glowing effects: particles, trails, neon.
    WindshieldRain,  ///< Animated drops running over a quad in front of the camera.
};

class Material {
public:
    explicit Material(Shader shader = Shader::Lit, std::string name = {}) : shader(shader), name(std::move(name)) {}

    Shader shader;
    std::string name;
    /// Draws after opaque surfaces of a lower queue; blended shaders draw last, far to near.
    int renderQueue = 0;

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
    /// Sets or, with nullptr, removes a texture.
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    void SetCubemap(const std::string& property, std::shared_ptr<Cubemap> cubemap);
    /// Scale (x, y) and offset (z, w) of a texture's uvs, as "_NormalMap_ST" style properties hold them.
    void SetTextureOffset(const std::string& property, const Vector2& offset);
    void SetTextureScale(const std::string& property, const Vector2& scale);

    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    Color GetColor(const std::string& property, const Color& fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    std::shared_ptr<Cubemap> GetCubemap(const std::string& property) const;
    Vector2 GetTextureOffset(const std::string& property) const;
    Vector2 GetTextureScale(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }
    bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }
    bool HasTexture(const std::string& property) const { return textures_.count(property) > 0; }

    // The common properties by their usual names.
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<Cubemap>> cubemaps_;
    std::map<std::string, Vector4> transforms_;  ///< Per texture: scale x, y and offset x, y.
};

}  // namespace skarveld
