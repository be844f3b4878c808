/*
 * Compiles a vertex and a fragment source, links them and keeps the program under one owner that
 * deletes it on destruction. A version line chosen for the context goes in front of each source,
 * so one text serves desktop GL and GLES. A failure in either stage or in the link returns false,
 * with the driver's log in the caller's string if one was given. All of this needs a current GL
 * context.
 */
#include "app/gl/ShaderProgram.h"

#include <cstring>
#include <vector>

namespace hl::gl {

const char* glslVersionLine() {
#if defined(__EMSCRIPTEN__) || defined(HL_GLES)
    return "#version 300 es\n";
#else
    // A desktop build may still run on an ES context (the browser dialect, tested natively).
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A null version string counts as desktop GL.
    bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    return es ? "#version 300 es\n" : "#version 330 core\n";
#endif
}

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length includes the terminating zero and is 0 without a log; the buffer then holds one
    // zero and reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, const char* source, std::string* error, const char* name) {
    GLuint shader = glCreateShader(stage);
    const char* parts[] = {glslVersionLine(), source};
    // GLSL wants #version before any other code, so that part comes first.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error)
            *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                          std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error, name);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error, name);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here and go away with the program, so neither outcome
    // below has to free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = std::string(name) + " program: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // The old program is dropped only once the new one has linked, so a failed rebuild leaves the
    // previous one in use.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

} // namespace hl::gl
