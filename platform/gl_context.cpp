#include "platform/gl_context.h"

#include "platform/gl_program.h"
#include "platform/loaded_modules.h"
#include "platform/native_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace platform {

namespace {


// 16-bit indices reach 65,536 vertices: a longer batch is drawn in several calls.
constexpr std::size_t kQuadsPerDraw = 16384;
constexpr std::size_t kInitialStreamBytes = std::size_t{1} << 20;
constexpr std::size_t kVerticesPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;
// Textures up to this many texels keep a table of their alpha (8 bytes a texel); the quads of
// a larger one are never judged by its texels.
constexpr std::size_t kMostTexelsJudged = std::size_t{1024} * 1024;
const std::uint32_t kWhite = 0xFFFFFFFF;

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

// Blends that write the source alone where its alpha is 1 (NONE and ALPHA).
bool WritesSourceWhenOpaque(unsigned source, unsigned destination)
{
    return (source == GL_ONE || source == GL_SRC_ALPHA) && (destination == GL_ZERO || destination == GL_ONE_MINUS_SRC_ALPHA);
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

// Attribute 0 position, 1 colour (BGRA bytes of the ARGB word, normalised), 2 texture
// coordinates, from the vertex buffer bound now.
template <typename Vertex>
void DescribeVertex()
{
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, argb)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

std::vector<GLushort> QuadIndices()
{
    std::vector<GLushort> indices;
    indices.reserve(kQuadsPerDraw * kIndicesPerQuad);
    for (std::size_t quad = 0; quad < kQuadsPerDraw; ++quad) {
        for (std::size_t corner : {0, 1, 2, 1, 2, 3})
            indices.push_back(static_cast<GLushort>(quad * kVerticesPerQuad + corner));
    }
    return indices;
}

template <typename Field>
Field FieldAt(const unsigned char* vertex, std::size_t offset)
{
    Field field;
    std::memcpy(&field, vertex + offset, sizeof field);
    return field;
}

// Vertex index of the bytes in the GL's form. Only the fields the GL reads are copied, each
// on its own: a copy of the whole vertex first costs more than the packing itself.
GlContext::GlVertex PackedAt(const unsigned char* bytes, int index)
{
    const unsigned char* vertex = bytes + static_cast<std::size_t>(index) * sizeof(DrawVertex);
    return {FieldAt<float>(vertex, offsetof(DrawVertex, x)), FieldAt<float>(vertex, offsetof(DrawVertex, y)),
            FieldAt<float>(vertex, offsetof(DrawVertex, u)), FieldAt<float>(vertex, offsetof(DrawVertex, v)),
            FieldAt<std::uint32_t>(vertex, offsetof(DrawVertex, argb))};
}

// Whether the window's back buffer draws and reads back as the picture's RGB8 framebuffer:
// 8 bits a colour channel and one sample a pixel. Alpha bits do no harm (no blend mode reads
// the destination's alpha), nor does an sRGB encoding while sRGB writes are off.
bool BackBufferHoldsPicture()
{
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    bool eight_bits = true;
    for (GLenum channel : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                           GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE}) {
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, channel, &bits);
        eight_bits = eight_bits && bits == 8;
    }
    GLint sample_buffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sample_buffers);
    return glGetError() == GL_NO_ERROR && eight_bits && sample_buffers == 0;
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
    // What the context loaded besides the window's driver.
    KeepLoadedModulesResident();
    std::unique_ptr<GlContext> device(new GlContext(window, context));
    if (!device->CreateObjects())
        return nullptr;
    return device;
}

GlContext::GlContext(NativeWindow& window, void* context)
    : window_(window), context_(context), white_alpha_(1, 1, &kWhite), bound_alpha_(&white_alpha_)
{
}

