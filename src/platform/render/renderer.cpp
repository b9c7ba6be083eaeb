/*
 * Draws each frame with OpenGL ES: the 3D view into an off-screen target, an optional glow, then a
 * full-screen pass that joins view, glow, grading and interface in a window-sized target, which is
 * copied to the window. Present runs these steps; DrawView walks the loaded scenes once, then
 * culls, sorts and draws for each camera through RendererFrame. Renderer::Gpu keeps the GL objects
 * between frames. Meshes and textures are copied there on first use, refreshed when their version
 * changes and swept out once their source is gone. GL work needs the window's context to be
 * current.
 */
#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shaders.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/render_pose.h"
#include "platform/system/log.h"

namespace skarveld {
namespace {

constexpr int kGlowDivisor = 4;     // the glow is blurred at a quarter of the view's size
constexpr int kCurveSamples = 256;  // entries of the colour-curve lookup
constexpr int kSweepFrames = 120;   // frames between dropping copies of meshes and textures gone
constexpr int kSurfaceModes = 3;    // lit, unlit, additive: one surface program each

/// The surface fragment source for one mode, the mode fixed at compile time.
std::string SurfaceFragment(int mode) {
    // GLSL wants `#version` before anything else, so the define goes after it and the shared
    // source must not carry a version line of its own.
    return "#version 300 es\n#define MODE " + std::to_string(mode) + "\n" + shaders::kSurfaceFragment;
}

/// The one vertex layout: position, normal, uv, colour, baked light.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;
    Vector3 baked;
};

// A linked shader program with its uniform locations remembered by name. It has no destructor that
// frees the GL object, so temporaries can be assigned into Gpu without deleting the program they
// hand over; Destroy must be called by hand while the context is current.
class Program {
public:
    Program() = default;
    Program(const char* vertex, const char* fragment) {
        const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        // A failed link is logged and the object is kept, so the constructor does not throw and
        // construction of the renderer goes on.
        if (!ok) {
            char text[1024] = {};
            glGetProgramInfoLog(id_, sizeof text, nullptr, text);
            Log::Error("a shader did not link: {}", text);
        }
        // The shaders are still attached, so GL only marks them for deletion here and frees them
        // together with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
    }
    GLuint Id() const { return id_; }
    /// The view whose shared uniforms the program holds now.
    unsigned long long viewStamp = 0;
    GLint At(const char* name) {
        // A name the program does not use is remembered as -1. GL ignores uniform calls on
        // location -1, so callers may set uniforms that one shader variant has and another lacks.
        auto it = locations_.find(name);
        if (it != locations_.end()) return it->second;
        return locations_[name] = glGetUniformLocation(id_, name);
    }
    void Destroy() {
        if (id_) glDeleteProgram(id_);
        id_ = 0;
    }

private:
    static GLuint Compile(GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char text[1024] = {};
            glGetShaderInfoLog(shader, sizeof text, nullptr, text);
            Log::Error("a shader did not compile: {}", text);
        }
        return shader;
    }
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

/// A colour texture with an optional depth buffer to draw into.
struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    void Ensure(int w, int h, bool withDepth) {
        // `withDepth` is not part of this test, so each target has to be asked for with the same
        // value every time: Present passes true for the scene and false for the frame and glow
        // targets.
        if (w == width && h == height && framebuffer) return;
        // Size and attachments are rebuilt from nothing, so the old picture is lost on a resize.
        // The new framebuffer is left bound; callers bind the one they draw into afterwards.
        Destroy();
        width = w;
        height = h;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, which this texture does not have; without
        // a plain filter it would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("a {}x{} drawing target is incomplete", w, h);
    }
    void Destroy() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        framebuffer = color = depth = 0;
        width = height = 0;
    }
};

// The GL copy of one mesh. `source` tells whether the mesh still lives and is the same one, and
// `version` is the mesh version last uploaded. Meshes start at version 1, so the 0 here forces the
// first upload.
struct MeshCopy {
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    GLuint vao = 0, vertices = 0, indices = 0;
};

// The GL copy of a texture or a cubemap. The source is held as `const void` so that both kinds fit
// in one map keyed by address.
struct TextureCopy {
    std::weak_ptr<const void> source;
    std::uint64_t version = 0;
    GLuint id = 0;
};

// Interleaves the mesh's separate arrays. An optional array that is empty or too short is filled
// per vertex with a default: normal up, uv 0, white, no baked light. The positions alone decide
// the vertex count.
std::vector<Vertex> VerticesOf(const Mesh& mesh) {
    std::vector<Vertex> out(mesh.positions.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.positions[i];
        out[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up;
        out[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{0.0f};
        out[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        out[i].baked = i < mesh.bakedLight.size() ? mesh.bakedLight[i] : Vector3{0.0f};
    }
    return out;
}

/// A byte offset into the bound buffer, in the pointer form that the drawing calls take it in.
const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): the API's own convention
}

// Needs the target vertex array and its vertex buffer bound beforehand, since GL records the
// currently bound array buffer with each attribute. Program binds no attribute names, so numbers 0
// to 4 have to agree with the locations in the vertex shader.
void DescribeLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, baked)));
}

/// The six planes of a view, inward facing, from a view-projection matrix.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        // Matrices are stored by column, so a row is gathered across the four columns. A point is
        // in view when -w <= x, y, z <= w in clip space; each of the six inequalities becomes one
        // sum or difference of rows.
        const auto row = [&](int i) { return Vector4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
    }
    bool SeesSphere(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes) {
            // The planes are not of unit length, so the radius is scaled to match. For plane (0,
            // 0, 2, -2), centre z 0.5 and radius 0.6, the value is -1 against a limit of -1.2, and
            // the sphere is kept.
            const float length = glm::length(Vector3{p});
            if (Dot(Vector3{p}, centre) + p.w < -radius * length) return false;
        }
        // The test errs towards drawing: a sphere outside the view near an edge or corner can pass
        // when no single plane has all of it on the outer side.
        return true;
    }
};

/// Whether any of a box, grown by `margin` on every side, lies in the view.
bool SeesBox(const Frustum& frustum, const Vector3& low, const Vector3& high, float margin) {
    // SeesPoints starts with low at the largest float and high at the lowest, so a run without
    // points arrives here inverted.
    if (low.x > high.x) return false;  // nothing in it
    // The box is tested through the sphere round it: a 2 x 2 x 1 box has a diagonal of 3 and so a
    // radius of 1.5, plus the margin.
    return frustum.SeesSphere((low + high) * 0.5f, Distance(low, high) * 0.5f + margin);
}

/// The same for the box round a run of points, each read from an element by `position`.
template <class Points, class Position>
bool SeesPoints(const Frustum& frustum, const Points& points, Position position, float margin) {
    Vector3 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const auto& point : points) {
        low = glm::min(low, position(point));
        high = glm::max(high, position(point));
    }
    return SeesBox(frustum, low, high, margin);
}

}  // namespace

