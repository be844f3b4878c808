/*
 * Draws one DrawList per frame with OpenGL: portraits first, then the meshes, then labels and
 * pictures in the world, and the screen interface on top. Both interface parts are turned into
 * geometry on the CPU before drawing, so the glyph atlas is complete when it is uploaded. If
 * multisampling is on, the frame goes to an offscreen target and is copied to the framebuffer that
 * was bound on entry. init must succeed first, and a current GL context is needed from there until
 * destruction.
 */
#include "app/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/gl/FontCache.h"
#include "app/gl/Gl.h"
#include "app/gl/MeshPass.h"
#include "app/gl/PortraitCache.h"
#include "app/gl/UiGeometry.h"
#include "app/gl/UiPass.h"

namespace hl::gl {

namespace {

// World labels are rasterised near their size on screen; sizes are rounded to a few steps
// so a label that slowly moves away does not fill the atlas with every size on the way.
int quantisedPixelSize(float pixels) {
    // Steps grow with size: 1 pixel up to 24, 2 up to 48, then 4. So 23.4 becomes 23, 37 becomes
    // 38 and 101 becomes 100; the clamp keeps results from 4 to 160.
    float p = std::clamp(pixels, 4.f, 160.f);
    if (p <= 24) return static_cast<int>(std::lround(p));
    if (p <= 48) return 2 * static_cast<int>(std::lround(p / 2));
    return 4 * static_cast<int>(std::lround(p / 4));
}

// Maps pixels with the origin at the bottom left to clip space: x = 0 goes to -1 and x = width to
// 1, and y likewise. Depth is flattened to 0.
Mat4 screenMatrix(int width, int height) {
    Mat4 m;
    m.at(0, 0) = 2.f / static_cast<float>(width);
    m.at(1, 1) = 2.f / static_cast<float>(height);
    m.at(2, 2) = 0.f;
    m.at(0, 3) = -1.f;
    m.at(1, 3) = -1.f;
    return m;
}

// Takes a point on the item's local z = 0 plane. The result is not yet divided by w, so callers
// can first check that it lies in front of the camera.
Vec4 clipOf(const Mat4& viewProjection, const Mat4& model, float x, float y) {
    Vec3 world = model.transformPoint({x, y, 0});
    return viewProjection * Vec4{world.x, world.y, world.z, 1};
}

} // namespace

struct GlRenderer::Impl {
    RendererOptions options;
    FontCache fonts;
    MeshPass meshes;
    PortraitCache portraits;
    UiPass ui;
    UiGeometry worldGeometry, screenGeometry;
    // Clip-space w paired with the index into list.worldUi, refilled each frame.
    std::vector<std::pair<float, size_t>> worldOrder;
    RenderStats stats;
    int width = 0, height = 0;
    bool ready = false;
    // The multisampled target, when asked for.
    GLuint framebuffer = 0, colour = 0, depth = 0;
    // The target size is that of the existing renderbuffers, which may lag behind width and height
    // until bindTarget runs. With samples at 0 or 1 the frame is drawn without a target.
    int targetWidth = 0, targetHeight = 0, samples = 0;
    std::string description;

    ~Impl() { releaseTarget(); }
    void releaseTarget();
    bool bindTarget();

    void addImage(UiGeometry& geometry, const UiDraw& item, const Mat4* model);
    void buildWorldUi(const DrawList& list, const Mat4& viewProjection);
    void buildScreenUi(const DrawList& list);
};

GlRenderer::GlRenderer(RendererOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

GlRenderer::~GlRenderer() = default;

// Clearing the names and sizes lets this run again without deleting twice, as happens in the
// destructor after a failed bindTarget.
void GlRenderer::Impl::releaseTarget() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
    targetWidth = targetHeight = 0;
}

// Returns true when the multisampled target is bound, and draw must then copy it to the screen.
// The target is reused while the size stays the same and rebuilt after a resize, since its storage
// has a fixed size.
bool GlRenderer::Impl::bindTarget() {
    if (samples <= 1) return false;
    if (framebuffer && targetWidth == width && targetHeight == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return true;
    }
    releaseTarget();
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawing straight to the screen still works; only the smoothing is lost.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        releaseTarget();
        // Stops later frames from trying the same failing setup again.
        samples = 0;
        return false;
    }
    targetWidth = width;
    targetHeight = height;
    return true;
}

