/*
 * Picks the text to show for a component type: its registered name when the registry has one, else
 * the demangled C++ name.
 */
#include "engine/scene/component_registry.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : type.name();
    // __cxa_demangle allocates its result with malloc, so the text is copied into `out` first and
    // the buffer freed here.
    std::free(readable);
    return out;
}

std::string componentTypeName(const ComponentRegistry& registry, const Component& component) {
    std::string_view name = registry.nameOf(component);
    return name.empty() ? demangledTypeName(typeid(component)) : std::string(name);
}

std::string componentTypeName(const ComponentRegistry& registry, const std::type_info& type) {
    if (const auto* e = registry.findType(type)) return e->name;
    return demangledTypeName(type);
}

} // namespace engine
