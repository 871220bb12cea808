#include "engine/window/screenshot.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <GL/gl.h>
#include <stb/stb_image_write.h>

// The PNG writer's code comes from libstb, which the window library links;
// only its declarations are taken from the header here.

namespace engine {

bool saveScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = file.string() + ": nothing to save, the frame is " + std::to_string(size.x) + "x" +
                std::to_string(size.y);
        return false;
    }
    const size_t row = static_cast<size_t>(size.x) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
        error = file.string() + ": could not read the frame (GL error " + std::to_string(glError) + ")";
        return false;
    }
    // GL's rows run bottom to top, PNG's top to bottom.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(size.y - 1 - y) * row], row);

    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    errno = 0;
    if (!stbi_write_png(file.c_str(), size.x, size.y, 3, flipped.data(), static_cast<int>(row))) {
        error = file.string() + ": could not write the PNG" +
                (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

} // namespace engine
