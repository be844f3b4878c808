#pragma once
// A linked GLSL program built from version-less sources.
#include <string>

#include "app/gl/Gl.h"

namespace hl::gl {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; on failure returns false and describes the compiler's complaint.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error);
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

  private:
    GLuint program_ = 0;
};

} // namespace hl::gl
