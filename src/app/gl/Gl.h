#pragma once
// Where GL comes from. The renderer keeps to the OpenGL ES 3.0 subset so that the browser
// build (WebGL 2) compiles the same code against <GLES3/gl3.h>.
#if defined(__EMSCRIPTEN__) || defined(HL_GLES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace hl::gl {

/// First line of every shader, chosen by the current context (desktop GL 3.3 core, or
/// OpenGL ES 3 / WebGL 2); the sources below it are shared by both dialects.
const char* glslVersionLine();

/// A new 2D texture, bound to the active unit, sampled linearly and clamped at its edges.
inline GLuint newClampedTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace hl::gl
