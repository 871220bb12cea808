/*
 * Loads assets and templates in two passes, first objects and documents, then field values and
 * prototypes, so that names resolve whatever the file order. load() drives it: readAssets() and
 * readTemplates() fill the maps, then a Loader answers the lookups made while fields are read and
 * templates built. Through the Loader a template met as an instance is built on demand, and the
 * entry's State stops that recursion from running in circles. Each file's messages collect in a
 * ContentErrors of its own and flow into errors_, which must be empty for load() to succeed.
 */
#include "engine/scene/content_library.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/references.h"
#include "engine/scene/required_fields.h"

namespace engine {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

struct ContentFile {
    std::string name; // "upgrades/PlayerSpeed"
    fs::path path;
};

// Every *.json below `dir`, in name order so loads do not depend on the disk.
std::vector<ContentFile> listJson(const fs::path& dir) {
    std::vector<ContentFile> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path rel = it->path().lexically_relative(dir);
        // Without an argument this drops the extension: "upgrades/PlayerSpeed.json" becomes the
        // asset name "upgrades/PlayerSpeed".
        rel.replace_extension();
        files.push_back({rel.generic_string(), it->path()});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

} // namespace

// Answers lookups while the library loads: a template used as an instance is
// built on first use.
class ContentLibrary::Loader final : public ContentLookup {
public:
    explicit Loader(ContentLibrary& library) : library_(library) {}
    DataAsset* findAsset(std::string_view name) const override { return library_.findAsset(name); }
    const Template* findTemplate(std::string_view name) const override { return library_.findTemplate(name); }
    const Template* templateForInstance(std::string_view name, std::string& error) const override {
        // Passing itself as `building` is what permits instanceSource() to build a waiting
        // template; the library's own templateForInstance() passes null and never builds.
        return library_.instanceSource(name, error, this);
    }
    std::vector<std::string_view> assetNames() const override { return library_.assetNames(); }
    std::vector<std::string_view> templateNames() const override { return library_.templateNames(); }

private:
    ContentLibrary& library_;
};

ContentLibrary::ContentLibrary(World& world, const ComponentRegistry& components,
                               const AssetRegistry& assetTypes)
    : world_(world), components_(components), assetTypes_(assetTypes) {}

ContentLibrary::~ContentLibrary() {
    // The prototypes are objects of the world, so they are destroyed through it. Entries that
    // failed or were never built have none.
    for (auto& [name, entry] : templates_)
        if (entry->source.prototype_) world_.destroyImmediate(*entry->source.prototype_);
}

bool ContentLibrary::load(const fs::path& contentDir) {
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        errors_.push_back(contentDisplayPath(contentDir) + ": the content directory does not exist");
        return false;
    }
    std::vector<AssetFile> assetFiles;
    readAssets(contentDir / "assets", assetFiles);
    readTemplates(contentDir / "templates");

    Loader loader(*this);
    for (AssetFile& file : assetFiles) {
        auto fields = file.document.find("fields");
        // An asset file may leave out "fields"; the asset then keeps its defaults and the checks
        // below are not run for it.
        if (fields == file.document.end()) continue;
        ContentErrors errors(file.file);
        std::string typeName(assetTypes_.nameOf(*file.asset));
        if (!fields->is_object()) {
            errors.add("", "fields", "expected an object of field values, got " + describeJson(*fields));
        } else {
            // An asset belongs to no scene object, so holder and references stay null. The reader
            // takes the missing references list as its sign to refuse object paths.
            FieldReadContext context{errors, "", &loader, nullptr, nullptr};
            readFields(*file.asset, *fields, typeName, context);
            // Runs after readFields() so that it judges the values from the file. The refused text
            // goes in the field's place, behind the type name, and the message part stays empty.
            for (const std::string& refused : refusedFieldValues(*file.asset))
                errors.add(file.asset->assetName(), typeName + "." + refused, "");
        }
        errors.appendTo(errors_);
    }

    // Building one template can build others through the loader, so the state is looked at again
    // for each entry. Building adds nothing to templates_, which keeps this iteration valid.
    for (auto& [name, entry] : templates_)
        if (entry->state == State::Waiting) buildTemplate(*entry, loader);
    return errors_.empty();
}

void ContentLibrary::readAssets(const fs::path& dir, std::vector<AssetFile>& files) {
    for (const ContentFile& f : listJson(dir)) {
        ContentErrors errors(contentDisplayPath(f.path));
        // Stays null when the file does not parse; createAsset() then sees the error already
        // recorded and makes nothing.
        ordered_json document;
        if (std::optional<ordered_json> parsed = readContentJson(f.path, errors))
            document = std::move(*parsed);
        if (DataAsset* asset = createAsset(f.name, document, errors))
            files.push_back({asset, errors.file(), std::move(document)});
        errors.appendTo(errors_);
    }
}

