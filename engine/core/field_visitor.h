#pragma once
// One declaration of a component's (or a data asset's) fields serves every
// use: scene loading, template copies, inspection and hashing.
//
//     void visitFields(engine::FieldVisitor& v) override {
//         v.visit("Speed", Speed);
//         v.visit("Target", Target);        // GameObject*, Transform* or any Component subclass pointer
//         v.visit("Positions", Positions);  // std::vector of any visitable type
//         v.visit("Table", Table);          // engine::AssetRef<UpgradeTable>: a data asset by name
//         v.visit("Note", Note);            // engine::TemplateRef: a template by name
//         v.visit("Owner", Owner);          // engine::WeakRef<T>: null once its target is destroyed
//         v.visitRequired("Seat", Seat);    // a link the component cannot work without
//     }
//
// Loading refuses a scene or template that leaves a required link unset, so
// code may rely on it in objects the loader built. Links the game can do
// without keep plain visit() and a check where they are used.
//
// Visitors implement the virtual primitives; the templates below map
// containers, nested records, enums and typed component and asset references
// onto them.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/weak_ref.h"

namespace engine {

class Component;
class DataAsset;
class GameObject;
class TemplateRef;
class Transform;

// A typed component pointer seen through a type-erased slot.
struct ComponentRefSlot {
    void* slot;
    Component* (*get)(void* slot);
    // Stores c when it is of the slot's type; returns false otherwise.
    bool (*set)(void* slot, Component* c);
    const char* typeName; // for messages
    // Whether c is of the slot's type (set without the store).
    bool (*accepts)(const Component* c) = nullptr;
    const std::type_info* type = nullptr;
};

// A data asset referenced by a component or another asset; files name the
// asset ("upgrades/PlayerSpeed"). T derives from engine::DataAsset.
template <class T> class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(T* asset) : asset_(asset) {}
    T* get() const { return asset_; }
    T* operator->() const { return asset_; }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    void reset(T* asset = nullptr) { asset_ = asset; }
    bool operator==(const AssetRef&) const = default;

private:
    T* asset_ = nullptr;
};

// A typed asset reference seen through a type-erased slot.
struct AssetRefSlot {
    void* slot;
    DataAsset* (*get)(void* slot);
    // Stores a when it is of the slot's type (or null); returns false otherwise.
    bool (*set)(void* slot, DataAsset* a);
    bool (*accepts)(const DataAsset* a);
    const std::type_info* type;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void visit(std::string_view name, bool& value) = 0;
    virtual void visit(std::string_view name, int& value) = 0;
    virtual void visit(std::string_view name, float& value) = 0;
    virtual void visit(std::string_view name, double& value) = 0;
    virtual void visit(std::string_view name, std::string& value) = 0;
    virtual void visit(std::string_view name, glm::vec2& value) = 0;
    virtual void visit(std::string_view name, glm::vec3& value) = 0;
    virtual void visit(std::string_view name, glm::vec4& value) = 0;
    // Quaternions are Euler degrees [x, y, z] in files.
    virtual void visit(std::string_view name, glm::quat& value) = 0;
    virtual void visit(std::string_view name, GameObject*& ref) = 0;
    virtual void visit(std::string_view name, Transform*& ref) = 0;
    virtual void visitComponentRef(std::string_view name, const ComponentRefSlot& ref) = 0;
    // Enumerations: stored by member name when `names` is given, else as a number.
    virtual void visitEnum(std::string_view name, int& value, const char* const* names, int count) = 0;
    // Data assets and templates; visitors with nothing to do for them skip them.
    virtual void visitAssetRef(std::string_view name, const AssetRefSlot& ref) {}
    virtual void visit(std::string_view name, TemplateRef& ref) {}
    // Told before a required field is visited, with whether it is set now;
    // only the load's check listens.
    virtual void required(std::string_view name, bool set) {}
    // Told after a field is visited when its value is one the component cannot
    // work with (a negative price, a level outside its table); only the load's
    // check listens, and a file holding such a value does not load.
    virtual void refuse(std::string_view name, std::string_view why) {}
    void check(std::string_view name, bool ok, std::string_view why) {
        if (!ok) refuse(name, why);
    }

    // Nested record: returns false when the visitor has nothing for it (skip).
    virtual bool beginRecord(std::string_view name) = 0;
    virtual void endRecord() = 0;
    // Array: returns the element count to use (a reader's count, a writer's
    // currentSize); elements are then visited with an empty name.
    virtual size_t beginArray(std::string_view name, size_t currentSize) = 0;
    virtual void endArray() = 0;

