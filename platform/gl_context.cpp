#include "platform/gl_context.h"

#include "platform/gl_program.h"
#include "platform/native_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

constexpr int kWidth = DrawDevice::kWidth;
constexpr int kHeight = DrawDevice::kHeight;

GLenum ToGl(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::InvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::InvDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

float Channel(std::uint32_t argb, int shift)
{
    return static_cast<float>((argb >> shift) & 0xFF) / 255.0f;
}

// 0 when the device refuses the texture (too large, out of memory).
GLuint MakeTexture(int width, int height, const std::uint32_t* argb)
{
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

bool ReadFormat(SDL_Window* window, ScreenFormat& format)
{
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return false;
    format.refresh_hz = mode.refresh_rate;
    format.back_format = GL_RGBA8;
    format.depth_format = 0;  // nothing is depth-tested: every vertex lies at z 0
    format.texture_format = GL_RGBA8;
    return true;
}

// Mesa's drivers keep caches that live until the process ends. Unloaded early (when the
// display closes at shutdown) they would leave those as leaks of code that is gone, so
// every driver module stays loaded to the end.
void KeepGlDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && std::strstr(name, "/dri/"))
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(NativeWindow& window)
{
    auto* sdl_window = static_cast<SDL_Window*>(window.SystemHandle());
    SDL_GLContext context = SDL_GL_CreateContext(sdl_window);
    if (!context)
        return nullptr;
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    KeepGlDriversLoaded();
    std::unique_ptr<GlContext> device(new GlContext(window, context));
    if (!device->CreateObjects())
        return nullptr;
    return device;
}

GlContext::GlContext(NativeWindow& window, void* context) : window_(window), context_(context)
{
}

GlContext::~GlContext()
{
    program_.reset();
    glDeleteTextures(1, &white_texture_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &picture_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

bool GlContext::CreateObjects()
{
    vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    program_ = GlProgram::Create();
    if (!program_)
        return false;

    glGenVertexArrays(1, &vertex_array_);
    glBindVertexArray(vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, argb)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, u)));

    // No alpha channel, like a display's back buffer: no blend mode reads destination alpha.
    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kWidth, kHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;

    const std::uint32_t white = 0xFFFFFFFF;
    white_texture_ = MakeTexture(1, 1, &white);
    ApplyFixedStates();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return glGetError() == GL_NO_ERROR;
}

void GlContext::ApplyFixedStates()
{
    batch_.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    source_ = GL_ONE;
    destination_ = GL_ZERO;
    glBlendFunc(source_, destination_);
    program_->Use();
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    bound_ = 0;
}

bool GlContext::QueryWindowedFormat(ScreenFormat& format)
{
    return ReadFormat(static_cast<SDL_Window*>(window_.SystemHandle()), format);
}

// Full screen covers the desktop at its own mode, so it has the desktop's format.
bool GlContext::QueryFullScreenFormat(ScreenFormat& format)
{
    return ReadFormat(static_cast<SDL_Window*>(window_.SystemHandle()), format);
}

bool GlContext::BeginFrame(std::uint32_t clear_argb)
{
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(Channel(clear_argb, 16), Channel(clear_argb, 8), Channel(clear_argb, 0),
                 Channel(clear_argb, 24));
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

// The picture is drawn into the window as one quad with the picture as its texture, so
// presenting takes the same path as all other drawing.
PresentResult GlContext::Present()
{
    Flush();
    int window_width = 0;
    int window_height = 0;
    window_.DrawableSize(window_width, window_height);
    // The largest 4:3 picture that fits, centred; the rest stays black.
    int width = std::min(window_width, window_height * kWidth / kHeight);
    int height = std::min(window_height, window_width * kHeight / kWidth);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_width, window_height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport((window_width - width) / 2, (window_height - height) / 2, width, height);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, picture_);
    // Pixel corners of the whole picture; framebuffer row 0 is its bottom row.
    const float left = -0.5f;
    const float top = -0.5f;
    const float right = kWidth - 0.5f;
    const float bottom = kHeight - 0.5f;
    const DrawVertex quad[] = {
        {left, top, 0, 1, 0xFFFFFFFF, 0, 1},    {right, top, 0, 1, 0xFFFFFFFF, 1, 1},
        {left, bottom, 0, 1, 0xFFFFFFFF, 0, 0}, {right, top, 0, 1, 0xFFFFFFFF, 1, 1},
        {left, bottom, 0, 1, 0xFFFFFFFF, 0, 0}, {right, bottom, 0, 1, 0xFFFFFFFF, 1, 0},
    };
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_.SystemHandle()));

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kWidth, kHeight);
    glBlendFunc(source_, destination_);
    BindSampled(bound_);
    // A GL swap cannot fail or lose the device.
    return PresentResult::Presented;
}

void GlContext::Reset()
{
    ApplyFixedStates();
}

void GlContext::SetBlend(BlendFactor source, BlendFactor destination)
{
    Flush();
    source_ = ToGl(source);
    destination_ = ToGl(destination);
    glBlendFunc(source_, destination_);
}

TextureId GlContext::CreateTexture(int width, int height, const std::uint32_t* argb)
{
    if (width <= 0 || height <= 0 || !argb)
        return 0;
    Flush();
    GLuint texture = MakeTexture(width, height, argb);
    BindSampled(bound_);
    return texture;
}

void GlContext::DestroyTexture(TextureId texture)
{
    if (texture == 0)
        return;
    Flush();
    if (texture == bound_)
        BindSampled(0);
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

void GlContext::BindTexture(TextureId texture)
{
    if (texture == bound_)
        return;
    Flush();
    BindSampled(texture);
}

void GlContext::BindSampled(TextureId texture)
{
    bound_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : white_texture_);
}

void GlContext::Draw(Primitive primitive, const void* vertices, int count)
{
    bool strip = primitive == Primitive::TriangleStrip;
    int minimum = strip ? 3 : 2;
    if (!vertices || count < minimum)
        return;
    GLenum mode = strip ? GL_TRIANGLES : GL_LINES;
    if (mode != batch_mode_)
        Flush();
    batch_mode_ = mode;

    const auto* bytes = static_cast<const unsigned char*>(vertices);
    auto vertex = [bytes](int i) {
        DrawVertex copy;
        std::memcpy(&copy, bytes + static_cast<std::size_t>(i) * sizeof(DrawVertex), sizeof copy);
        return copy;
    };
    if (strip) {
        for (int i = 0; i + 2 < count; ++i)
            batch_.insert(batch_.end(), {vertex(i), vertex(i + 1), vertex(i + 2)});
    } else {
        for (int i = 0; i + 1 < count; ++i)
            batch_.insert(batch_.end(), {vertex(i), vertex(i + 1)});
    }
}

void GlContext::Flush()
{
    if (batch_.empty())
        return;
    auto bytes = static_cast<GLsizeiptr>(batch_.size() * sizeof(DrawVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch_.data());
    glDrawArrays(batch_mode_, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

bool GlContext::ReadScreen(ScreenImage& image)
{
    Flush();
    image.width = kWidth;
    image.height = kHeight;
    image.row_bytes = (kWidth * 3 + 3) / 4 * 4;
    image.bgr.assign(static_cast<std::size_t>(image.row_bytes) * kHeight, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_BGR, GL_UNSIGNED_BYTE, image.bgr.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