GlContext::~GlContext()
{
    program_.reset();
    opaque_program_.reset();
    glDeleteTextures(1, &white_texture_);
    DeletePicture();
    glDeleteBuffers(1, &picture_buffer_);
    glDeleteVertexArrays(1, &picture_array_);
    glDeleteBuffers(1, &index_buffer_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

bool GlContext::CreateObjects()
{
    vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    opaque_program_ = GlProgram::Create(GlProgram::Fragments::KeepAll);
    program_ = GlProgram::Create(GlProgram::Fragments::DiscardClear);
    if (!program_ || !opaque_program_)
        return false;

    window_holds_picture_ = BackBufferHoldsPicture();
    window_keeps_picture_ = window_holds_picture_ && WindowSurvivesSwap();
    CreateStream();
    CreatePictureQuad();
    // Made even when the window will be the target, so that a device which could not scale
    // its picture is refused at once rather than when the window grows.
    if (!CreatePicture())
        return false;

    white_texture_ = MakeTexture(1, 1, &kWhite);
    ApplyFixedStates();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return glGetError() == GL_NO_ERROR;
}

// Two pictures of their own colour, each presented and read back: a back buffer that still
// holds each after its present is one the frame after can be left standing in.
bool GlContext::WindowSurvivesSwap()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, DrawDevice::kWidth, DrawDevice::kHeight);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    bool kept = true;
    for (const GLubyte red : {64, 192}) {
        glClearColor(red / 255.0f, 128 / 255.0f, (255 - red) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_.SystemHandle()));
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{DrawDevice::kWidth - 1, DrawDevice::kHeight - 1}}) {
            GLubyte pixel[4] = {};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            kept = kept && pixel[0] == red && pixel[1] == 128 && pixel[2] == 255 - red;
        }
    }
    return kept && glGetError() == GL_NO_ERROR;
}

void GlContext::CreateStream()
{
    glGenVertexArrays(1, &vertex_array_);
    glBindVertexArray(vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    stream_capacity_ = kInitialStreamBytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_capacity_), nullptr, GL_STREAM_DRAW);
    DescribeVertex<GlVertex>();
    const std::vector<GLushort> indices = QuadIndices();
    glGenBuffers(1, &index_buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
}

// The whole picture as one quad, its pixel corners in strip order; framebuffer row 0 is
// the picture's bottom row.
void GlContext::CreatePictureQuad()
{
    const float left = -0.5f;
    const float top = -0.5f;
    const float right = DrawDevice::kWidth - 0.5f;
    const float bottom = DrawDevice::kHeight - 0.5f;
    const GlVertex quad[] = {
        {left, top, 0, 1, 0xFFFFFFFF},
        {right, top, 1, 1, 0xFFFFFFFF},
        {left, bottom, 0, 0, 0xFFFFFFFF},
        {right, bottom, 1, 0, 0xFFFFFFFF},
    };
    glGenVertexArrays(1, &picture_array_);
    glBindVertexArray(picture_array_);
    glGenBuffers(1, &picture_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, picture_buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    DescribeVertex<GlVertex>();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
}

// No alpha channel, like a display's back buffer: no blend mode reads destination alpha.
bool GlContext::CreatePicture()
{
    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    gl_texture_ = picture_;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, DrawDevice::kWidth, DrawDevice::kHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    DeletePicture();
    return false;
}

void GlContext::DeletePicture()
{
    if (picture_ != 0 && gl_texture_ == picture_)
        gl_texture_ = 0;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &picture_);
    framebuffer_ = 0;
    picture_ = 0;
}

// False when the window cannot be the target and no framebuffer object can be made.
bool GlContext::ChooseTarget()
{
    int width = 0;
    int height = 0;
    window_.DrawableSize(width, height);
    const bool was_into_window = into_window_;
    into_window_ = window_holds_picture_ && width == DrawDevice::kWidth && height == DrawDevice::kHeight;
    if (into_window_ != was_into_window || (!into_window_ && framebuffer_ == 0))
        last_frame_.Forget();
    if (into_window_)
        DeletePicture();
    else if (framebuffer_ == 0 && !CreatePicture())
        return false;
    BindTarget();
    return true;
}

