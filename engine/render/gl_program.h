#pragma once
// Compiling and linking GLSL programs, with the driver's log in the error.
#include <string>

namespace engine {

// The linked program, or 0 with `error` naming the stage (`name` says which
// program) and the GL log.
unsigned int buildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                            std::string& error);

} // namespace engine
