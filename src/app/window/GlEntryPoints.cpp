// The program does not link the GL library: the dynamic linker would map and bind it (and its
// dispatch library) at every start, headless runs included, which never draw. SDL loads the
// driver when it opens the window; these are the GL calls the renderer makes, each resolved
// through SDL the first time it runs, once a context is current. A call that is missing here
// fails the link, not the run.
#include <SDL.h>

#include <cstring>

#include "app/gl/Gl.h"

namespace {

// Resolves one GL function by name and returns it as a typed pointer, or null when SDL finds no
// address. `Function` is a function type, not a pointer type: the macros below pass decltype of
// the very function they define, so the pointer carries the same parameters, result and calling
// convention. A lookup belongs after the window's context is current, since on some platforms the
// addresses depend on the context.
template <class Function> Function* entry(const char* name) {
    // SDL returns every address as void*, whatever the function's type. The name has to be the
    // exact GL name; the macros make it from the function's own identifier with #name, so the two
    // cannot drift apart.
    void* symbol = SDL_GL_GetProcAddress(name);
    // Starts as null and is then overwritten in full by the copy. A failed lookup copies a null
    // address, which gives a null function pointer here, and that is what the wrappers test before
    // calling.
    Function* function = nullptr;
    // The language does not promise that object and function pointers have the same size. Where
    // they differ, this stops the build, as the copy below would otherwise leave part of the
    // pointer unset or read past the end of `symbol`.
    static_assert(sizeof function == sizeof symbol);
    // Copies the bits instead of casting, because a cast from an object pointer to a function
    // pointer is only conditionally supported in C++. Both sides are passed by address: it is the
    // pointer itself that is copied, not the code it points to.
    std::memcpy(&function, &symbol, sizeof function);
    // Nothing is cached here. Each wrapper keeps the result in its own static, so the lookup by
    // name runs once per GL function and not once per call.
    return function;
}

} // namespace

