#pragma once
// The frame as drawn, saved as a PNG: call after drawing and before the swap.
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// Reads `size` pixels of the back buffer (from its bottom-left corner) and
// writes them top row first. False with `error` naming the file and the
// reason when it cannot.
bool saveScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error);

} // namespace engine
