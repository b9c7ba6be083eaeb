#pragma once
/// The GLSL ES 3.00 sources of the renderer. A software rasteriser pays per pixel for every
/// instruction, so each stays short.

namespace skarveld::shaders {

// Every mesh, particle, trail, line and text quad shares one vertex layout.
inline constexpr const char* kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aBaked;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vBaked;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTextureST.xy + uTextureST.zw;
    vColor = aColor;
    vBaked = aBaked;
    gl_Position = uViewProjection * world;
}
)";

// Compiled once per MODE: 0 lit, 1 unlit, 2 additive (fog fades it to nothing rather than to the fog
// colour). A software rasteriser runs both sides of a branch on a uniform, so each mode is its own program
// and an unlit wall never pays for the lighting. The renderer puts the "#define MODE n" line in front.
inline constexpr const char* kSurfaceFragment = R"(
precision mediump float;
// Positions and distances in high precision: at medium precision a squared distance overflows past
// about 256 m, and far streets, towers and the sky would come out as flat fog colour.
in highp vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vBaked;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uSmoothness;
uniform samplerCube uReflection;
uniform float uReflectionOn;
uniform highp vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform highp vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor * vColor * texture(uTexture, vUv);
    vec3 color = albedo.rgb;
    highp float distance = length(vWorld - uCameraPosition);
    highp float clear = uFog.z > 0.5 ? clamp((uFog.y - distance) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 1.0;
#if MODE == 0
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    vec3 h = normalize(v - uSunDirection);
    float shine = pow(max(dot(n, h), 0.0), 8.0 + uSmoothness * 120.0) * uSmoothness;
    color = albedo.rgb * (uAmbient + uSunColor * diffuse + vBaked) * (1.0 - 0.6 * uMetallic);
    float edge = 1.0 - max(dot(n, v), 0.0);
    float edge2 = edge * edge;
    float fresnel = 0.04 + 0.96 * edge2 * edge2 * edge;  // the fifth power without pow's exp and log
    vec3 mirrored = texture(uReflection, reflect(-v, n)).rgb;
    color += uReflectionOn * mirrored * uSmoothness * mix(fresnel, 1.0, uMetallic) * mix(vec3(1.0), albedo.rgb, uMetallic);
    color += uSunColor * shine + uEmission;
#else
    color += uEmission;
#endif
#if MODE == 2
    fragColor = vec4(color * albedo.a * clear, 1.0);
#else
    fragColor = vec4(mix(uFogColor, color, clear), albedo.a);
#endif
}
)";

// Drops that sit, slide and, with speed, streak outward from the centre of the glass.
inline constexpr const char* kRainFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform float uRainTime;
uniform float uRadialBlend;
uniform float uDistortion;
uniform vec4 uDensity;  // drops across and up the glass
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    vec2 centred = vUv - 0.5;
    vec2 outward = normalize(centred + vec2(0.0001));
    vec2 flow = mix(vec2(0.0, -1.0), outward, uRadialBlend);
    vec2 p = vUv * max(uDensity.xy, vec2(1.0));
    p -= flow * uRainTime * (0.3 + uRadialBlend);
    vec2 cell = floor(p);
    vec2 f = fract(p) - 0.5;
    float seed = hash(cell);
    vec2 at = vec2(hash(cell + 3.1), hash(cell + 7.7)) - 0.5;
    vec2 d = f - at * 0.6;
    float stretch = 1.0 + 3.0 * uRadialBlend;
    d = d - flow * dot(d, flow) * (1.0 - 1.0 / stretch);
    float drop = smoothstep(0.18, 0.05, length(d)) * step(0.45, seed);
    fragColor = vec4(uColor.rgb, drop * uColor.a * (0.35 + uDistortion * 2.0));
}
)";

// A triangle that covers the screen, for the image passes.
inline constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBrightFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float peak = max(c.r, max(c.g, c.b));
    fragColor = vec4(c * max(peak - uThreshold, 0.0) / max(1.0 - uThreshold, 0.001) / max(peak, 0.001), 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    vec3 sum = texture(uSource, vUv).rgb * 0.227;
    sum += (texture(uSource, vUv + uStep * 1.385).rgb + texture(uSource, vUv - uStep * 1.385).rgb) * 0.316;
    sum += (texture(uSource, vUv + uStep * 3.231).rgb + texture(uSource, vUv - uStep * 3.231).rgb) * 0.070;
    fragColor = vec4(sum, 1.0);
}
)";

// The 3D view scaled to the window, with glow added and the colour graded, and the interface laid
// over it in the same pass: a second full-window pass with blending costs the rasteriser as much again.
// Compiled with GLOW 1 or 0: without glow (low quality) no pixel of the window samples the glow.
inline constexpr const char* kCompositeFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform sampler2D uCurve;
uniform sampler2D uOverlay;  // rows from the top
uniform float uOverlayOn;
uniform float uOverlayBgra;  // 1 when the overlay's bytes come blue first
uniform float uGlowIntensity;
uniform int uGrade;
uniform float uSaturation;
uniform float uTemperature;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
#if GLOW == 1
    c += texture(uGlow, vUv).rgb * uGlowIntensity;
#endif
    if (uGrade == 1) {
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = mix(vec3(luma), c, uSaturation);
        c *= vec3(1.0 + 0.2 * uTemperature, 1.0 + 0.03 * uTemperature, 1.0 - 0.2 * uTemperature);
        c = clamp(c, 0.0, 1.0);
        c = vec3(texture(uCurve, vec2(c.r, 0.5)).r, texture(uCurve, vec2(c.g, 0.5)).g, texture(uCurve, vec2(c.b, 0.5)).b);
    }
    vec4 ui = texture(uOverlay, vec2(vUv.x, 1.0 - vUv.y)) * uOverlayOn;
    ui = mix(ui, ui.bgra, uOverlayBgra);
    fragColor = vec4(mix(c, ui.rgb, ui.a), 1.0);
}
)";

}  // namespace skarveld::shaders
