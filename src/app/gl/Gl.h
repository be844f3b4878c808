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

/// First line of every shader; the sources below it are shared by both dialects.
inline const char* glslVersionLine() {
#if defined(__EMSCRIPTEN__) || defined(HL_GLES)
    return "#version 300 es\n";
#else
    return "#version 330 core\n";
#endif
}

} // namespace hl::gl
