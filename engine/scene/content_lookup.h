#pragma once
// What a content file may name besides its own objects: data assets and
// templates. The content library answers; readers only ask.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataAsset;
class Template;

class ContentLookup {
public:
    virtual ~ContentLookup() = default;
    virtual DataAsset* findAsset(std::string_view name) const = 0;
    // A template by name (for TemplateRef fields); it may still be loading.
    virtual const Template* findTemplate(std::string_view name) const = 0;
    // A template whose prototype is ready to copy (for template instances in
    // files), or nullptr with `error` saying why.
    virtual const Template* templateForInstance(std::string_view name, std::string& error) const = 0;
    // For "did you mean" hints.
    virtual std::vector<std::string_view> assetNames() const = 0;
    virtual std::vector<std::string_view> templateNames() const = 0;
};

} // namespace engine