// All GL objects and drawing state that outlive a frame. Nothing in it frees itself on the GL
// side: the Renderer's destructor, the sweep in Present and the copy functions of RendererFrame do
// that.
struct Renderer::Gpu {
    Program surface[kSurfaceModes], rain, bright, blur;
    Program composite[2];  ///< Without and with glow.
    GLuint emptyVao = 0;
    // One vertex array and buffer pair shared by all geometry built during the frame; DrawStream
    // refills it for each draw.
    GLuint streamVao = 0, streamVertices = 0, streamIndices = 0;
    // `white` and `blackCube` are bound where a sampler has no real texture to read; `curve` and
    // `overlay` are filled later by Present and SetOverlay.
    GLuint white = 0, blackCube = 0, curve = 0, overlay = 0;
    int overlayWidth = 0, overlayHeight = 0;
    bool hasOverlay = false;
    bool overlayBgra = false;
    bool overlayOpaque = false;      ///< The overlay covers every pixel: nothing of the 3D view shows.
    bool interfaceReplaced = false;  ///< A scene went since the last frame, and its interface with it.
    std::function<void()> overlaySource;
    Target scene, glowA, glowB, frame;
    // Keyed by address, which a later mesh may reuse after the first is freed. The weak pointer in
    // each entry settles whether the entry belongs to the mesh asked for.
    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unordered_map<const void*, TextureCopy> textures;
    // The curves that the lookup texture was last built from, kept so that Present rebuilds it
    // only on a change.
    std::vector<float> curveSource[3];
    // These three defaults are shared by everything drawn without a material of its own, so a
    // change to one would show on all of them.
    std::shared_ptr<Material> additive = std::make_shared<Material>(Shader::Additive, "Default additive");
    std::shared_ptr<Material> unlit = std::make_shared<Material>(Shader::Unlit, "Default unlit");
    std::shared_ptr<Material> transparent = std::make_shared<Material>(Shader::Transparent, "Default transparent");
    int framesSinceSweep = 0;
    // Runs on across frames and is never reset, because the programs that remember a stamp also
    // live across frames. The first view gets 1, which differs from a new program's 0.
    unsigned long long viewStamps = 0;  ///< Views drawn so far, each camera of each frame one.
    std::vector<Vertex> streamScratch;
    std::vector<std::uint32_t> streamIndexScratch;
};

namespace {

/// One thing to draw this frame from a camera.
struct DrawItem {
    const Mesh* mesh = nullptr;
    // Keeps the mesh alive while the item waits in a list. The material below is a bare pointer
    // and relies on its renderer holding it until drawing is done.
    std::shared_ptr<const Mesh> meshHolder;
    Mesh::SubMesh range;
    const Material* material = nullptr;
    Matrix4 model{1.0f};
    float distance = 0.0f;                           // m from the camera, for sorting blended items
    std::shared_ptr<const Texture> textureOverride;  ///< Text rasters.
    Color tint = Color::White();
};

/// Everything in the active parts of the loaded scenes that the renderer draws, in scene order, found
/// in one walk over the objects.
struct Drawables {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trails;
    std::vector<LineRenderer*> lines;
    std::vector<TextMesh*> texts;

    // The lists hold bare pointers, so they serve one DrawView call and must not be kept. Whether
    // a component is enabled is left to the drawing loops.
    static Drawables Of(Engine& engine) {
        Drawables found;
        for (Scene* scene : engine.Scenes().LoadedScenes())
            for (Object* root : scene->RootObjects()) found.Collect(*root);
        return found;
    }

private:
    void Collect(const Object& object) {
        // An inactive object ends the walk for its whole subtree.
        if (!object.ActiveInHierarchy()) return;
        for (const auto& owned : object.Components()) {
            Component* component = owned.get();
            if (component->IsDestroyed()) continue;
            // All six kinds are final: the exact type tells them apart.
            const std::type_info& type = typeid(*component);
            // An exact type comparison does not match derived classes, so a kind that stops being
            // final would need another test here.
            if (type == typeid(MeshRenderer))
                renderers.push_back(static_cast<MeshRenderer*>(component));
            else if (type == typeid(TextMesh))
                texts.push_back(static_cast<TextMesh*>(component));
            else if (type == typeid(Camera))
                cameras.push_back(static_cast<Camera*>(component));
            else if (type == typeid(ParticleSystem))
                particleSystems.push_back(static_cast<ParticleSystem*>(component));
            else if (type == typeid(TrailRenderer))
                trails.push_back(static_cast<TrailRenderer*>(component));
            else if (type == typeid(LineRenderer))
                lines.push_back(static_cast<LineRenderer*>(component));
        }
        for (const Object* child : object.Children()) Collect(*child);
    }
};

bool Blended(const Material& material) {
    return material.shader == Shader::Transparent || material.shader == Shader::Additive ||
           material.shader == Shader::WindshieldRain;
}

/// Where a smaller level's texel centre falls between two texels of the level above: the pair of
/// texels along one axis and the weight of the second, as a linear filter samples it.
struct Tap {
    int low, high;
    float weight;
};

// Works out the sample pairs for one axis once, so HalfSize can reuse them for each row and
// column.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const float ratio = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        // Texel centres lie at half positions. From 5 texels to 2 the ratio is 2.5: the first
        // centre falls at 0.75, between texels 0 and 1 with weight 0.75, and the second at 3.25,
        // between 3 and 4 with weight 0.25.
        const float at = (static_cast<float>(i) + 0.5f) * ratio - 0.5f;
        const int low = static_cast<int>(std::floor(at));
        // The clamp matters at the far edge and for an axis already one texel long, where both
        // taps become texel 0.
        taps[static_cast<std::size_t>(i)] = {std::clamp(low, 0, from - 1), std::clamp(low + 1, 0, from - 1),
                                             at - static_cast<float>(low)};
    }
    return taps;
}

/// The next smaller mipmap level, each texel the linear blend of the level above at its centre.
Picture HalfSize(const Picture& image) {
    Picture half;
    // Halving rounds down but stops at 1, which is the size GL demands of each mipmap level. An 8
    // x 2 picture goes to 4 x 1, 2 x 1 and 1 x 1.
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    const std::vector<Tap> across = Taps(image.width, half.width), down = Taps(image.height, half.height);
    const auto texel = [&](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]; };
    std::uint8_t* out = half.rgba.data();
    for (const Tap& row : down) {
        for (const Tap& column : across) {
            const std::uint8_t *a = texel(column.low, row.low), *b = texel(column.high, row.low);
            const std::uint8_t *c = texel(column.low, row.high), *d = texel(column.high, row.high);
            for (int channel = 0; channel < 4; ++channel) {
                const float top = a[channel] + (b[channel] - a[channel]) * column.weight;
                const float bottom = c[channel] + (d[channel] - c[channel]) * column.weight;
                *out++ = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * row.weight));
            }
        }
    }
    return half;
}

