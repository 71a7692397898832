/*
 * Turns draw calls into OpenGL calls and keeps the GPU copies of textures, meshes, shaders and
 * render targets. State's lookup methods make these copies on first use and store them on the
 * asset, which then owns them. A frame runs from BeginFrame through passes of BeginPass, Draw and
 * EndPass to EndFrame. Version numbers decide when textures and meshes are uploaded again. State
 * mirrors GL's blend and depth settings, so changes to them have to go through SetBlend and
 * SetDepth.
 */
#include "engine/render/device/GlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/device/DrawCall.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/device/RenderPass.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <set>
#include <string>

namespace engine {
namespace {

// Shared by a device and the GPU objects it made: once the device is gone (and its context with it)
// the objects must not call GL any more, and a later device must not take them for its own.
struct Life {
    bool alive = true;
};

struct GlObject : GpuResource {
    std::shared_ptr<Life> life;
    // The pointers are compared, not just the flag: an object made by an earlier device has a
    // different Life and is made anew.
    bool Usable(const std::shared_ptr<Life>& device) const { return life == device && life->alive; }
};

struct GlTexture final : GlObject {
    GLuint name = 0;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    // Set once the filter and wrap have been sent to GL for the first time, not when the image
    // gets its size.
    bool sized = false;
    ~GlTexture() override {
        if (life && life->alive && name) glDeleteTextures(1, &name);
    }
};

struct GlMesh final : GlObject {
    // The vertex array remembers the attribute layout and the index buffer, so binding it is
    // enough to draw.
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    // A sub-mesh's slice of the shared index buffer. Sub-meshes of 6 and 12 indices give {0, 6}
    // and {6, 12}; the second is drawn from byte 24.
    struct Range {
        size_t offset;  // in indices
        GLsizei count;
    };
    std::vector<Range> subMeshes;
    ~GlMesh() override {
        if (!life || !life->alive) return;
        if (indices) glDeleteBuffers(1, &indices);
        if (vertices) glDeleteBuffers(1, &vertices);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

struct GlProgram final : GlObject {
    GLuint program = 0;
    // Remembered so that a broken shader is compiled and reported once, not at every draw.
    bool failed = false;
    // A location of -1 means the shader does not use that matrix, and Draw skips it.
    GLint model = -1;
    GLint view = -1;
    GLint projection = -1;
    struct Uniform {
        GLint location;
        GLenum type;
        int propertyId;
        bool textureTransform;  // "<texture>_ST"
    };
    std::vector<Uniform> uniforms;
    ~GlProgram() override {
        if (life && life->alive && program) glDeleteProgram(program);
    }
};

struct GlTarget final : GlObject {
    GLuint framebuffer = 0;
    GLuint depth = 0;
    ~GlTarget() override {
        if (!life || !life->alive) return;
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    }
};

constexpr const char* kVersionHeader = "#version 330 core\n";
// The stride must equal the sum of kAttributeSizes, which is 28 floats, so the layout relies on
// six UV channels.
constexpr int kFloatsPerVertex = 3 + 3 + 4 + 3 * Mesh::kUVChannels;
// The index in this list is the attribute's location, shared by the vertex layout in MeshFor and
// the binding in ProgramFor. Both loops run over nine entries, so a new attribute means changing
// the two lists, the loops and the order in which MeshFor writes.
constexpr const char* kAttributes[] = {"a_position", "a_normal", "a_color", "a_uv0", "a_uv1",
                                       "a_uv2",      "a_uv3",    "a_uv4",   "a_uv5"};
constexpr int kAttributeSizes[] = {3, 3, 4, 3, 3, 3, 3, 3, 3};

GLint GlFilter(TextureFilter f) {
    return f == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
}
GLint GlWrap(TextureWrap w) {
    switch (w) {
        case TextureWrap::Repeat:
            return GL_REPEAT;
        case TextureWrap::Mirror:
            return GL_MIRRORED_REPEAT;
        case TextureWrap::Clamp:
            break;
    }
    return GL_CLAMP_TO_EDGE;
}

// The compiler's or linker's message for a shader or program.
template <class GetValue, class GetLog>
std::string InfoLog(GLuint object, GetValue getValue, GetLog getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) getLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum kind, const std::string& source, const std::string& shaderName) {
    GLuint shader = glCreateShader(kind);
    // GLSL wants the version line first, so it is put in front here and shader sources must not
    // bring their own.
    const char* parts[] = {kVersionHeader, source.c_str()};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader \"" + shaderName + "\": the " +
                   (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " program does not compile; its draws are skipped.\n" +
                   InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

struct GlRenderDevice::State {
    std::shared_ptr<Life> life = std::make_shared<Life>();
    int screenWidth = 0;
    int screenHeight = 0;
    // Draw ignores calls made while this is false.
    bool inPass = false;
    int passWidth = 0;
    int passHeight = 0;
    // Render state as last set, so draws change only what differs.
    BlendMode blend = BlendMode::Off;
    // The starting values here must match what the device's constructor sets in GL; otherwise the
    // first change could be skipped as already made.
    bool depthTest = false;
    bool depthWrite = true;
    GLuint blitSource = 0;  // framebuffer a blit reads its texture through, made on first use

    GlTexture* TextureFor(const Texture& texture);
    GlMesh* MeshFor(const Mesh& mesh);
    GlProgram* ProgramFor(const Shader& shader);
    GlTarget* TargetFor(const RenderTarget& target);
    void Bind(GLuint unit, const Texture* texture);
    void SetBlend(BlendMode mode);
    void SetDepth(bool test, bool write);
};

GlRenderDevice::GlRenderDevice() : state_(std::make_unique<State>()) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("Drawing with OpenGL ") + (version ? version : "?") + " on " +
              (renderer ? renderer : "?"));
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Equal depth passes too, so a later draw on the same plane covers the earlier one.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Rows are exchanged without padding, matching the tightly packed pixel vectors.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlRenderDevice::~GlRenderDevice() {
    // The GL context must still exist and be current here, so the device has to go before its
    // window.
    if (state_->blitSource) glDeleteFramebuffers(1, &state_->blitSource);
    // Objects still owned by assets outlive us; they must not touch GL after this.
    state_->life->alive = false;
}

namespace {

// Works on the texture bound to the active unit, so callers bind first. The first call always
// sends the values: GL's default minifying filter expects mipmaps, and a texture with just its
// base level would not sample properly.
void ApplyParameters(const Texture& texture, GlTexture& gl) {
    if (gl.sized && gl.filter == texture.filter() && gl.wrap == texture.wrap()) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(texture.filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(texture.filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture.wrap()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture.wrap()));
    gl.filter = texture.filter();
    gl.wrap = texture.wrap();
    gl.sized = true;
}

}  // namespace

// Returns the GPU copy and leaves it bound to the active texture unit, which Bind relies on. A
// null result leaves the binding alone.
GlTexture* GlRenderDevice::State::TextureFor(const Texture& texture) {
    // The cast also gives null when the texture has no GPU copy yet.
    auto* gl = dynamic_cast<GlTexture*>(texture.gpu());
    if (gl && !gl->Usable(life)) gl = nullptr;
    if (!texture.isReadable()) {
        // A render target's image, made with its target; null until the target was first drawn into.
        if (gl) {
            glBindTexture(GL_TEXTURE_2D, gl->name);
            ApplyParameters(texture, *gl);
        }
        return gl;
    }
    if (!gl) {
        auto fresh = std::make_unique<GlTexture>();
        fresh->life = life;
        glGenTextures(1, &fresh->name);
        gl = fresh.get();
        // The texture owns the copy from here on, and a copy left by an earlier device is
        // destroyed by this; its dead Life keeps it from calling GL.
        texture.SetGpu(std::move(fresh));
    }
    glBindTexture(GL_TEXTURE_2D, gl->name);
    // Several pixel changes before one Apply cost one upload, and that upload replaces the whole
    // image.
    if (gl->version != texture.version()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().empty() ? nullptr : texture.pixels().data());
        gl->version = texture.version();
    }
    ApplyParameters(texture, *gl);
    return gl;
}

void GlRenderDevice::State::Bind(GLuint unit, const Texture* texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // The first call already binds the texture as a side effect. White steps in for a missing
    // texture and for a render target's image that has not been made yet.
    if (!texture || !TextureFor(*texture)) TextureFor(*Texture::white());
}

// Leaves the mesh's vertex array bound, whether or not anything was uploaded.
GlMesh* GlRenderDevice::State::MeshFor(const Mesh& mesh) {
    auto* gl = dynamic_cast<GlMesh*>(mesh.gpu());
    if (gl && !gl->Usable(life)) gl = nullptr;
    if (!gl) {
        auto fresh = std::make_unique<GlMesh>();
        fresh->life = life;
        glGenVertexArrays(1, &fresh->vao);
        glGenBuffers(1, &fresh->vertices);
        glGenBuffers(1, &fresh->indices);
        glBindVertexArray(fresh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, fresh->vertices);
        // Made while the vertex array is bound, so this binding becomes part of it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->indices);
        size_t offset = 0;
        for (GLuint a = 0; a < 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, kAttributeSizes[a], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            // Offsets count floats: position starts at 0, normal at 3, colour at 6 and the first
            // UV channel at 10.
            offset += static_cast<size_t>(kAttributeSizes[a]);
        }
        gl = fresh.get();
        gl->version = 0;
        mesh.SetGpu(std::move(fresh));
    }
    glBindVertexArray(gl->vao);
    if (gl->version == mesh.version()) return gl;

    // Interleaved, every channel present: missing ones get their defaults here, so shaders can read any.
    const size_t count = mesh.vertices().size();
    std::vector<float> data(count * kFloatsPerVertex);
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    for (size_t v = 0; v < count; ++v) {
        // The write order below must follow kAttributes: position, normal, colour, then the UV
        // channels.
        float* out = &data[v * kFloatsPerVertex];
        auto put = [&out](Vector3 x) {
            out[0] = x.x;
            out[1] = x.y;
            out[2] = x.z;
            out += 3;
        };
        put(mesh.vertices()[v]);
        // The test is per vertex, so a list shorter than the vertices is used as far as it goes
        // and the rest get the default.
        put(v < normals.size() ? normals[v] : Vector3(0, 0, -1));
        const Color c = v < colors.size() ? colors[v] : Color::White();
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
        out += 4;
        for (int ch = 0; ch < Mesh::kUVChannels; ++ch) {
            const auto& uvs = mesh.uvs(ch);
            put(v < uvs.size() ? uvs[v] : Vector3(0, 0, 1));
        }
    }
    std::vector<std::uint32_t> indices;
    gl->subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<std::uint32_t> triangles = mesh.TriangleIndices(s);
        // The offset is taken before the indices are appended, so it marks where this sub-mesh
        // starts. An empty sub-mesh still gets a range, which keeps the numbering in step with the
        // mesh.
        gl->subMeshes.push_back({indices.size(), static_cast<GLsizei>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    // The vertex buffer is not remembered by the vertex array and has to be bound again; the index
    // buffer is, so the upload after this one needs no binding.
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    gl->version = mesh.version();
    return gl;
}

// Compiles and links on first use and returns null for a shader that failed, now or earlier.
GlProgram* GlRenderDevice::State::ProgramFor(const Shader& shader) {
    auto* gl = dynamic_cast<GlProgram*>(shader.gpu());
    if (gl && gl->Usable(life)) return gl->failed ? nullptr : gl;

    auto fresh = std::make_unique<GlProgram>();
    fresh->life = life;
    gl = fresh.get();
    // Stored before compiling, so that a failure is remembered on the shader as well.
    shader.SetGpu(std::move(fresh));
    const GLuint vertex = Compile(GL_VERTEX_SHADER, shader.vertexSource(), shader.name());
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, shader.fragmentSource(), shader.name());
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        gl->failed = true;
        return nullptr;
    }
    gl->program = glCreateProgram();
    glAttachShader(gl->program, vertex);
    glAttachShader(gl->program, fragment);
    // Locations take effect at linking, so they have to be bound before it.
    for (GLuint a = 0; a < 9; ++a) glBindAttribLocation(gl->program, a, kAttributes[a]);
    glLinkProgram(gl->program);
    // The linked program keeps what it needs; the shader objects are released with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(gl->program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("Shader \"" + shader.name() + "\" does not link; its draws are skipped.\n" +
                   InfoLog(gl->program, glGetProgramiv, glGetProgramInfoLog));
        gl->failed = true;
        return nullptr;
    }
    gl->model = glGetUniformLocation(gl->program, "u_model");
    gl->view = glGetUniformLocation(gl->program, "u_view");
    gl->projection = glGetUniformLocation(gl->program, "u_projection");
    GLint count = 0;
    glGetProgramiv(gl->program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(gl->program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        const std::string uniform(name, static_cast<size_t>(length));
        // Names starting with "u_" are set by the renderer itself, and arrays are not offered as
        // material properties. What remains is looked up by number at each draw.
        if (uniform.rfind("u_", 0) == 0 || uniform.find('[') != std::string::npos) continue;
        const bool transform = uniform.size() > 3 && uniform.compare(uniform.size() - 3, 3, "_ST") == 0;
        gl->uniforms.push_back(
            {glGetUniformLocation(gl->program, name), type, Shader::PropertyToID(uniform), transform});
    }
    return gl;
}

// Making a target leaves its framebuffer bound, while finding an existing one binds nothing.
// Callers therefore fetch their targets first and bind afterwards.
GlTarget* GlRenderDevice::State::TargetFor(const RenderTarget& target) {
    auto* gl = dynamic_cast<GlTarget*>(target.gpu());
    if (gl && gl->Usable(life)) return gl;
    auto fresh = std::make_unique<GlTarget>();
    fresh->life = life;
    gl = fresh.get();
    target.SetGpu(std::move(fresh));

    auto colour = std::make_unique<GlTexture>();
    colour->life = life;
    glGenTextures(1, &colour->name);
    glBindTexture(GL_TEXTURE_2D, colour->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &gl->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->name, 0);
    // Zero depth bits means no depth buffer at all; up to 16 gives a 16-bit one, and more gives
    // 24.
    if (target.depthBits() > 0) {
        glGenRenderbuffers(1, &gl->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gl->depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              target.depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              target.width(), target.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl->depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render target \"" + target.name() + "\" cannot be drawn into on this GPU");
    // The colour image belongs to the target's texture, so materials can sample it like another
    // texture. From now on TextureFor finds it.
    target.texture()->SetGpu(std::move(colour));
    return gl;
}

void GlRenderDevice::State::SetBlend(BlendMode mode) {
    if (mode == blend) return;
    blend = mode;
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Alpha itself accumulates as coverage, so read-backs of targets come out usable as images.
    switch (mode) {
        case BlendMode::Alpha:
            // Colour is weighted by the source's alpha, but alpha itself is not: half coverage
            // over half gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            // Light is added to the colour while the alpha already there stays unchanged.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Off:
            break;
    }
}

void GlRenderDevice::State::SetDepth(bool test, bool write) {
    if (test != depthTest) {
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        depthTest = test;
    }
    if (write != depthWrite) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthWrite = write;
    }
}

void GlRenderDevice::BeginFrame(int screenWidth, int screenHeight) {
    state_->screenWidth = screenWidth;
    state_->screenHeight = screenHeight;
    // Whatever no camera covers shows black rather than the last frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // The last draw may have left depth writes off, and the clear below would then leave the old
    // depth in place.
    state_->SetDepth(state_->depthTest, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Binds the target, or the screen when there is none, and sizes the viewport to it. With
// CameraClearFlags::Nothing the earlier picture and depth stay; flags other than that and
// SolidColor clear the depth alone.
void GlRenderDevice::BeginPass(const RenderPass& pass) {
    State& s = *state_;
    s.inPass = true;
    if (pass.target) {
        // TargetFor runs before the bind, so making a new target cannot disturb it.
        glBindFramebuffer(GL_FRAMEBUFFER, s.TargetFor(*pass.target)->framebuffer);
        s.passWidth = pass.target->width();
        s.passHeight = pass.target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        s.passWidth = pass.width;
        s.passHeight = pass.height;
    }
    glViewport(0, 0, s.passWidth, s.passHeight);
    if (pass.clear == CameraClearFlags::Nothing) return;
    s.SetDepth(s.depthTest, true);  // clearing depth needs depth writes on
    if (pass.clear == CameraClearFlags::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Skips quietly what cannot be drawn: no pass, mesh or material, a failed shader, a sub-mesh out
// of range or an empty one. The shader is checked before the mesh, so a failed one costs no
// upload.
void GlRenderDevice::Draw(const DrawCall& call) {
    State& s = *state_;
    if (!s.inPass || !call.mesh || !call.material) return;
    const Shader& shader = *call.material->shader();
    GlProgram* program = s.ProgramFor(shader);
    if (!program) return;
    GlMesh* mesh = s.MeshFor(*call.mesh);
    if (call.subMesh < 0 || static_cast<size_t>(call.subMesh) >= mesh->subMeshes.size()) return;
    const GlMesh::Range range = mesh->subMeshes[static_cast<size_t>(call.subMesh)];
    if (range.count == 0) return;

    glUseProgram(program->program);
    if (program->model >= 0) glUniformMatrix4fv(program->model, 1, GL_FALSE, call.model.m);
    if (program->view >= 0) glUniformMatrix4fv(program->view, 1, GL_FALSE, call.view.m);
    if (program->projection >= 0) glUniformMatrix4fv(program->projection, 1, GL_FALSE, call.projection.m);

    static const int mainTextureId = Shader::PropertyToID("_MainTex");
    const PropertySet* block = call.block ? &call.block->values() : nullptr;
    const PropertySet& material = call.material->values();
    GLuint unit = 0;
    // Textures are taken from the call, then the property block, then the material, with white as
    // the last resort. Samplers get texture units 0, 1, 2 and so on in the order of the list.
    for (const GlProgram::Uniform& u : program->uniforms) {
        if (u.type == GL_SAMPLER_2D) {
            // Holds a reference while the texture is being bound.
            std::shared_ptr<Texture> texture;
            const Texture* chosen = nullptr;
            if (call.mainTexture && u.propertyId == mainTextureId)
                chosen = call.mainTexture;
            else if ((block && block->TryGetTexture(u.propertyId, texture)) ||
                     material.TryGetTexture(u.propertyId, texture))
                chosen = texture.get();
            s.Bind(unit, chosen);
            glUniform1i(u.location, static_cast<GLint>(unit));
            ++unit;
            continue;
        }
        Vector4 v;
        // Numbers come from the block, then the material, then the shader's declared default.
        // Failing those, a texture transform gets (1, 1, 0, 0) and other values get Vector4's
        // default.
        if (!(block && block->TryGetVector(u.propertyId, v)) && !material.TryGetVector(u.propertyId, v)) {
            if (const Shader::Property* p = shader.FindProperty(u.propertyId))
                v = p->defaultValue;
            else
                v = u.textureTransform ? Vector4(1, 1, 0, 0) : Vector4();
        }
        // Values are kept as four components and the uniform's type decides how many are sent; an
        // int takes x with its fraction dropped, so 2.7 becomes 2.
        switch (u.type) {
            case GL_FLOAT:
                glUniform1f(u.location, v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(u.location, v.x, v.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(u.location, v.x, v.y, v.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
                break;
            case GL_INT:
                glUniform1i(u.location, static_cast<GLint>(v.x));
                break;
            default:
                break;  // matrices and other kinds are not material properties
        }
    }
    s.SetBlend(shader.blend());
    // A call can switch depth off but not on: with call.depth set, the shader still decides.
    s.SetDepth(call.depth && shader.depthTest(), call.depth && shader.depthWrite());
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.offset * sizeof(std::uint32_t)));
}

void GlRenderDevice::EndPass() {
    state_->inPass = false;
    // With no vertex array bound, a later index buffer binding cannot slip into the last mesh's.
    glBindVertexArray(0);
}

void GlRenderDevice::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the whole target, or the screen at the size given to BeginFrame, with the bottom row first
// as Texture stores it. It leaves the screen's framebuffer bound, so drawing into a target needs a
// new BeginPass afterwards.
std::vector<Color32> GlRenderDevice::ReadPixels(const RenderTarget* target, int& width, int& height) {
    State& s = *state_;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.TargetFor(*target)->framebuffer);
        width = target->width();
        height = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        width = s.screenWidth;
        height = s.screenHeight;
    }
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Before the first BeginFrame the screen's size is zero, and the result is empty without
    // asking GL.
    if (!pixels.empty()) glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// Copies the source's colour, stretched to the target's size with the source's own filter.
// Fetching the source also uploads its applied pixel changes. Like ReadPixels, it ends with the
// screen's framebuffer bound.
void GlRenderDevice::Blit(const Texture& source, const RenderTarget& target) {
    State& s = *state_;
    if (&source == target.texture().get()) return;  // already there
    const GLuint destination = s.TargetFor(target)->framebuffer;
    const GlTexture* image = source.width() > 0 && source.height() > 0 ? s.TextureFor(source) : nullptr;
    bool copied = false;
    if (image) {
        if (!s.blitSource) glGenFramebuffers(1, &s.blitSource);
        // GL blits between framebuffers, not from textures, so the image is attached to a helper
        // framebuffer for reading.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.blitSource);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image->name, 0);
        if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
            glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, target.width(), target.height(),
                              GL_COLOR_BUFFER_BIT,
                              source.filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
            copied = true;
        }
        // Detached so the texture is not held by our framebuffer after it is deleted.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    if (!copied) {
        // A target never drawn into (or an empty texture) has nothing to give: transparent, as headless.
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderDevice::CopyToTarget(const RenderTarget* source, const RenderTarget& destination) {
    State& s = *state_;
    if (source == &destination) return;
    // Framebuffer 0 is the screen, used when no source target is given.
    GLuint from = 0;
    int width = s.screenWidth;
    int height = s.screenHeight;
    if (source) {
        from = s.TargetFor(*source)->framebuffer;
        width = source->width();
        height = source->height();
    }
    // Both framebuffers are fetched before either is bound, because making one changes the
    // binding.
    const GLuint to = s.TargetFor(destination)->framebuffer;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // At equal sizes the pixels are copied exactly; otherwise they are blended to the new size.
    const bool sameSize = width == destination.width() && height == destination.height();
    glBlitFramebuffer(0, 0, width, height, 0, 0, destination.width(), destination.height(),
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