DataAsset* ContentLibrary::createAsset(const std::string& name, const ordered_json& document,
                                       ContentErrors& errors) {
    // A file that failed to parse has its message; judging the null document too would only add a
    // second, misleading one.
    if (!errors.empty()) return nullptr;
    if (!document.is_object()) {
        errors.add("", "", "expected {\"type\": ..., \"fields\": {...}}, got " + describeJson(document));
        return nullptr;
    }
    // An unknown key is reported but does not stop the asset from being made, so files that name
    // it do not fail with "unknown asset" as well.
    for (const auto& [key, value] : document.items())
        if (key != "type" && key != "fields")
            errors.add("", "", "unknown key \"" + key + "\"" + didYouMean(key, {"type", "fields"}));
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        errors.add("", "type", "needs the asset's type name");
        return nullptr;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    std::unique_ptr<DataAsset> asset = assetTypes_.create(typeName);
    if (!asset) {
        errors.add("", "type",
                   "unknown asset type \"" + typeName + "\"" + didYouMean(typeName, assetTypes_.names()));
        return nullptr;
    }
    // The library owns the asset from here on; the pointer returned lets load() fill its fields in
    // the second pass.
    return &assets_.add(name, std::move(asset));
}

void ContentLibrary::readTemplates(const fs::path& dir) {
    for (const ContentFile& f : listJson(dir)) {
        auto entry = std::make_unique<TemplateEntry>();
        entry->source.name_ = f.name;
        entry->source.registry_ = &components_;
        entry->file = contentDisplayPath(f.path);
        ContentErrors errors(entry->file);
        if (std::optional<ordered_json> document = readContentJson(f.path, errors))
            entry->document = std::move(*document);
        else
            entry->state = State::Failed;
        errors.appendTo(errors_);
        // Failed entries are stored too: references to the name still resolve, and an instance of
        // it gets an error that points to this file.
        templates_.emplace(f.name, std::move(entry));
    }
}

void ContentLibrary::buildTemplate(TemplateEntry& entry, const ContentLookup& lookup) {
    // Set before the builder runs, because a nested instance comes back into instanceSource()
    // during the build. If A contains B and B contains A, building A starts B, whose lookup of A
    // finds Building and reports the cycle; B then fails, and A with it.
    entry.state = State::Building;
    ContentErrors errors(entry.file);
    {
        ObjectTreeBuilder builder(world_, components_, lookup, errors);
        if (!entry.document.is_object()) {
            errors.add("", "",
                       "a template file holds one object {\"name\": ..., \"components\": [...]}, got " +
                           describeJson(entry.document));
        } else {
            builder.addRoot(entry.document, "(template root)");
            builder.build();
            // Required fields may lead outside the template: its instances in
            // scenes and templates set them by overrides and are checked there.
            builder.resolveReferences(FileScope(builder.roots(), nullptr), false);
        }
        // Only a build without errors and with exactly one root yields a prototype. Otherwise
        // prototype_ stays null, which the state below turns into Failed.
        if (errors.empty() && builder.roots().size() == 1) {
            entry.source.prototype_ = builder.release().front();
            entry.source.objectCount_ = countTree(*entry.source.prototype_);
        }
    }
    entry.state = entry.source.prototype_ ? State::Built : State::Failed;
    errors.appendTo(errors_);
}

// Returns a template only once it is Built. Else `error` says whether the name is unknown, the
// template is still being built further up the call chain, or it did not load.
const Template* ContentLibrary::instanceSource(std::string_view name, std::string& error,
                                               const ContentLookup* building) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        error = "unknown template \"" + std::string(name) + "\"" + didYouMean(name, templateNames());
        return nullptr;
    }
    TemplateEntry& entry = *it->second;
    // This may recurse through several templates. The switch must come after it, as it reads the
    // state the build has left behind.
    if (entry.state == State::Waiting && building) buildTemplate(entry, *building);
    switch (entry.state) {
    case State::Built:
        return &entry.source;
    case State::Building:
        error = "template \"" + std::string(name) + "\" contains an instance of itself";
        return nullptr;
    default:
        error = "template \"" + std::string(name) + "\" did not load (see the errors of " + entry.file + ")";
        return nullptr;
    }
}

const Template* ContentLibrary::findTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    // Also a template whose file had errors: its own errors say so, and the
    // load as a whole fails.
    return it == templates_.end() ? nullptr : &it->second->source;
}

const Template* ContentLibrary::templateForInstance(std::string_view name, std::string& error) const {
    // With a null `building` instanceSource() only looks up and changes no member, so the const
    // promise holds despite the cast.
    return const_cast<ContentLibrary*>(this)->instanceSource(name, error, nullptr);
}

std::vector<std::string_view> ContentLibrary::templateNames() const {
    std::vector<std::string_view> out;
    // The views point into the map's keys and stay valid as long as the entries do.
    for (const auto& [name, entry] : templates_)
        out.push_back(name);
    return out;
}

} // namespace engine