// Replaces the picture of an existing texture name and sets its filters and wrapping. It leaves
// the texture bound to the active unit.
void Upload(GLuint texture, const Picture& image, bool smooth, bool repeat) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The smaller levels are made here rather than by the driver: a software rasteriser makes each level
    // with a drawing pass of its own, which costs tens of milliseconds even for a small picture.
    if (smooth && image.width * image.height > 1) {
        Picture level = HalfSize(image);
        // The chain has to run down to 1 x 1, otherwise the texture is incomplete for the mipmap
        // filter set below. A picture of one texel needs no further level and skips this block.
        for (int index = 1;; ++index) {
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
            if (level.width * level.height == 1) break;
            level = HalfSize(level);
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}  // namespace

// The drawing state of one Present call: which program is in use, and the matrices and axes of the
// current camera. SetCamera has to run before any Draw. It refers to Gpu, settings and statistics
// owned by the Renderer and must not outlive them.
class RendererFrame {
public:
    RendererFrame(Renderer::Gpu& gpu, const RenderSettings& settings, FrameStats& stats)
        : gpu_(gpu), settings_(settings), stats_(stats) {}

    GLuint TextureFor(const std::shared_ptr<const Texture>& texture) {
        // A texture that is not set or has no width yet draws as plain white, which leaves only
        // the material's colours.
        if (!texture || texture->Width() == 0) return gpu_.white;
        auto& copy = gpu_.textures[texture.get()];
        // Either the entry is new, or its address once belonged to another texture. Resetting the
        // entry also sets its version back to 0, so the pixels are uploaded afresh if the
        // texture's version is not 0.
        if (copy.source.expired() || copy.source.lock() != texture) {
            if (copy.id) glDeleteTextures(1, &copy.id);
            copy = {};
            copy.source = texture;
        }
        if (!copy.id) glGenTextures(1, &copy.id);
        if (copy.version != texture->Version()) {
            // `smooth` and `wrap` are read at upload, so changing them takes effect here only once
            // the texture's version changes as well.
            Upload(copy.id, texture->Pixels(), texture->smooth, texture->wrap == Texture::Wrap::Repeat);
            copy.version = texture->Version();
        }
        return copy.id;
    }

    GLuint CubemapFor(const std::shared_ptr<const Cubemap>& cube) {
        // 0 tells Draw to bind the black cube and switch reflection off.
        if (!cube) return 0;
        auto& copy = gpu_.textures[cube.get()];
        if (copy.source.expired() || copy.source.lock() != cube) {
            if (copy.id) glDeleteTextures(1, &copy.id);
            copy = {};
            copy.source = cube;
        }
        if (!copy.id) glGenTextures(1, &copy.id);
        if (copy.version != cube->Version()) {
            // This binds on whichever unit is active. Draw calls it with unit 0 active, where the
            // cube target is separate from the 2D texture just bound there.
            glBindTexture(GL_TEXTURE_CUBE_MAP, copy.id);
            for (int face = 0; face < 6; ++face)
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, cube->Size(), cube->Size(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, cube->Face(face).data());
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            copy.version = cube->Version();
        }
        return copy.id;
    }

    // Returns the GL copy of a mesh, uploading it when it is new or its version has moved.
    // Changing a mesh's arrays without MarkChanged leaves the old copy in use. The reference stays
    // valid until the sweep erases the entry.
    MeshCopy& MeshFor(const std::shared_ptr<const Mesh>& mesh) {
        auto& copy = gpu_.meshes[mesh.get()];
        if (copy.source.expired() || copy.source.lock() != mesh) {
            Release(copy);
            copy.source = mesh;
        }
        if (copy.version != mesh->Version()) {
            if (!copy.vao) {
                glGenVertexArrays(1, &copy.vao);
                glGenBuffers(1, &copy.vertices);
                glGenBuffers(1, &copy.indices);
            }
            // Indices past the vertices would read outside the buffer: they are dropped here.
            std::vector<std::uint32_t> indices;
            indices.reserve(mesh->indices.size());
            // An index past the positions is replaced by 0 rather than removed, so the list keeps
            // its length and the sub-mesh ranges still point at the same triangles.
            for (std::uint32_t i : mesh->indices) indices.push_back(i < mesh->positions.size() ? i : 0);
            const std::vector<Vertex> vertices = VerticesOf(*mesh);
            // The vertex array has to be bound before the index buffer, because the index buffer
            // binding is stored in it. It is unbound again below so that later buffer work cannot
            // alter it.
            glBindVertexArray(copy.vao);
            glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                         GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            DescribeLayout();
            glBindVertexArray(0);
            copy.version = mesh->Version();
        }
        return copy;
    }

    // Clearing the entry after the deletes also drops the source and version, so the entry can be
    // filled again as if new.
    static void Release(MeshCopy& copy) {
        if (copy.vao) glDeleteVertexArrays(1, &copy.vao);
        if (copy.vertices) glDeleteBuffers(1, &copy.vertices);
        if (copy.indices) glDeleteBuffers(1, &copy.indices);
        copy = {};
    }

    void SetCamera(const Camera& camera, float aspect) {
        // A new stamp for each camera makes Draw send the shared uniforms again to each surface
        // program it uses.
        viewStamp_ = ++gpu_.viewStamps;
        view_ = camera.View();
        projection_ = camera.Projection(aspect);
        viewProjection_ = projection_ * view_;
        cameraPosition_ = TransformPoint(RenderPose::DrawMatrix(camera.GameObject()), Vec3::Zero);
        const Matrix4 inverseView = glm::inverse(view_);
        // The first two columns of the inverse view are the camera's right and up directions in
        // world space; particles are spread along them to face the viewer.
        cameraRight_ = Normalized(Vector3{inverseView[0]});
        cameraUp_ = Normalized(Vector3{inverseView[1]});
        cameraForward_ = Normalized(Vector3{inverseView[2]});
    }

    const Matrix4& ViewProjection() const { return viewProjection_; }
    const Vector3& CameraPosition() const { return cameraPosition_; }
    const Vector3& CameraRight() const { return cameraRight_; }
    const Vector3& CameraUp() const { return cameraUp_; }
    const Vector3& CameraForward() const { return cameraForward_; }

    void Draw(const DrawItem& item, GLuint vao) {
        const Material& m = *item.material;
        if (m.shader == Shader::WindshieldRain) {
            DrawRain(item, vao);
            return;
        }
        // Indexes the surface programs in the order lit, unlit, additive. A transparent material
        // therefore uses the unlit program and differs from it by its blending.
        const int mode = m.shader == Shader::Lit ? 0 : (m.shader == Shader::Additive ? 2 : 1);
        Program& p = gpu_.surface[mode];
        Use(p);
        SetBlend(m.shader);
        // What the whole view shares goes to each program once per camera, not once per draw.
        if (p.viewStamp != viewStamp_) {
            // The stamp lives in the program, so with three surface programs in use a camera costs
            // three uploads, however often the draws switch between them.
            p.viewStamp = viewStamp_;
            SetViewUniforms(p);
        }
        glUniformMatrix4fv(p.At("uModel"), 1, GL_FALSE, &item.model[0][0]);
        // The inverse transpose keeps normals at right angles to their surface under uneven scale,
        // where the model matrix itself would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(p.At("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
        // Paint rules write "_DiffuseColor"/"_DiffuseMap", the others "_Color"/"_MainTex": both apply.
        const Color a = m.GetColor("_Color"), b = m.GetColor("_DiffuseColor"), t = item.tint;
        const Color c{a.r * b.r * t.r, a.g * b.g * t.g, a.b * b.b * t.b, a.a * b.a * t.a};
        glUniform4f(p.At("uColor"), c.r, c.g, c.b, c.a);
        // `_DiffuseMap` is chosen when it is set and `_MainTex` is not. Scale and offset are read
        // under the chosen name too, even when a text raster replaces the texture.
        const char* textureName = m.HasTexture("_MainTex") || !m.HasTexture("_DiffuseMap") ? "_MainTex" : "_DiffuseMap";
        const std::shared_ptr<const Texture> texture =
            item.textureOverride ? item.textureOverride : m.GetTexture(textureName);
        const Vector2 scale = m.GetTextureScale(textureName), offset = m.GetTextureOffset(textureName);
        glUniform4f(p.At("uTextureST"), scale.x, scale.y, offset.x, offset.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
        const Color e = m.GetColor("_EmissionColor", Color::Black());
        glUniform3f(p.At("uEmission"), e.r, e.g, e.b);
        glUniform1f(p.At("uMetallic"), Mathf::Clamp01(m.GetFloat("_Metallic")));
        // `_Glossiness` is the fallback for materials that do not set `_Smoothness`.
        glUniform1f(p.At("uSmoothness"), Mathf::Clamp01(m.GetFloat("_Smoothness", m.GetFloat("_Glossiness"))));
        std::shared_ptr<const Cubemap> cube = m.GetCubemap("_ReflectionMap");
        if (!cube) cube = settings_.reflection;
        const GLuint cubeId = cube ? CubemapFor(cube) : 0;
        glActiveTexture(GL_TEXTURE1);
        // The shader's cube sampler still needs a complete cube texture on its unit when nothing
        // reflects, so the black one is bound and the flag below turns the effect off.
        glBindTexture(GL_TEXTURE_CUBE_MAP, cubeId ? cubeId : gpu_.blackCube);
        glUniform1f(p.At("uReflectionOn"), cubeId ? 1.0f : 0.0f);
        Submit(vao, item.range);
    }

    void Use(Program& program) {
        // This holds as long as the surface and rain draws of a frame go through Use. The glow and
        // final passes call glUseProgram directly, which is fine because no Draw follows them in
        // the frame.
        if (current_ == program.Id()) return;
        glUseProgram(program.Id());
        current_ = program.Id();
    }

    void SetViewUniforms(Program& p) {
        glUniformMatrix4fv(p.At("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
        // The 2D and cube samplers need different units: GL refuses to draw when samplers of two
        // kinds name the same one.
        glUniform1i(p.At("uTexture"), 0);
        glUniform1i(p.At("uReflection"), 1);
        glUniform3f(p.At("uCameraPosition"), cameraPosition_.x, cameraPosition_.y, cameraPosition_.z);
        const Vector3 sun = Normalized(settings_.sunDirection);
        glUniform3f(p.At("uSunDirection"), sun.x, sun.y, sun.z);
        glUniform3f(p.At("uSunColor"), settings_.sunColor.r, settings_.sunColor.g, settings_.sunColor.b);
        glUniform3f(p.At("uAmbient"), settings_.ambientLight.r, settings_.ambientLight.g, settings_.ambientLight.b);
        const FogSettings& fog = settings_.fog;
        glUniform3f(p.At("uFog"), fog.startDistance, fog.endDistance, fog.enabled ? 1.0f : 0.0f);
        glUniform3f(p.At("uFogColor"), fog.color.r, fog.color.g, fog.color.b);
    }

    // Draws windscreen rain with a program of its own. It does not take part in the view stamps,
    // so the view-projection matrix is sent with each draw.
    void DrawRain(const DrawItem& item, GLuint vao) {
        const Material& m = *item.material;
        Program& p = gpu_.rain;
        Use(p);
        SetBlend(Shader::Transparent);
        glUniformMatrix4fv(p.At("uModel"), 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix4fv(p.At("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
        // The rain program shares the surface vertex shader, which takes this uniform; scale 1 and
        // offset 0 pass the mesh's uv through as they are.
        glUniform4f(p.At("uTextureST"), 1, 1, 0, 0);
        const Color c = m.GetColor("_Color", Color{0.8f, 0.9f, 1.0f, 0.6f});
        glUniform4f(p.At("uColor"), c.r, c.g, c.b, c.a);
        glUniform1f(p.At("uRainTime"), m.GetFloat("_RainTime"));
        glUniform1f(p.At("uRadialBlend"), Mathf::Clamp01(m.GetFloat("_RadialBlend")));
        glUniform1f(p.At("uDistortion"), m.GetFloat("_Distortion", 0.2f));
        const Vector2 density = m.GetTextureScale("_NormalMap");
        // The tiling of `_NormalMap` is used as a number here, not to sample a map: a scale of (2,
        // 3) gives a density of (8, 12).
        glUniform4f(p.At("uDensity"), density.x * 4.0f, density.y * 4.0f, 0, 0);
        Submit(vao, item.range);
    }

    void Submit(GLuint vao, const Mesh::SubMesh& range) {
        glBindVertexArray(vao);
        // The offset is in bytes while the range counts indices: a range starting at index 300
        // begins at byte 1200. The index type has to match the 32-bit indices uploaded by MeshFor
        // and DrawStream.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                       BufferOffset(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(range.indexCount / 3);
    }

    /// Draws geometry built this frame (particles, trails, lines, text) with one material.
    void DrawStream(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                    const Material& material, const std::shared_ptr<const Texture>& texture = nullptr,
                    const Color& tint = Color::White()) {
        if (indices.empty()) return;
        glBindVertexArray(gpu_.streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu_.streamVertices);
        // New storage is given on each call, so the driver can keep the previous contents for
        // draws still in progress instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.streamIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STREAM_DRAW);
        // The item keeps its default identity matrix, so the vertices handed to DrawStream have to
        // be in world space already.
        DrawItem item;
        item.material = &material;
        item.range = {0, static_cast<std::uint32_t>(indices.size())};
        item.textureOverride = texture;
        item.tint = tint;
        Draw(item, gpu_.streamVao);
    }

    // Sets blending and depth writing together for a kind of surface. Each case sets both, so no
    // draw inherits the depth mask of the one before.
    static void SetBlend(Shader shader) {
        switch (shader) {
            case Shader::Additive:
                glEnable(GL_BLEND);
                // The shader's output is added as it comes, so alpha has no part in this blend.
                // The result does not depend on drawing order, short of clamping.
                glBlendFunc(GL_ONE, GL_ONE);
                // Blended surfaces are still hidden by opaque ones in front, but leave no depth of
                // their own, so they do not cut holes into what is drawn behind them later.
                glDepthMask(GL_FALSE);
                break;
            case Shader::Transparent:
            case Shader::WindshieldRain:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that the target stays opaque: alpha 0.4 over 1
                // gives 0.4 + 1 * 0.6 = 1, where the colour factors would leave 0.76.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
            default:
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
        }
    }

private:
    Renderer::Gpu& gpu_;
    const RenderSettings& settings_;
    FrameStats& stats_;
    unsigned long long viewStamp_ = 0;  ///< This camera's view among all views drawn so far.
    GLuint current_ = 0;                ///< The program in use, so that it is switched only on change.
    Matrix4 view_{1.0f}, projection_{1.0f}, viewProjection_{1.0f};
    Vector3 cameraPosition_{}, cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, cameraForward_{0, 0, 1};
};

namespace {

/// Adds a quad facing the camera: centre, half extents along two directions.
void AddQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const Vector3& a, const Vector3& b,
             const Vector3& c, const Vector3& d, const Color& color, const Vector2& uvLow = {0, 0},
             const Vector2& uvHigh = {1, 1}) {
    // The four corners go round the edge in order, and the two triangles are a, b, c and a, c, d.
    // Corners a and b take the low u; a and d take the low v. Indices are offset by the vertices
    // already present, so many quads fit in one draw.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, Vec3::Up, {uvLow.x, uvLow.y}, color, {}});
    vertices.push_back({b, Vec3::Up, {uvLow.x, uvHigh.y}, color, {}});
    vertices.push_back({c, Vec3::Up, {uvHigh.x, uvHigh.y}, color, {}});
    vertices.push_back({d, Vec3::Up, {uvHigh.x, uvLow.y}, color, {}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

/// A band through points, turned to face the camera; `shape` gives width and colour along it.
template <class Shape>
void AddRibbon(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const std::vector<Vector3>& points,
               const Vector3& cameraPosition, Shape shape) {
    if (points.size() < 2) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 along = points[i + 1] - points[i];
        // Points closer than about 0.01 mm give no usable direction, so their segment is left out.
        if (SqrMagnitude(along) < 1e-10f) continue;
        const Vector3 toCamera = cameraPosition - (points[i] + points[i + 1]) * 0.5f;
        Vector3 side = Normalized(Cross(along, toCamera));
        // A unit vector has a squared length of 1, so less than 0.5 means that no side direction
        // came out, as when the segment points straight at the camera. World up then stands in for
        // the view direction.
        if (SqrMagnitude(side) < 0.5f) side = Normalized(Cross(along, Vec3::Up));
        const auto [w0, c0] = shape(i);
        const auto [w1, c1] = shape(i + 1);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The texture runs by point number, not by length: with 5 points the steps are 0, 0.25,
        // 0.5, 0.75 and 1, however far apart the points lie.
        const float v0 = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(points.size() - 1);
        vertices.push_back({points[i] - side * (w0 * 0.5f), Vec3::Up, {0, v0}, c0, {}});
        vertices.push_back({points[i] + side * (w0 * 0.5f), Vec3::Up, {1, v0}, c0, {}});
        vertices.push_back({points[i + 1] + side * (w1 * 0.5f), Vec3::Up, {1, v1}, c1, {}});
        vertices.push_back({points[i + 1] - side * (w1 * 0.5f), Vec3::Up, {0, v1}, c1, {}});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    }
}

/// Whether every pixel of a picture is fully opaque; alpha is the fourth byte in either order. Most
/// frames have a clear pixel near the top, so the answer usually comes at once.
bool Opaque(const std::uint8_t* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, in bytes, since a row may carry padding after its last pixel.
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Builds a 256 x 1 RGBA lookup with one curve in each of red, green and blue; alpha stays at 255.
std::vector<unsigned char> CurveTable(const ColorGrading& grading) {
    std::vector<unsigned char> table(std::size_t{kCurveSamples} * 4, 255);
    for (int channel = 0; channel < 3; ++channel) {
        const std::vector<float>& samples = grading.curve[static_cast<std::size_t>(channel)];
        for (int i = 0; i < kCurveSamples; ++i) {
            const float x = static_cast<float>(i) / (kCurveSamples - 1);
            float y = x;  // a curve with fewer than two points leaves the channel alone
            if (samples.size() >= 2) {
                const float at = x * static_cast<float>(samples.size() - 1);
                // The limit keeps the last input inside the list: with 3 samples and x = 1, `at`
                // is 2 and `lo` becomes 1, so the full weight falls on sample 2. For samples 0,
                // 0.2, 1, entry 64 gives about 0.1, stored as 26.
                const auto lo = std::min(static_cast<std::size_t>(at), samples.size() - 2);
                y = Mathf::LerpUnclamped(samples[lo], samples[lo + 1], at - static_cast<float>(lo));
            }
            // A value that is not finite falls back to the unchanged input before clamping, so one
            // bad sample cannot reach the integer conversion.
            table[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(channel)] =
                static_cast<unsigned char>(std::lround(Mathf::Clamp01(Mathf::IsFinite(y) ? y : x) * 255.0f));
        }
    }
    return table;
}

}  // namespace

// Builds the programs and the fixed GL objects once. The context has to be current before the
// first GL call. Targets are not made here but by Ensure, when Present first needs them.
Renderer::Renderer(Engine& engine, Window& window) : engine_(engine), window_(window), gpu_(std::make_unique<Gpu>()) {
    window_.MakeCurrent();
    Gpu& g = *gpu_;
    for (int mode = 0; mode < kSurfaceModes; ++mode)
        g.surface[mode] = Program(shaders::kSurfaceVertex, SurfaceFragment(mode).c_str());
    g.rain = Program(shaders::kSurfaceVertex, shaders::kRainFragment);
    g.bright = Program(shaders::kFullScreenVertex, shaders::kBrightFragment);
    g.blur = Program(shaders::kFullScreenVertex, shaders::kBlurFragment);
    // Two variants of the final shader are compiled, so frames without glow run one built with
    // GLOW set to 0.
    for (int glow = 0; glow < 2; ++glow) {
        const std::string source =
            "#version 300 es\n#define GLOW " + std::to_string(glow) + "\n" + shaders::kCompositeFragment;
        g.composite[glow] = Program(shaders::kFullScreenVertex, source.c_str());
    }
    // The full-screen passes draw three vertices with no vertex buffer; this array without
    // attributes is bound for them.
    glGenVertexArrays(1, &g.emptyVao);
    glGenVertexArrays(1, &g.streamVao);
    glGenBuffers(1, &g.streamVertices);
    glGenBuffers(1, &g.streamIndices);
    // The layout is recorded once, while the stream buffer is still empty. Refilling the same
    // buffer name later keeps it valid.
    glBindVertexArray(g.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.streamVertices);
    DescribeLayout();
    glBindVertexArray(0);
    const Picture white{1, 1, {255, 255, 255, 255}};
    glGenTextures(1, &g.white);
    // Without smoothing no mipmaps are made, and the nearest filter does not ask for them.
    Upload(g.white, white, false, true);
    glGenTextures(1, &g.blackCube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, g.blackCube);
    const unsigned char black[4] = {0, 0, 0, 255};
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    // Replaces the default mipmapped filter, for which this single-level cube would be incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &g.curve);
    glGenTextures(1, &g.overlay);
}

// The GL names are freed by hand with the context current, before `gpu_` itself goes. Names that
// were never created are 0, which the GL delete calls ignore.
Renderer::~Renderer() {
    window_.MakeCurrent();
    Gpu& g = *gpu_;
    for (auto& [key, copy] : g.meshes) RendererFrame::Release(copy);
    for (auto& [key, copy] : g.textures)
        if (copy.id) glDeleteTextures(1, &copy.id);
    for (Program& p : g.surface) p.Destroy();
    for (Program* p : {&g.rain, &g.bright, &g.blur, &g.composite[0], &g.composite[1]}) p->Destroy();
    for (Target* t : {&g.scene, &g.glowA, &g.glowB, &g.frame}) t->Destroy();
    glDeleteVertexArrays(1, &g.emptyVao);
    glDeleteVertexArrays(1, &g.streamVao);
    glDeleteBuffers(1, &g.streamVertices);
    glDeleteBuffers(1, &g.streamIndices);
    const GLuint textures[] = {g.white, g.blackCube, g.curve, g.overlay};
    glDeleteTextures(4, textures);
}

// Takes the interface picture for the final pass. The pixels are copied into the texture before
// this returns, so the buffer may be reused at once. A null pointer or an empty size hides the
// overlay but keeps its texture for later.
void Renderer::SetOverlay(const std::uint8_t* pixels, int width, int height, OverlayOrder order, int stride) {
    Gpu& g = *gpu_;
    g.hasOverlay = pixels != nullptr && width > 0 && height > 0;
    // Present reads this to decide whether the 3D view can be skipped, which is why the whole
    // picture is scanned for a clear pixel. A stride of 0 means tightly packed rows.
    g.overlayOpaque = g.hasOverlay && Opaque(pixels, width, height, stride > 0 ? stride : width * 4);
    if (!g.hasOverlay) return;
    // The bytes are uploaded as they are in either order; the flag is passed on to the final
    // shader.
    g.overlayBgra = order == OverlayOrder::Bgra;
    window_.MakeCurrent();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.overlay);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts row length in pixels and stride is in bytes: a picture 100 pixels wide with a
    // stride of 448 has a row length of 112.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride > 0 ? stride / 4 : 0);
    // The interface comes every frame: the texture is made once per size and then only refilled.
    if (width != g.overlayWidth || height != g.overlayHeight) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // Widgets are drawn at window size: one texel to one pixel, unless the window has just changed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.overlayWidth = width;
        g.overlayHeight = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // Row length is state that lasts, and the other uploads in this file expect tight rows, so it
    // has to go back to 0.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Renderer::SceneUnloading(Scene& scene) {
    (void)scene;
    // Just a note for the next Present that is not minimised, which then paints the interface
    // before the 3D view.
    gpu_->interfaceReplaced = true;
}

// The callback is run by Present at a moment that varies: before the 3D view, after it, or alone
// when the window is minimised.
void Renderer::SetOverlaySource(std::function<void()> paint) { gpu_->overlaySource = std::move(paint); }

// Draws the world into the scene target, once per active camera. For each one, meshes come first,
// then particles, trails, lines and text in that fixed order; only the meshes are sorted by
// distance. It leaves blending, depth and program state as the last draw set them.
void Renderer::DrawView(RendererFrame& frame, int viewWidth, int viewHeight) {
    Gpu& g = *gpu_;
    glBindFramebuffer(GL_FRAMEBUFFER, g.scene.framebuffer);
    glViewport(0, 0, viewWidth, viewHeight);
    glDisable(GL_CULL_FACE);  // thin signs and planes are seen from both sides
    // glClear obeys the depth mask, and the last blended draw may have left it off. Without this
    // line the old depths would survive the clear; the same holds for the camera clears below.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Drawables drawn = Drawables::Of(engine_);
    std::vector<Camera*> cameras;
    for (Camera* camera : drawn.cameras)
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    // Cameras with a higher depth draw later and so on top. The stable sort keeps scene order
    // between equals.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const auto& renderers = drawn.renderers;
    const auto& particleSystems = drawn.particleSystems;
    const auto& trails = drawn.trails;
    const auto& lines = drawn.lines;
    const auto& texts = drawn.texts;
    // A bias of 0 or less would cull everything that has a distance limit, so it counts as 1.
    const float lodBias = settings_.lodBias > 0.0f ? settings_.lodBias : 1.0f;
    const double now = engine_.Time().time;

    for (Camera* camera : cameras) {
        // All cameras share the whole viewport. A solid colour wipes what earlier cameras drew,
        // depth only keeps their picture but draws over it, and any other setting keeps both.
        if (camera->clearFlags == Camera::Clear::SolidColor) {
            const Color& c = camera->backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera->clearFlags == Camera::Clear::DepthOnly) {
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a later surface at exactly the same depth is drawn over the
        // earlier one.
        glDepthFunc(GL_LEQUAL);
        frame.SetCamera(*camera, static_cast<float>(viewWidth) / static_cast<float>(viewHeight));
        const Frustum frustum(frame.ViewProjection());
        const Vector3 eye = frame.CameraPosition();

        std::vector<DrawItem> opaque, blended;
        for (MeshRenderer* renderer : renderers) {
            if (!renderer->IsActiveAndEnabled() || !renderer->mesh || renderer->materials.empty()) continue;
            if (!camera->SeesLayer(renderer->GameObject().Layer())) {
                ++stats_.culled;
                continue;
            }
            const Bounds bounds = renderer->WorldBounds();
            const float radius = Magnitude(bounds.size) * 0.5f;
            // Measured to the near side of the bounding sphere, and 0 from inside it. With the
            // centre 50 m away and a radius of 8 the distance is 42, so a cull distance of 40 with
            // a bias of 1.2, a limit of 48, still draws it.
            const float distance = std::max(0.0f, Distance(bounds.center, eye) - radius);
            if ((renderer->cullDistance > 0.0f && distance > renderer->cullDistance * lodBias) ||
                !frustum.SeesSphere(bounds.center, radius)) {
                ++stats_.culled;
                continue;
            }
            // The box and distance come from the full mesh, even when the lighter one is then
            // drawn.
            std::shared_ptr<const Mesh> mesh = renderer->mesh;
            if (renderer->lodMesh && renderer->lodDistance > 0.0f && distance > renderer->lodDistance * lodBias)
                mesh = renderer->lodMesh;
            const Matrix4 model = RenderPose::DrawMatrix(renderer->GameObject());
            for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
                // With 3 sub-meshes and 2 materials the choice is 0, 1, 1: the last material
                // covers the rest.
                const auto& material = renderer->materials[static_cast<std::size_t>(
                    std::min<int>(sub, static_cast<int>(renderer->materials.size()) - 1))];
                // A car body keeps a range for every surface it could have; most have none of some.
                const Mesh::SubMesh range = mesh->SubMeshAt(sub);
                if (!material || range.indexCount == 0) continue;
                DrawItem item;
                item.mesh = mesh.get();
                item.meshHolder = mesh;
                item.range = range;
                item.material = material.get();
                item.model = model;
                // Opaque surfaces sort by their nearest point, blended ones by their centre.
                const bool isBlended = Blended(*material);
                item.distance = isBlended ? Distance(bounds.center, eye) : distance;
                (isBlended ? blended : opaque).push_back(std::move(item));
            }
        }
        // Opaque by queue, then near to far: the rasteriser shades a pixel only when it passes the depth
        // test, so what stands in front is drawn first and hides the rest before it costs anything.
        // Blended surfaces far to near.
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material->renderQueue != b.material->renderQueue)
                return a.material->renderQueue < b.material->renderQueue;
            // Equal distances are common among the sub-meshes of one renderer; ordering those by
            // material address brings equal materials together and saves program switches.
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.material < b.material;
        });
        std::stable_sort(blended.begin(), blended.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        // Meshes are uploaded here, when first drawn, so one that is culled costs no GL memory
        // until it comes into view.
        for (const DrawItem& item : opaque) frame.Draw(item, frame.MeshFor(item.meshHolder).vao);
        for (const DrawItem& item : blended) frame.Draw(item, frame.MeshFor(item.meshHolder).vao);

        // The scratch lists keep their capacity between systems and frames. Each user clears them
        // first, and DrawStream has copied them to GL before they are filled again.
        auto& vertices = g.streamScratch;
        auto& indices = g.streamIndexScratch;
        for (ParticleSystem* system : particleSystems) {
            if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0 ||
                !camera->SeesLayer(system->GameObject().Layer()))
                continue;
            // Positions are brought into world space here, since DrawStream applies no matrix.
            // Particle sizes are not touched by the object's scale.
            const Matrix4 toWorld =
                system->simulateInWorldSpace ? Matrix4{1.0f} : RenderPose::DrawMatrix(system->GameObject());
            Vector3 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
            float largest = 0.0f;
            for (const Particle& p : system->Particles()) {
                const Vector3 at = TransformPoint(toWorld, p.position);
                low = glm::min(low, at);
                high = glm::max(high, at);
                largest = std::max(largest, p.size);
            }
            // The box holds particle centres, so it is widened by half the largest size to take in
            // the quads round them.
            if (!SeesBox(frustum, low, high, largest * 0.5f)) {
                ++stats_.culled;
                continue;
            }
            vertices.clear();
            indices.clear();
            for (const Particle& p : system->Particles()) {
                const Vector3 at = TransformPoint(toWorld, p.position);
                const Vector3 r = frame.CameraRight() * (p.size * 0.5f), u = frame.CameraUp() * (p.size * 0.5f);
                Color c = p.color;
                // Falls evenly over the particle's life: with 0.25 s left of 1 s, a quarter of the
                // alpha remains. Spawn keeps the start lifetime at 0.001 s or more, so its
                // particles do not divide by zero.
                if (system->fadeOut) c.a *= Mathf::Clamp01(p.remainingLifetime / p.startLifetime);
                AddQuad(vertices, indices, at - r - u, at - r + u, at + r + u, at + r - u, c);
            }
            frame.DrawStream(vertices, indices, system->material ? *system->material : *g.additive);
        }
        for (TrailRenderer* trail : trails) {
            if (!trail->IsActiveAndEnabled() || trail->Points().size() < 2 ||
                !camera->SeesLayer(trail->GameObject().Layer()))
                continue;
            if (!SeesPoints(
                    frustum, trail->Points(), [](const auto& point) { return point.position; }, trail->width * 0.5f)) {
                ++stats_.culled;
                continue;
            }
            vertices.clear();
            indices.clear();
            std::vector<Vector3> points;
            std::vector<float> fade;
            for (const auto& point : trail->Points()) {
                points.push_back(point.position);
                // With a trail time of 2 s, a point born 0.5 s ago has a fade of 0.75. The times
                // are subtracted in double precision before narrowing, so short ages stay exact
                // late in a long session. A time of 0 fades the trail out entirely.
                fade.push_back(trail->time > 0.0f
                                   ? Mathf::Clamp01(1.0f - static_cast<float>(now - point.born) / trail->time)
                                   : 0.0f);
            }
            AddRibbon(vertices, indices, points, eye, [&](std::size_t i) {
                Color c = trail->color;
                c.a *= fade[i];
                // The fade narrows the band as well as thinning its colour, so a trail tapers
                // towards its old end.
                return std::pair{trail->width * fade[i], c};
            });
            frame.DrawStream(vertices, indices, trail->material ? *trail->material : *g.additive);
        }
        for (LineRenderer* line : lines) {
            if (!line->IsActiveAndEnabled() || line->PositionCount() < 2 ||
                !camera->SeesLayer(line->GameObject().Layer()))
                continue;
            // A copy, because the points may be moved into world space below while the line keeps
            // its own.
            std::vector<Vector3> points = line->Positions();
            if (!line->useWorldSpace) {
                const Matrix4 toWorld = RenderPose::DrawMatrix(line->GameObject());
                for (Vector3& p : points) p = TransformPoint(toWorld, p);
            }
            if (!SeesPoints(
                    frustum, points, [](const Vector3& p) { return p; }, line->width * 0.5f)) {
                ++stats_.culled;
                continue;
            }
            vertices.clear();
            indices.clear();
            // A line has the same width and colour throughout, so the point number is not needed.
            AddRibbon(vertices, indices, points, eye, [&](std::size_t) { return std::pair{line->width, line->color}; });
            frame.DrawStream(vertices, indices, line->material ? *line->material : *g.unlit);
        }
        for (TextMesh* text : texts) {
            if (!text->IsActiveAndEnabled() || text->Text().empty() || !camera->SeesLayer(text->GameObject().Layer()))
                continue;
            const Vector2 size = text->Size();
            const Matrix4 toWorld = RenderPose::DrawMatrix(text->GameObject());
            // The offset of the left edge from the object's origin. Text 2 m wide spans 0 to 2
            // when anchored left, -2 to 0 when anchored right and -1 to 1 otherwise.
            const float left = text->anchor == TextMesh::Anchor::Left    ? 0.0f
                               : text->anchor == TextMesh::Anchor::Right ? -size.x
                                                                         : -size.x * 0.5f;
            const float h = size.y * 0.5f;
            const Vector3 corners[4] = {TransformPoint(toWorld, {left, -h, 0}), TransformPoint(toWorld, {left, h, 0}),
                                        TransformPoint(toWorld, {left + size.x, h, 0}),
                                        TransformPoint(toWorld, {left + size.x, -h, 0})};
            // Corners 0 and 2 lie opposite each other, so their midpoint and half their distance
            // give the sphere round the text.
            const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
            const float radius = Distance(corners[0], corners[2]) * 0.5f;
            const float distance = std::max(0.0f, Distance(centre, eye) - radius);
            if ((text->cullDistance > 0.0f && distance > text->cullDistance * lodBias) ||
                !frustum.SeesSphere(centre, radius)) {
                ++stats_.culled;
                continue;
            }
            vertices.clear();
            indices.clear();
            // The text reads from the front, seen by a camera looking along the object's +z.
            AddQuad(vertices, indices, corners[0], corners[1], corners[2], corners[3], Color::White(), {0, 1}, {1, 0});
            // The raster replaces the default material's texture and the text's colour comes in as
            // the tint, so all texts can share two materials.
            frame.DrawStream(vertices, indices, text->emissive ? *g.additive : *g.transparent, text->Rasterized(),
                             text->GetColor());
        }
    }
}

// Draws and shows one frame. The order matters: the targets are sized first, the view and the
// interface are finished before the final pass reads them, and the result is copied to the window
// before the buffers are swapped.
void Renderer::Present(float interpolation) {
    (void)interpolation;  // bodies put their interpolated pose in their RenderPose before this runs
    stats_ = {};
    Gpu& g = *gpu_;
    if (window_.Minimized()) {
        // Nothing is drawn or swapped in this case, and the statistics stay at zero.
        if (g.overlaySource) g.overlaySource();  // the interface still lays itself out for its touches
        return;
    }
    window_.MakeCurrent();
    RendererFrame frame(g, settings_, stats_);
    const int windowWidth = window_.Width(), windowHeight = window_.Height();
    // Width and height fall back to the window's separately, so setting just one of them changes
    // the proportions of the view.
    const int viewWidth = settings_.renderWidth > 0 ? settings_.renderWidth : windowWidth;
    const int viewHeight = settings_.renderHeight > 0 ? settings_.renderHeight : windowHeight;
    // The scene target needs depth for the 3D view; the window-sized one receives a single
    // full-screen pass and does without.
    g.scene.Ensure(viewWidth, viewHeight, true);
    g.frame.Ensure(windowWidth, windowHeight, false);

    // An interface that covered the whole window last frame (a loading screen) is painted first: when it
    // still covers it, the 3D view would not show and is not drawn at all. So is a new scene's interface,
    // of which the last frame says nothing: a scene usually arrives under its loading screen.
    const bool interfaceFirst = g.overlaySource && ((g.hasOverlay && g.overlayOpaque) || g.interfaceReplaced);
    g.interfaceReplaced = false;
    if (interfaceFirst) {
        g.overlaySource();
        // The callback may have made another context current.
        window_.MakeCurrent();
    }
    // Read after the early paint, so an overlay handed in by the callback counts for this frame.
    // When the interface is painted later instead, the view has been drawn by then, and an opaque
    // interface saves work from the next frame on.
    const bool viewHidden = g.hasOverlay && g.overlayOpaque;
    if (!viewHidden) DrawView(frame, viewWidth, viewHeight);
    // DrawView leaves blending and depth as its last draw needed them. The full-screen passes must
    // overwrite their targets without either.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(g.emptyVao);
    // The 3D view goes to the rasteriser's threads now, and the interface is painted while they work.
    if (g.overlaySource && !interfaceFirst) {
        // The flush hands the queued commands over; otherwise they might wait until the interface
        // is finished.
        glFlush();
        g.overlaySource();
        window_.MakeCurrent();
    }

    // Glow: the bright parts, blurred small and added back.
    const bool glow = settings_.glow.enabled && settings_.glow.intensity > 0.0f && !viewHidden;
    if (glow) {
        // A view of 1280 x 720 gives a glow of 320 x 180. Very small views keep at least one
        // pixel.
        const int gw = std::max(1, viewWidth / kGlowDivisor), gh = std::max(1, viewHeight / kGlowDivisor);
        g.glowA.Ensure(gw, gh, false);
        g.glowB.Ensure(gw, gh, false);
        glViewport(0, 0, gw, gh);
        glBindFramebuffer(GL_FRAMEBUFFER, g.glowA.framebuffer);
        glUseProgram(g.bright.Id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.scene.color);
        glUniform1i(g.bright.At("uSource"), 0);
        glUniform1f(g.bright.At("uThreshold"), Mathf::Clamp(settings_.glow.threshold, 0.0f, 0.99f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glUseProgram(g.blur.Id());
        glUniform1i(g.blur.At("uSource"), 0);
        // Each round blurs sideways from A to B, then upwards from B to A, since a texture must
        // not be read while it is drawn into. The result therefore ends in A, which the final pass
        // reads.
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, g.glowB.framebuffer);
            glBindTexture(GL_TEXTURE_2D, g.glowA.color);
            glUniform2f(g.blur.At("uStep"), 1.0f / gw, 0.0f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindFramebuffer(GL_FRAMEBUFFER, g.glowA.framebuffer);
            glBindTexture(GL_TEXTURE_2D, g.glowB.color);
            glUniform2f(g.blur.At("uStep"), 0.0f, 1.0f / gh);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }

    // The 3D view, scaled to the window, glow added and graded.
    const ColorGrading& grading = settings_.grading;
    // The saved curves start out empty, so the default two-point curves already count as a change
    // in the first frame and fill the lookup.
    bool curveChanged = false;
    for (int c = 0; c < 3; ++c) curveChanged |= g.curveSource[c] != grading.curve[static_cast<std::size_t>(c)];
    if (curveChanged) {
        for (int c = 0; c < 3; ++c) g.curveSource[c] = grading.curve[static_cast<std::size_t>(c)];
        const std::vector<unsigned char> table = CurveTable(grading);
        glBindTexture(GL_TEXTURE_2D, g.curve);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCurveSamples, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, table.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.frame.framebuffer);
    glViewport(0, 0, windowWidth, windowHeight);
    Program& composite = g.composite[glow ? 1 : 0];
    glUseProgram(composite.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.scene.color);
    glUniform1i(composite.At("uScene"), 0);
    glActiveTexture(GL_TEXTURE1);
    // Without glow the unit gets the white texture and an intensity of 0, so the sampler has
    // something complete to read.
    glBindTexture(GL_TEXTURE_2D, glow ? g.glowA.color : g.white);
    glUniform1i(composite.At("uGlow"), 1);
    glUniform1f(composite.At("uGlowIntensity"), glow ? settings_.glow.intensity : 0.0f);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, g.curve);
    glUniform1i(composite.At("uCurve"), 2);
    glUniform1i(composite.At("uGrade"), grading.enabled ? 1 : 0);
    glUniform1f(composite.At("uSaturation"), std::max(0.0f, grading.saturation));
    glUniform1f(composite.At("uTemperature"), Mathf::Clamp(grading.temperature, -1.0f, 1.0f));
    glActiveTexture(GL_TEXTURE3);
    // The white texture again stands in when there is no overlay, with the flag below telling the
    // shader to leave it out.
    glBindTexture(GL_TEXTURE_2D, g.hasOverlay ? g.overlay : g.white);
    glUniform1i(composite.At("uOverlay"), 3);
    glUniform1f(composite.At("uOverlayOn"), g.hasOverlay ? 1.0f : 0.0f);
    glUniform1f(composite.At("uOverlayBgra"), g.overlayBgra ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Back to unit 0, so that the texture binds at the start of the next frame do not land on the
    // overlay's unit.
    glActiveTexture(GL_TEXTURE0);

    // The picture is copied rather than drawn straight to the window because the window's back
    // buffer is undefined after the swap; the frame target keeps it for Capture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frame.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, windowWidth, windowHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    window_.SwapBuffers();

    // Deleting a mesh or texture does not tell the renderer, so its GL copy lingers until this
    // sweep finds the weak pointer expired. Frames skipped while minimised do not count towards
    // the interval.
    if (++g.framesSinceSweep >= kSweepFrames) {
        g.framesSinceSweep = 0;
        for (auto it = g.meshes.begin(); it != g.meshes.end();) {
            if (!it->second.source.expired()) {
                ++it;
                continue;
            }
            RendererFrame::Release(it->second);
            it = g.meshes.erase(it);
        }
        for (auto it = g.textures.begin(); it != g.textures.end();) {
            if (!it->second.source.expired()) {
                ++it;
                continue;
            }
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = g.textures.erase(it);
        }
    }
    // GL keeps an error until it is asked for, so this reports one raised anywhere in the frame,
    // or since the last check, without telling which call caused it.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) Log::Warning("drawing reported GL error 0x{:x}", static_cast<unsigned>(error));
}

// Reads back the last presented frame, interface included, at the window size it was drawn with.
// Before the first full Present there is no target and the picture is empty. The read waits for GL
// to finish its work.
Picture Renderer::Capture() const {
    const Gpu& g = *gpu_;
    Picture image;
    if (!g.frame.framebuffer) return image;
    window_.MakeCurrent();
    image.width = g.frame.width;
    image.height = g.frame.height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, g.frame.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; pictures count them from the top.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Swaps rows from both ends towards the middle: with 5 rows, 0 trades with 4 and 1 with 3, and
    // row 2 stays where it is.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
    return image;
}

// `error` may be null when the caller wants no text. An empty capture fails here, before any file
// is touched.
bool Renderer::Screenshot(const std::string& path, std::string* error) const {
    const Picture image = Capture();
    if (image.Empty()) {
        if (error) *error = "nothing has been drawn yet";
        return false;
    }
    return SavePng(image, path, error);
}

}  // namespace skarveld
