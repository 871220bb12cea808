#pragma once
// A table of the types content files may name: a factory and a type test per
// name. ComponentRegistry and AssetRegistry are the two instances; the app
// builds them at start and passes them to whatever loads content.
#include <concepts>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

template <class Base> class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<Base> (*create)();
        // True for an object of this type or of a type derived from it.
        bool (*isInstance)(const Base& object);
    };

    // Registers T under `name`. A name or a type registered twice is a
    // programming error and throws std::logic_error.
    template <class T> void add(std::string_view name) {
        static_assert(std::derived_from<T, Base>, "registered types derive from the registry's base");
        static_assert(std::is_default_constructible_v<T>, "content creates objects without arguments");
        insert(Entry{std::string(name), std::type_index(typeid(T)),
                     []() -> std::unique_ptr<Base> { return std::make_unique<T>(); },
                     [](const Base& b) { return dynamic_cast<const T*>(&b) != nullptr; }});
    }

    // A new object of the named type, or nullptr when the name is unknown.
    std::unique_ptr<Base> create(std::string_view name) const {
        const Entry* e = find(name);
        return e ? e->create() : nullptr;
    }
    const Entry* find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    const Entry* findType(const std::type_info& type) const {
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : it->second;
    }
    // The registered name of the object's exact type; empty when unregistered.
    std::string_view nameOf(const Base& object) const {
        const Entry* e = findType(typeid(object));
        return e ? std::string_view(e->name) : std::string_view{};
    }
    std::vector<std::string_view> names() const {
        std::vector<std::string_view> out;
        for (const auto& [name, entry] : byName_)
            out.push_back(name);
        return out;
    }
    size_t size() const { return entries_.size(); }

protected:
    explicit TypeRegistry(const char* what) : what_(what) {}

private:
    void insert(Entry entry) {
        if (byName_.count(entry.name))
            throw std::logic_error(std::string(what_) + ": \"" + entry.name + "\" is registered twice");
        if (byType_.count(entry.type))
            throw std::logic_error(std::string(what_) + ": \"" + entry.name +
                                   "\" names a type already registered as \"" + byType_.at(entry.type)->name +
                                   "\"");
        Entry& stored = entries_.emplace_back(std::move(entry));
        byName_.emplace(stored.name, &stored);
        byType_.emplace(stored.type, &stored);
    }

    const char* what_;
    std::deque<Entry> entries_; // stable addresses for the maps
    std::map<std::string, const Entry*, std::less<>> byName_;
    std::unordered_map<std::type_index, const Entry*> byType_;
};

} // namespace engine