bool GlRenderer::init(std::string* error) {
    Impl& s = *impl_;
    if (!s.fonts.load(s.options.regularFont, s.options.boldFont, error)) return false;
    if (!s.meshes.init(error) || !s.ui.init(error)) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    auto glString = [](GLenum name) {
        const char* text = reinterpret_cast<const char*>(glGetString(name));
        return std::string(text ? text : "?");
    };
    std::string renderer = glString(GL_RENDERER);
    s.description = glString(GL_VERSION) + " / " + renderer;
    // A negative setting means choose here: none on the software renderers named below, where
    // smoothing is costly, and 4 elsewhere. The context's limit then applies, so 4 wanted with a
    // maximum of 2 gives 2.
    int wanted = s.options.samples;
    if (wanted < 0) {
        bool software = renderer.find("llvmpipe") != std::string::npos ||
                        renderer.find("softpipe") != std::string::npos ||
                        renderer.find("SwiftShader") != std::string::npos;
        wanted = software ? 0 : 4;
    }
    s.samples = std::min(wanted, static_cast<int>(maxSamples));
    // Set last, so draw does nothing after a failed init.
    s.ready = true;
    return true;
}

const RenderStats& GlRenderer::stats() const {
    return impl_->stats;
}

const std::string& GlRenderer::contextDescription() const {
    return impl_->description;
}

unsigned GlRenderer::takeGlError() {
    // The first error is the one returned; the loop limit ends the draining even if errors keep
    // coming.
    GLenum first = glGetError();
    // Drain the rest so the next call reports only what follows.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return first;
}

int GlRenderer::samples() const {
    // One sample gives no smoothing, so it is reported as 0, as is a target that could not be
    // made.
    return impl_->samples > 1 ? impl_->samples : 0;
}

// A null model marks a screen picture and is passed on to the portrait cache as a flag. Portraits
// are drawn from the cache's fitted item, texture and texture rectangle instead of the original
// item.
void GlRenderer::Impl::addImage(UiGeometry& geometry, const UiDraw& item, const Mat4* model) {
    if (!item.portrait) {
        geometry.addImage(item, model);
        return;
    }
    // A picture not made (yet) shows nothing rather than a blank sprite.
    const PortraitCache::Placed placed = portraits.place(item, model == nullptr);
    if (placed.texture) geometry.addImage(placed.fitted, model, placed.texture, placed.uv);
}

// Works in two passes: the first drops items behind the camera and records depth, the second
// builds geometry from far to near. Equal depths keep their list order because the sort is stable.
void GlRenderer::Impl::buildWorldUi(const DrawList& list, const Mat4& viewProjection) {
    worldGeometry.clear();
    worldOrder.clear();
    for (size_t i = 0; i < list.worldUi.size(); ++i) {
        const UiDraw& item = list.worldUi[i];
        Vec4 centre = clipOf(viewProjection, item.model, item.x + item.w * 0.5f, item.y + item.h * 0.5f);
        if (centre.w <= 1e-4f) continue; // behind the camera
        worldOrder.emplace_back(centre.w, i);
    }
    // See-through labels blend over what lies behind them: far ones first.
    std::stable_sort(worldOrder.begin(), worldOrder.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& ordered : worldOrder) {
        const UiDraw& item = list.worldUi[ordered.second];
        if (item.kind == UiDraw::Kind::Image) {
            addImage(worldGeometry, item, &item.model);
            continue;
        }
        if (item.fontSize <= 0) continue;
        // How tall one font size is on screen decides the raster size, so labels stay crisp.
        float cx = item.x + item.w * 0.5f, cy = item.y + item.h * 0.5f;
        Vec4 a = clipOf(viewProjection, item.model, cx, cy);
        Vec4 b = clipOf(viewProjection, item.model, cx, cy + item.fontSize);
        // The centre has passed this test before, but a tilted label's upper point can still lie
        // behind the camera, and dividing by its w would give a false size.
        if (a.w <= 1e-4f || b.w <= 1e-4f) continue;
        // Normalised coordinates span 2 across the screen, hence the half. A rise of 0.125 on a
        // screen 800 high is 50 pixels, which rounds to a raster size of 52.
        float dx = (b.x / b.w - a.x / a.w) * 0.5f * static_cast<float>(list.width);
        float dy = (b.y / b.w - a.y / a.w) * 0.5f * static_cast<float>(list.height);
        int pixelSize = quantisedPixelSize(std::sqrt(dx * dx + dy * dy));
        // The scale undoes the rounding, so a change of raster step alters sharpness but not the
        // label's size in the world.
        worldGeometry.addText(fonts, item, pixelSize, item.fontSize / static_cast<float>(pixelSize),
                              &item.model);
    }
}

