/*
 * Draws interface geometry with one shader program, one vertex array and one index buffer that
 * grows on demand. init builds the GL objects, uploadAtlas mirrors the font cache's pages as
 * textures, and draw streams the vertices and issues one indexed call per run. Runs name their
 * atlas page by its position in the texture list uploadAtlas fills, so the upload has to come
 * before the draw that shows new glyphs. The context must be current for all of it, destruction
 * included.
 */
#include "app/gl/UiPass.h"

#include <cstddef>
#include <cstdint>

#include "app/gl/GlRenderer.h"
#include "app/gl/Shaders.h"

namespace hl::gl {

// Names still 0 were never generated, so a pass whose init failed at the shaders, or never ran,
// deletes nothing here.
UiPass::~UiPass() {
    releaseTextures();
    if (blank_) glDeleteTextures(1, &blank_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

bool UiPass::init(std::string* error) {
    if (!program_.build("interface", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    matrix_ = program_.uniform("uMatrix");
    // glUniform1i writes to the program in use, so this comes first. Units 0 and 1 must match the
    // ones draw binds the atlas page and the picture to.
    program_.use();
    glUniform1i(program_.uniform("uAtlas"), 0);
    glUniform1i(program_.uniform("uPicture"), 1);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the binding has
    // to precede the attributes below.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    // Each attribute reads consecutive floats from the named member on, so the order of UiVertex's
    // members matters as well as their offsets. The locations must agree with the vertex shader's
    // inputs.
    attribute(0, 3, offsetof(UiVertex, x));
    attribute(1, 2, offsetof(UiVertex, u));
    attribute(2, 3, offsetof(UiVertex, w));
    attribute(3, 4, offsetof(UiVertex, r));
    attribute(4, 4, offsetof(UiVertex, shape));
    glGenBuffers(1, &indices_);
    // Also attaches the index buffer to the vertex array, which is why draw binds only the vertex
    // array.
    reserveQuads(1024);
    glBindVertexArray(0);

    const uint8_t nothing = 0;
    glGenTextures(1, &blank_);
    glBindTexture(GL_TEXTURE_2D, blank_);
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &nothing);
    return true;
}

// Grows the index buffer by doubling and never shrinks it: a first call for 3000 quads goes 1024,
// 2048, 4096. The pattern depends on the quad's number alone, so it stays valid from frame to
// frame.
void UiPass::reserveQuads(size_t quads) {
    if (quads <= indexedQuads_) return;
    size_t count = indexedQuads_ ? indexedQuads_ : 1024;
    while (count < quads)
        count *= 2;
    std::vector<uint32_t> indices;
    indices.reserve(count * 6);
    // Quad q owns vertices 4q to 4q + 3 and becomes two triangles sharing a diagonal; quad 1 gives
    // 4 5 6 and 4 6 7.
    for (uint32_t q = 0; q < count; ++q)
        indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
    // The element buffer binding is part of the vertex array's state.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = count;
}

void UiPass::releaseTextures() {
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    textures_.clear();
}

void UiPass::uploadAtlas(FontCache& fonts) {
    // FontCache::load empties the pages and raises the generation, so textures made before it hold
    // glyphs of the old fonts.
    if (fonts.generation() != atlasGeneration_) {
        releaseTextures();
        atlasGeneration_ = fonts.generation();
    }
    auto& pages = fonts.pages();
    glActiveTexture(GL_TEXTURE0);
    // Page rows are packed one byte a pixel; the default alignment of 4 would expect padding when
    // a row's length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        AtlasPage& page = pages[i];
        // textures_[i] mirrors pages[i]. A page beyond the list is uploaded whole, so its dirty
        // range is cleared too. glTexImage2D fills the bound texture, so this relies on
        // newClampedTexture leaving the new one bound.
        if (i >= textures_.size()) {
            const GLuint texture = gl::newClampedTexture();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontCache::kPageSize, FontCache::kPageSize, 0, GL_RED,
                         GL_UNSIGNED_BYTE, page.pixels.data());
            textures_.push_back(texture);
            page.dirtyTop = page.dirtyBottom = 0;
            continue;
        }
        if (!page.dirty()) continue;
        // A new texture rather than a change to the one the last frame drew with: a software
        // rasteriser would first wait for that frame to be finished (several milliseconds),
        // where copying the whole page costs a fraction of one.
        glDeleteTextures(1, &textures_[i]);
        textures_[i] = gl::newClampedTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontCache::kPageSize, FontCache::kPageSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, page.pixels.data());
        page.dirtyTop = page.dirtyBottom = 0;
    }
}

// Sets no blend, depth or viewport state itself, so the caller's applies. Returns with unit 0
// active and no vertex array bound.
void UiPass::draw(const UiGeometry& geometry, const Mat4& matrix, RenderStats& stats) {
    if (geometry.vertices().empty()) return;
    reserveQuads(geometry.quadCount());
    program_.use();
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, matrix.m);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices().size() * sizeof(UiVertex)),
                 geometry.vertices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, blank_);
    // Remembers what unit 1 holds, so neighbouring runs with the same picture skip the rebinding.
    GLuint picture = blank_;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.empty() ? blank_ : textures_.front());
    for (const UiRun& run : geometry.runs()) {
        // A run with a negative page, or one without a texture yet, keeps whatever atlas texture
        // is bound.
        if (run.page >= 0 && static_cast<size_t>(run.page) < textures_.size())
            glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(run.page)]);
        if (run.picture != 0 && run.picture != picture) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, picture = run.picture);
            glActiveTexture(GL_TEXTURE0);
        }
        // The last argument is a byte offset into the index buffer: a run starting at quad 10
        // starts at 10 x 6 x 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstQuad * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    stats.uiQuads += static_cast<int>(geometry.quadCount());
    glBindVertexArray(0);
    // Nothing is left bound to the pictures' unit: Mesa leaks what a context still holds
    // there when it is destroyed.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace hl::gl
