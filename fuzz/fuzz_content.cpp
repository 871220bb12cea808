// The scene reader on any text: the input is a scene file beside the game's
// own templates, sounds and assets; checking it builds the scene aside and
// either refuses with messages naming file, object and field, or builds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/standard_world.h"
#include "game/core/SalonGame.h"
#include "game/register_all.h"

namespace {

struct Content {
    SalonGame game;
    engine::ComponentRegistry components;
    engine::AssetRegistry assets;
    std::unique_ptr<engine::StandardWorld> world;
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;
    std::filesystem::path dir;

    Content() {
        engine::setLogSink([](engine::LogLevel, std::string_view, void*) {}, nullptr);
        dir = std::filesystem::temp_directory_path() / ("salon-fuzz-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        const std::filesystem::path real = SALON_CONTENT_DIR;
        for (const char* part : {"templates", "assets", "sounds"}) {
            std::error_code ignored;
            std::filesystem::create_directory_symlink(real / part, dir / part, ignored);
        }
        registerAllTypes(components, assets);
        world = std::make_unique<engine::StandardWorld>();
        world->setService<SalonGame>(&game);
        library = std::make_unique<engine::ContentLibrary>(*world, components, assets);
        std::vector<std::string> errors;
        if (!loadGameContent(*library, dir, errors)) std::abort(); // the game's own content must load
        scenes = std::make_unique<engine::SceneManager>(*world, components, *library, dir);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Content content;
    {
        std::ofstream out(content.dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)content.scenes->checkScene("Fuzz");
    return 0;
}