// Items keep their list order, so later ones are drawn over earlier ones.
void GlRenderer::Impl::buildScreenUi(const DrawList& list) {
    screenGeometry.clear();
    for (const UiDraw& item : list.screenUi) {
        if (item.kind == UiDraw::Kind::Image) {
            addImage(screenGeometry, item, nullptr);
        } else if (item.fontSize > 0) {
            // At least 1, because a font size of 0.3 would round to 0 and the scale below would
            // divide by it.
            int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize)));
            screenGeometry.addText(fonts, item, pixelSize, item.fontSize / static_cast<float>(pixelSize),
                                   nullptr);
        }
    }
}

void GlRenderer::draw(const DrawList& list) {
    Impl& s = *impl_;
    s.stats = {};
    // A minimised window may report a size of 0, which would break the target and the screen
    // matrix.
    s.width = std::max(list.width, 1);
    s.height = std::max(list.height, 1);
    if (!s.ready) return;
    // Must come before any glyph is requested, since it may discard the pages that geometry would
    // refer to.
    s.fonts.beginFrame();
    // The caller's framebuffer need not be 0, so it is remembered here and bound again after the
    // portraits are prepared.
    GLint screenFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFramebuffer);
    s.portraits.prepare(list, s.meshes, s.stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
    bool multisampled = s.bindTarget();

    glViewport(0, 0, s.width, s.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear skips the depth buffer while depth writes are off, so this has to be on before the
    // clear below.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles are clockwise seen from outside, and the left-handed view keeps that on screen.
    glFrontFace(GL_CW);
    const Color& sky = list.clearColor;
    glClearColor(sky.r, sky.g, sky.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Mat4 viewProjection = list.projection * list.view;
    s.meshes.draw(list, viewProjection, s.stats);

    // Glyphs of both passes are rasterised before the atlas goes up once.
    s.buildWorldUi(list, viewProjection);
    s.buildScreenUi(list);
    s.ui.uploadAtlas(s.fonts);
    s.stats.atlasPages = static_cast<int>(s.fonts.pages().size());

    // World items are flat, so both sides are drawn. The depth test stays on, letting meshes hide
    // them, but they write no depth, so one see-through label cannot cut holes in another.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    s.ui.draw(s.worldGeometry, viewProjection, s.stats);
    // The interface covers the scene whatever the depth buffer holds.
    glDisable(GL_DEPTH_TEST);
    s.ui.draw(s.screenGeometry, screenMatrix(s.width, s.height), s.stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
        // Resolves the samples into the final picture. GL ES requires equal rectangles for a
        // multisampled source, and depth is not needed any more.
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Binds the screen for reading as well, so readPixels gets the finished picture and not
        // the multisampled target.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
    }
}

// Reads the bound framebuffer at the size of the last draw, so call it after draw and before
// binding another. GL delivers the bottom row first and the copy below flips it: with 3 rows, row
// 0 comes from row 2.
RgbaImage GlRenderer::readPixels() const {
    const Impl& s = *impl_;
    RgbaImage image;
    image.width = s.width;
    image.height = s.height;
    image.pixels.resize(size_t(s.width) * size_t(s.height) * 4);
    std::vector<uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    size_t row = size_t(s.width) * 4;
    for (int y = 0; y < s.height; ++y)
        std::memcpy(&image.pixels[size_t(y) * row], &bottomUp[size_t(s.height - 1 - y) * row], row);
    // The screen is opaque whatever alpha the framebuffer kept.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

} // namespace hl::gl