void GlContext::BindTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, into_window_ ? 0 : framebuffer_);
    glViewport(0, 0, DrawDevice::kWidth, DrawDevice::kHeight);
    // Blending would lower the window's alpha, which a compositor shows as translucency.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void GlContext::ApplyFixedStates()
{
    batch_size_ = 0;
    run_start_ = 0;
    runs_.clear();
    stream_used_ = 0;
    BindTarget();
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    gl_opaque_ = false;
    run_opaque_ = false;
    clear_pending_ = false;
    last_frame_.Forget();
    glBlendEquation(GL_FUNC_ADD);
    source_ = GL_ONE;
    destination_ = GL_ZERO;
    gl_source_ = GL_ONE;
    gl_destination_ = GL_ZERO;
    glBlendFunc(GL_ONE, GL_ZERO);
    program_->Use();
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    gl_texture_ = white_texture_;
    bound_ = 0;
    bound_alpha_ = &white_alpha_;
}

std::string GlContext::RendererName()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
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
    if (!ChooseTarget())
        return false;
    clear_pending_ = true;
    clear_argb_ = clear_argb;
    leading_opaque_ = true;
    leading_boxes_.clear();
    last_frame_.Begin();
    return true;
}

void GlContext::ClearUnlessCovered()
{
    clear_pending_ = false;
    if (!leading_boxes_.empty() && CoverPicture(leading_boxes_, DrawDevice::kWidth, DrawDevice::kHeight))
        return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(Channel(clear_argb_, 16), Channel(clear_argb_, 8), Channel(clear_argb_, 0), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

PresentResult GlContext::Present()
{
    EndRun();
    if (last_frame_.Repeats(clear_argb_, runs_, batch_, batch_size_))
        ++repeated_frames_;
    else
        DrawPending();
    last_frame_.Presented(clear_argb_, runs_, batch_, batch_size_, !into_window_ || window_keeps_picture_);
    DropPendingFrame();
    if (!into_window_)
        ScalePictureIntoWindow();
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_.SystemHandle()));
    BindTarget();
    StartNextFrameStream();
    // A GL swap cannot fail or lose the device.
    return PresentResult::Presented;
}