    template <class T>
    // GameObject and Transform are excluded first so a forward declaration of either suffices.
    requires(!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform> &&
             std::derived_from<T, Component>) void visit(std::string_view name, T*& ref) {
        ComponentRefSlot slot{&ref,
                              [](void* s) -> Component* { return *static_cast<T**>(s); },
                              [](void* s, Component* c) -> bool {
                                  if (!c) {
                                      *static_cast<T**>(s) = nullptr;
                                      return true;
                                  }
                                  T* typed = dynamic_cast<T*>(c);
                                  if (!typed) return false;
                                  *static_cast<T**>(s) = typed;
                                  return true;
                              },
                              typeid(T).name(),
                              [](const Component* c) -> bool { return dynamic_cast<const T*>(c) != nullptr; },
                              &typeid(T)};
        visitComponentRef(name, slot);
    }

    template <class T>
    requires std::derived_from<T, Component>
    void visit(std::string_view name, WeakRef<T>& ref) {
        ComponentRefSlot slot{&ref,
                              [](void* s) -> Component* { return static_cast<WeakRef<T>*>(s)->get(); },
                              [](void* s, Component* c) -> bool {
                                  if (!c) {
                                      static_cast<WeakRef<T>*>(s)->reset();
                                      return true;
                                  }
                                  T* typed = dynamic_cast<T*>(c);
                                  if (!typed) return false;
                                  static_cast<WeakRef<T>*>(s)->reset(typed);
                                  return true;
                              },
                              typeid(T).name(),
                              [](const Component* c) -> bool { return dynamic_cast<const T*>(c) != nullptr; },
                              &typeid(T)};
        visitComponentRef(name, slot);
    }

    // Any reference field (pointer, WeakRef, AssetRef, TemplateRef) that must be set.
    template <class T> void visitRequired(std::string_view name, T& ref) {
        required(name, static_cast<bool>(ref));
        visit(name, ref);
    }

    template <class T> void visit(std::string_view name, AssetRef<T>& ref) {
        AssetRefSlot slot{&ref, [](void* s) -> DataAsset* { return static_cast<AssetRef<T>*>(s)->get(); },
                          [](void* s, DataAsset* a) -> bool {
                              if (!a) {
                                  static_cast<AssetRef<T>*>(s)->reset();
                                  return true;
                              }
                              T* typed = dynamic_cast<T*>(a);
                              if (!typed) return false;
                              static_cast<AssetRef<T>*>(s)->reset(typed);
                              return true;
                          },
                          [](const DataAsset* a) -> bool { return dynamic_cast<const T*>(a) != nullptr; },
                          &typeid(T)};
        visitAssetRef(name, slot);
    }

    template <class E>
    requires std::is_enum_v<E>
    void visit(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        visitEnum(name, v, nullptr, 0);
        value = static_cast<E>(v);
    }

    template <class T>
    requires requires(T& t, FieldVisitor& v) {
        t.visitFields(v);
    } &&(!std::derived_from<T, Component>)void visit(std::string_view name, T& record) {
        if (beginRecord(name)) {
            record.visitFields(*this);
            endRecord();
        }
    }

    template <class T> void visit(std::string_view name, std::vector<T>& list) {
        size_t n = beginArray(name, list.size());
        list.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = list[i];
                visit(std::string_view{}, b);
                list[i] = b;
            } else {
                visit(std::string_view{}, list[i]);
            }
        }
        endArray();
    }
};

// Enumerations with member names: declare next to the enum
//     ENGINE_ENUM_NAMES(LokerType, "counter", "environment", ...)
// and visit with visitNamedEnum(v, "type", value).
template <class E> struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

template <class E> void visitNamedEnum(FieldVisitor& v, std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    v.visitEnum(name, raw, EnumNames<E>::names, EnumNames<E>::count);
    value = static_cast<E>(raw);
}

} // namespace engine

#define ENGINE_ENUM_NAMES(Enum, ...)                                                                         \
    template <> struct engine::EnumNames<Enum> {                                                             \
        static constexpr const char* list[] = {__VA_ARGS__};                                                 \
        static constexpr const char* const* names = list;                                                    \
        static constexpr int count = static_cast<int>(sizeof(list) / sizeof(list[0]));                       \
    };
