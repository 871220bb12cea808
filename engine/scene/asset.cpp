/*
 * Keeps data assets in a name-ordered map that owns them and hands out plain pointers, references
 * and name views, which hold only while the entry stays.
 */
#include "engine/scene/asset.h"

namespace engine {

DataAsset& AssetLibrary::add(std::string name, std::unique_ptr<DataAsset> asset) {
    // Copied first, since the next line moves `name` away.
    asset->assetName_ = name;
    auto& slot = assets_[std::move(name)];
    slot = std::move(asset);
    return *slot;
}

DataAsset* AssetLibrary::find(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second.get();
}

std::vector<std::string_view> AssetLibrary::names() const {
    std::vector<std::string_view> out;
    for (const auto& [name, asset] : assets_)
        out.push_back(name);
    return out;
}

} // namespace engine