// The picture is drawn into the window as one quad with the picture as its texture, so
// presenting takes the same path as all other drawing. Without a picture the window is black.
void GlContext::ScalePictureIntoWindow()
{
    int window_width = 0;
    int window_height = 0;
    window_.DrawableSize(window_width, window_height);
    // The largest 4:3 picture that fits, centred; the rest is cleared to black. The
    // picture is opaque, so a picture that fills the window needs no clear.
    int width = std::min(window_width, window_height * DrawDevice::kWidth / DrawDevice::kHeight);
    int height = std::min(window_height, window_width * DrawDevice::kHeight / DrawDevice::kWidth);
    if (picture_ == 0)
        width = height = 0;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (width != window_width || height != window_height) {
        glViewport(0, 0, window_width, window_height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (picture_ == 0)
        return;
    glViewport((window_width - width) / 2, (window_height - height) / 2, width, height);
    UseOpaque(true);
    ApplyTexture(picture_);
    glBindVertexArray(picture_array_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
    ++draw_calls_;
    glBindVertexArray(vertex_array_);
}

void GlContext::Reset()
{
    ApplyFixedStates();
}

void GlContext::SetBlend(BlendFactor source, BlendFactor destination)
{
    EndRun();
    source_ = ToGl(source);
    destination_ = ToGl(destination);
}

TextureId GlContext::CreateTexture(int width, int height, const std::uint32_t* argb)
{
    if (width <= 0 || height <= 0 || !argb)
        return 0;
    Flush();
    last_frame_.Break();
    GLuint texture = MakeTexture(width, height, argb);
    gl_texture_ = texture;
    if (texture != 0 && static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kMostTexelsJudged)
        texel_alpha_[texture] = std::make_unique<TexelAlpha>(width, height, argb);
    return texture;
}

void GlContext::DestroyTexture(TextureId texture)
{
    if (texture == 0)
        return;
    Flush();
    last_frame_.Forget();  // its name may come back with other texels
    texel_alpha_.erase(texture);
    if (texture == bound_) {
        bound_ = 0;
        bound_alpha_ = &white_alpha_;
    }
    if (texture == gl_texture_)
        gl_texture_ = 0;  // the GL falls back to no texture at all, which is not white
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

void GlContext::BindTexture(TextureId texture)
{
    if (texture == bound_)
        return;
    EndRun();
    bound_ = texture;
    if (texture == 0) {
        bound_alpha_ = &white_alpha_;
    } else {
        const auto found = texel_alpha_.find(texture);
        bound_alpha_ = found == texel_alpha_.end() ? nullptr : found->second.get();
    }
}

void GlContext::ApplyBlend(unsigned source, unsigned destination)
{
    if (source == gl_source_ && destination == gl_destination_)
        return;
    glBlendFunc(source, destination);
    gl_source_ = source;
    gl_destination_ = destination;
}

void GlContext::UseOpaque(bool opaque)
{
    if (opaque == gl_opaque_)
        return;
    if (opaque) {
        glDisable(GL_BLEND);
        opaque_program_->Use();
    } else {
        glEnable(GL_BLEND);
        program_->Use();
    }
    gl_opaque_ = opaque;
}

void GlContext::ApplyTexture(unsigned texture)
{
    if (texture == gl_texture_)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    gl_texture_ = texture;
}

void GlContext::Draw(Primitive primitive, const void* vertices, int count)
{
    bool strip = primitive == Primitive::TriangleStrip;
    int minimum = strip ? 3 : 2;
    if (!vertices || count < minimum)
        return;
    GLenum mode = strip ? GL_TRIANGLES : GL_LINES;
    if (mode != batch_mode_)
        EndRun();
    batch_mode_ = mode;
    if (!strip || count != 4) {
        UseRunFill(false);
        leading_opaque_ = false;
    }

    const auto* bytes = static_cast<const unsigned char*>(vertices);
    if (strip)
        AppendStrip(bytes, count);
    else
        AppendLines(bytes, count);
}

// Runs are cut where a quad drawn without blending meets one drawn with it.
void GlContext::UseRunFill(bool opaque)
{
    if (opaque == run_opaque_)
        return;
    EndRun();
    run_opaque_ = opaque;
}

void GlContext::AppendQuad(const unsigned char* bytes)
{
    const GlVertex quad[4] = {PackedAt(bytes, 0), PackedAt(bytes, 1), PackedAt(bytes, 2), PackedAt(bytes, 3)};
    const QuadFill fill = JudgeQuad(quad, bound_alpha_);
    if (fill == QuadFill::Hidden)
        return;
    const bool opaque = fill == QuadFill::Opaque && WritesSourceWhenOpaque(source_, destination_);
    UseRunFill(opaque);
    if (leading_opaque_) {
        if (opaque)
            leading_boxes_.push_back(SurelyCovered(quad));
        else
            leading_opaque_ = false;
    }
    std::copy(std::begin(quad), std::end(quad), Extend(kVerticesPerQuad));
}

void GlContext::AppendStrip(const unsigned char* bytes, int count)
{
    if (count == 4) {
        AppendQuad(bytes);
        return;
    }
    GlVertex* out = Extend(static_cast<std::size_t>((count - 1) / 2) * kVerticesPerQuad);
    for (int first = 0; first + 2 < count; first += 2, out += kVerticesPerQuad) {
        out[0] = PackedAt(bytes, first);
        out[1] = PackedAt(bytes, first + 1);
        out[2] = PackedAt(bytes, first + 2);
        out[3] = first + 3 < count ? PackedAt(bytes, first + 3) : out[2];
    }
}

void GlContext::AppendLines(const unsigned char* bytes, int count)
{
    GlVertex* out = Extend(static_cast<std::size_t>(count - 1) * 2);
    for (int i = 0; i + 1 < count; ++i) {
        *out++ = PackedAt(bytes, i);
        *out++ = PackedAt(bytes, i + 1);
    }
}

// Room for more vertices at the batch's end. The storage only grows, so a steady frame
// neither allocates nor clears it.
GlContext::GlVertex* GlContext::Extend(std::size_t vertices)
{
    if (batch_size_ + vertices > batch_.size())
        GrowBatch(batch_size_ + vertices);
    GlVertex* start = batch_.data() + batch_size_;
    batch_size_ += vertices;
    return start;
}

// Apart from Extend, which every draw goes through, so that its common case stays short.
void GlContext::GrowBatch(std::size_t vertices)
{
    batch_.resize(std::max(vertices, batch_.size() * 2));
}

// The vertices since the last run go out as one more run, drawn later with the texture
// and blend factors of now.
void GlContext::EndRun()
{
    if (batch_size_ == run_start_)
        return;
    runs_.push_back({batch_mode_, run_start_, batch_size_ - run_start_, bound_, source_, destination_, run_opaque_});
    run_start_ = batch_size_;
}

void GlContext::Flush()
{
    DrawPending();
    DropPendingFrame();
}

// The clear and the runs recorded so far reach the GL; they stay recorded.
void GlContext::DrawPending()
{
    EndRun();
    if (clear_pending_)
        ClearUnlessCovered();
    if (runs_.empty())
        return;
    const std::size_t first_vertex = UploadBatch();
    for (const Run& run : runs_) {
        UseOpaque(run.opaque);
        if (!run.opaque)
            ApplyBlend(run.source, run.destination);
        ApplyTexture(run.texture != 0 ? run.texture : white_texture_);
        if (run.mode == GL_TRIANGLES) {
            DrawQuads(first_vertex + run.first, run.count / kVerticesPerQuad);
        } else {
            glDrawArrays(run.mode, static_cast<GLint>(first_vertex + run.first), static_cast<GLsizei>(run.count));
            ++draw_calls_;
        }
    }
}

void GlContext::DropPendingFrame()
{
    runs_.clear();
    batch_size_ = 0;
    run_start_ = 0;
    clear_pending_ = false;
}

// Writes the vertices of all runs behind what this frame sent so far and returns where they
// start, in vertices. A frame that outgrows the buffer starts over at its beginning; the next frame
// gets a buffer large enough for the whole of this one.
std::size_t GlContext::UploadBatch()
{
    const std::size_t bytes = batch_size_ * sizeof(GlVertex);
    frame_bytes_ += bytes;
    if (bytes > stream_capacity_) {
        stream_capacity_ = std::max(bytes, stream_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_capacity_), nullptr, GL_STREAM_DRAW);
        stream_used_ = 0;
    } else if (stream_used_ + bytes > stream_capacity_) {
        stream_used_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(stream_used_), static_cast<GLsizeiptr>(bytes),
                    batch_.data());
    const std::size_t first_vertex = stream_used_ / sizeof(GlVertex);
    stream_used_ += bytes;
    return first_vertex;
}

void GlContext::DrawQuads(std::size_t first_vertex, std::size_t quads)
{
    for (std::size_t done = 0; done < quads; done += kQuadsPerDraw) {
        const std::size_t now = std::min(kQuadsPerDraw, quads - done);
        // The index range is known, so the GL need not scan the indices for it.
        glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, static_cast<GLuint>(now * kVerticesPerQuad - 1),
                                      static_cast<GLsizei>(now * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr,
                                      static_cast<GLint>(first_vertex + done * kVerticesPerQuad));
        ++draw_calls_;
    }
}

void GlContext::StartNextFrameStream()
{
    if (frame_bytes_ > stream_capacity_) {
        stream_capacity_ = frame_bytes_;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_capacity_), nullptr, GL_STREAM_DRAW);
    }
    stream_used_ = 0;
    frame_bytes_ = 0;
}

// Drawing straight into the window, the picture is read from its back buffer. After a swap
// GL leaves that undefined; the drivers the game is tested on keep the picture there, and a
// read at that time (a crash report between frames) takes whatever it holds.
bool GlContext::ReadScreen(ScreenImage& image)
{
    Flush();
    last_frame_.Break();
    if (!into_window_ && framebuffer_ == 0)
        return false;
    image.width = DrawDevice::kWidth;
    image.height = DrawDevice::kHeight;
    image.row_bytes = (DrawDevice::kWidth * 3 + 3) / 4 * 4;
    image.bgr.assign(static_cast<std::size_t>(image.row_bytes) * DrawDevice::kHeight, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, into_window_ ? 0 : framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, DrawDevice::kWidth, DrawDevice::kHeight, GL_BGR, GL_UNSIGNED_BYTE, image.bgr.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
