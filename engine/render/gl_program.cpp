/*
 * Turns a pair of GLSL sources into a linked GL program. Both stages are compiled first, then
 * linked, and the shader objects are dropped once the link is done. A failure at any step returns
 * 0 with the message in `error` and deletes what had been created so far. A GL context must be
 * current.
 */
#include "engine/render/gl_program.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing NUL, so the buffer has room for it and the loop
    // below trims it along with trailing newlines.
    std::string log(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

GLuint compile(GLenum stage, const char* source, const char* name, std::string& error) {
    GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        error = std::string("renderer: could not create a shader for ") + name +
                " (is a GL 3.3 context current?)";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string("renderer: the ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader of " + name + " does not compile: " + shaderLog(shader);
        // The log goes with the shader object, so it is read into `error` before this delete.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned int buildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                            std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (vertex == 0) return 0;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The linked program keeps its own executable. A shader that is still attached would only be
    // marked for deletion, so detaching first lets the deletes below free both at once, whether or
    // not the link succeeded.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string("renderer: the ") + name + " program does not link: " + programLog(program);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace engine
