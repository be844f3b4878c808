#pragma once
// GLSL sources without their version line (see glslVersionLine): valid as GLSL 3.30 core
// and as GLSL ES 3.00.

namespace hl::gl::shaders {

/// Lit, instanced meshes: per-instance model matrix, normal matrix and colour.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

/// Interface quads: sprite shapes drawn from distance functions, fills, and glyphs.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

/// Shape codes of UiVertex::shape; SpriteShape values come first, in order.
constexpr float kGlyphShape = 32.f;
/// A portrait's texture in its own colours (tinted), and its outline alone filled with the tint.
constexpr float kPictureShape = 33.f;
constexpr float kSilhouetteShape = 34.f;

} // namespace hl::gl::shaders