// A call the driver lacks does nothing (one with a result answers zero), as after a GL error.
#define HL_GL_CALL(Result, name, params, args)                                                               \
    extern "C" Result APIENTRY name params {                                                                 \
        static auto* const real = entry<decltype(::name)>(#name);                                            \
        if (!real) return {};                                                                                \
        return real args;                                                                                    \
    }
// The form for calls without a result, needed because `return {}` does not compile in a void
// function. `args` brings its own parentheses, so `real args` becomes a call: for glActiveTexture
// it reads `real(texture)`. The static is set on the first call and never again, and a null is
// kept just like an address. A first call made too early, before SDL can resolve the name, would
// therefore leave that function doing nothing for the rest of the run.
#define HL_GL_VOID_CALL(name, params, args)                                                                  \
    extern "C" void APIENTRY name params {                                                                   \
        static auto* const real = entry<decltype(::name)>(#name);                                            \
        if (real) real args;                                                                                 \
    }

// A GL function newly used by the renderer needs an entry here. Parameters must match the header's
// declaration, and the argument list must repeat their names in order: in glBindBuffer both are
// unsigned integers, so a swap would still compile. The parentheses keep the commas inside one
// macro argument. When the driver lacks a call, output parameters stay untouched, so code reading
// back from glGenBuffers or glGetShaderiv should initialise its variables first. A zero result
// reads as no error from glGetError, but as failure from glCreateShader.
HL_GL_VOID_CALL(glActiveTexture, (GLenum texture), (texture))
HL_GL_VOID_CALL(glAttachShader, (GLuint program, GLuint shader), (program, shader))
HL_GL_VOID_CALL(glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
HL_GL_VOID_CALL(glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
HL_GL_VOID_CALL(glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
HL_GL_VOID_CALL(glBindTexture, (GLenum target, GLuint texture), (target, texture))
HL_GL_VOID_CALL(glBindVertexArray, (GLuint array), (array))
HL_GL_VOID_CALL(glBlendFuncSeparate,
                (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha),
                (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))
HL_GL_VOID_CALL(glBlitFramebuffer,
                (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1,
                 GLint dstY1, GLbitfield mask, GLenum filter),
                (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))
HL_GL_VOID_CALL(glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
                (target, size, data, usage))
HL_GL_CALL(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
HL_GL_VOID_CALL(glClear, (GLbitfield mask), (mask))
HL_GL_VOID_CALL(glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
                (red, green, blue, alpha))
HL_GL_VOID_CALL(glCompileShader, (GLuint shader), (shader))
HL_GL_CALL(GLuint, glCreateProgram, (void), ())
HL_GL_CALL(GLuint, glCreateShader, (GLenum type), (type))
HL_GL_VOID_CALL(glCullFace, (GLenum mode), (mode))
HL_GL_VOID_CALL(glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
HL_GL_VOID_CALL(glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
HL_GL_VOID_CALL(glDeleteProgram, (GLuint program), (program))
HL_GL_VOID_CALL(glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))
HL_GL_VOID_CALL(glDeleteShader, (GLuint shader), (shader))
HL_GL_VOID_CALL(glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
HL_GL_VOID_CALL(glDeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))
HL_GL_VOID_CALL(glDepthFunc, (GLenum func), (func))
HL_GL_VOID_CALL(glDepthMask, (GLboolean flag), (flag))
HL_GL_VOID_CALL(glDisable, (GLenum cap), (cap))
HL_GL_VOID_CALL(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
                (mode, count, type, indices))
HL_GL_VOID_CALL(glDrawElementsInstanced,
                (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instancecount),
                (mode, count, type, indices, instancecount))
HL_GL_VOID_CALL(glEnable, (GLenum cap), (cap))
HL_GL_VOID_CALL(glEnableVertexAttribArray, (GLuint index), (index))
HL_GL_VOID_CALL(glFramebufferRenderbuffer,
                (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),
                (target, attachment, renderbuffertarget, renderbuffer))
HL_GL_VOID_CALL(glFramebufferTexture2D,
                (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
                (target, attachment, textarget, texture, level))
HL_GL_VOID_CALL(glFrontFace, (GLenum mode), (mode))
HL_GL_VOID_CALL(glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
HL_GL_VOID_CALL(glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
HL_GL_VOID_CALL(glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
HL_GL_VOID_CALL(glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
HL_GL_VOID_CALL(glGenVertexArrays, (GLsizei n, GLuint* arrays), (n, arrays))
HL_GL_CALL(GLenum, glGetError, (void), ())
HL_GL_VOID_CALL(glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
HL_GL_VOID_CALL(glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
                (program, bufSize, length, infoLog))
HL_GL_VOID_CALL(glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))
HL_GL_VOID_CALL(glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
                (shader, bufSize, length, infoLog))
HL_GL_VOID_CALL(glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
HL_GL_CALL(const GLubyte*, glGetString, (GLenum name), (name))
HL_GL_CALL(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
HL_GL_VOID_CALL(glLinkProgram, (GLuint program), (program))
HL_GL_VOID_CALL(glPixelStorei, (GLenum pname, GLint param), (pname, param))
HL_GL_VOID_CALL(glReadPixels,
                (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),
                (x, y, width, height, format, type, pixels))
HL_GL_VOID_CALL(glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),
                (target, internalformat, width, height))
HL_GL_VOID_CALL(glRenderbufferStorageMultisample,
                (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height),
                (target, samples, internalformat, width, height))
HL_GL_VOID_CALL(glShaderSource,
                (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
                (shader, count, string, length))
HL_GL_VOID_CALL(glTexImage2D,
                (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                 GLint border, GLenum format, GLenum type, const void* pixels),
                (target, level, internalformat, width, height, border, format, type, pixels))
HL_GL_VOID_CALL(glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
HL_GL_VOID_CALL(glUniform1i, (GLint location, GLint v0), (location, v0))
HL_GL_VOID_CALL(glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
HL_GL_VOID_CALL(glUniformMatrix4fv,
                (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                (location, count, transpose, value))
HL_GL_VOID_CALL(glUseProgram, (GLuint program), (program))
HL_GL_VOID_CALL(glVertexAttribDivisor, (GLuint index, GLuint divisor), (index, divisor))
HL_GL_VOID_CALL(glVertexAttribPointer,
                (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                 const void* pointer),
                (index, size, type, normalized, stride, pointer))
HL_GL_VOID_CALL(glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
