// Building the field and method tables of behaviour classes. Include it only in .cpp files:
//
//   GRILLORY_REGISTER(GameManager, Behaviour) {
//     type.Field("trainingdays", &GameManager::trainingdays);
//     type.Method("PauseGame", &GameManager::PauseGame);
//   }
//
// FieldTraits<T> says how a field type is copied into a copy of its behaviour, how its
// references follow a copied subtree, and how a scene file's value binds to it. Scene values
// are JSON, declared here only: a binder reads them through the Bind functions below, or, when
// it takes a compound value apart itself, in a .cpp file that includes
// platform/scene/ReflectJson.h (the whole JSON library, costly to compile). A number binds
// only when it fits its field's type; a field whose size or count drives work (a particle
// count, a font size) is declared with its range:
//
//   type.Field("count", &ParticleBurst::count, 0, 1000);
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneBindContext.h"
#include "platform/scene/TypeInfo.h"

// The readers of scene values, out of line (Reflect.cpp) so that the JSON library is compiled
// only where a value is read. Each returns an empty text, or what was wrong with the value.
std::string BindBool(bool& field, const nlohmann::json& value);
// An integer from `least` to `most`; outside them the message names the range.
std::string BindInteger(std::int64_t& field, const nlohmann::json& value, std::int64_t least, std::int64_t most);
std::string BindNumber(double& field, const nlohmann::json& value);
// A number as the shortest text that reads back as the same value ("0.5", "1000").
std::string FormatNumber(double number);
std::string BindText(std::string& field, const nlohmann::json& value);
std::string BindVector3(Vector3& field, const nlohmann::json& value);
std::string BindColor(Color& field, const nlohmann::json& value);
// A node path, or null for no node; `path` keeps the text for messages.
std::string BindNodePath(Node*& node, std::string& path, const nlohmann::json& value, SceneBindContext& context);
// A list: `resize` is told the number of entries, then `entry` binds each one in order.
std::string BindList(const nlohmann::json& value, const std::function<void(std::size_t count)>& resize,
                     const std::function<std::string(std::size_t index, const nlohmann::json& entry)>& entry);

template <class T, class Enable = void>
struct FieldTraits;

// Plain values: numbers, flags, enumerations (as their integer value) and text.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
  static void Remap(T&, const ObjectRemap&) {}
  static std::string Bind(T& field, const nlohmann::json& value, SceneBindContext&) {
    if constexpr (std::is_same_v<T, bool>) {
      return BindBool(field, value);
    } else if constexpr (std::is_enum_v<T>) {
      return BindWithin<std::underlying_type_t<T>>(field, value);
    } else if constexpr (std::is_integral_v<T>) {
      return BindWithin<T>(field, value);
    } else {
      double number = 0;
      std::string error = BindNumber(number, value);
      if (error.empty() && !(number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max()))
        error = "expected a number within the float range";
      if (error.empty()) field = static_cast<T>(number);
      return error;
    }
  }

  // An integer within the limits of `I` (as far as 64 bits reach).
  template <class I>
  static std::string BindWithin(T& field, const nlohmann::json& value) {
    constexpr std::int64_t least = static_cast<std::int64_t>(std::numeric_limits<I>::min());
    constexpr std::int64_t most = std::numeric_limits<I>::max() > static_cast<std::uint64_t>(INT64_MAX)
                                      ? INT64_MAX
                                      : static_cast<std::int64_t>(std::numeric_limits<I>::max());
    std::int64_t number = 0;
    std::string error = BindInteger(number, value, least, most);
    if (error.empty()) field = static_cast<T>(number);
    return error;
  }
};

template <>
struct FieldTraits<std::string> {
  static void Remap(std::string&, const ObjectRemap&) {}
  static std::string Bind(std::string& field, const nlohmann::json& value, SceneBindContext&) {
    return BindText(field, value);
  }
};

template <>
struct FieldTraits<Vector3> {
  static void Remap(Vector3&, const ObjectRemap&) {}
  static std::string Bind(Vector3& field, const nlohmann::json& value, SceneBindContext&) {
    return BindVector3(field, value);
  }
};

template <>
struct FieldTraits<Color> {
  static void Remap(Color&, const ObjectRemap&) {}
  static std::string Bind(Color& field, const nlohmann::json& value, SceneBindContext&) {
    return BindColor(field, value);
  }
};

// A reference follows the copy when its target lies inside the copied subtree.
template <class T>
void RemapRef(Ref<T>& field, const ObjectRemap& remap) {
  auto found = remap.find(field.Get());
  if (found != remap.end()) field = Ref<T>(static_cast<T*>(found->second));
}

template <>
struct FieldTraits<Ref<Node>> {
  static void Remap(Ref<Node>& field, const ObjectRemap& remap) { RemapRef(field, remap); }
  static std::string Bind(Ref<Node>& field, const nlohmann::json& value, SceneBindContext& context) {
    Node* node = nullptr;
    std::string path;
    std::string error = BindNodePath(node, path, value, context);
    if (error.empty()) field = node;
    return error;
  }
};

// A behaviour reference is written as the path of its node; the node's first behaviour of
// the field's type is bound.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
  static void Remap(Ref<T>& field, const ObjectRemap& remap) { RemapRef(field, remap); }
  static std::string Bind(Ref<T>& field, const nlohmann::json& value, SceneBindContext& context) {
    Node* node = nullptr;
    std::string path;
    if (std::string error = BindNodePath(node, path, value, context); !error.empty()) return error;
    if (!node) return field = nullptr, "";
    T* behaviour = node->GetComponent<T>();
    if (!behaviour) return "node '" + path + "' has no " + T::StaticType().name;
    field = behaviour;
    return "";
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Remap(std::vector<T>& field, const ObjectRemap& remap) {
    for (T& element : field) FieldTraits<T>::Remap(element, remap);
  }
  static std::string Bind(std::vector<T>& field, const nlohmann::json& value, SceneBindContext& context) {
    std::vector<T> bound;
    std::string error = BindList(
        value, [&bound](std::size_t count) { bound.resize(count); },
        [&](std::size_t index, const nlohmann::json& entry) {
          return FieldTraits<T>::Bind(bound[index], entry, context);
        });
    if (error.empty()) field = std::move(bound);
    return error;
  }
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& i) : info(i) {}

  template <class T>
  void Field(const std::string& name, T C::*member) {
    info.fields.push_back({name,
                           [member](Behaviour& dst, const Behaviour& src) {
                             static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
                           },
                           [member](Behaviour& copy, const ObjectRemap& remap) {
                             FieldTraits<T>::Remap(static_cast<C&>(copy).*member, remap);
                           },
                           [member](Behaviour& target, const nlohmann::json& value, SceneBindContext& context) {
                             return FieldTraits<T>::Bind(static_cast<C&>(target).*member, value, context);
                           }});
  }

  // A number field that takes only values from `least` to `most`.
  template <class T>
  void Field(const std::string& name, T C::*member, T least, T most) {
    static_assert(std::is_arithmetic_v<T>, "a range needs a number field");
    Field(name, member);
    info.fields.back().bind = [member, least, most](Behaviour& target, const nlohmann::json& value,
                                                    SceneBindContext& context) {
      T bound{};
      std::string problem = FieldTraits<T>::Bind(bound, value, context);
      if (problem.empty() && !(bound >= least && bound <= most))
        problem = "expected a number from " + NumberText(least) + " to " + NumberText(most);
      if (problem.empty()) static_cast<C&>(target).*member = bound;
      return problem;
    };
  }

  void Method(const std::string& name, void (C::*method)()) {
    info.methods[name] = {[method](Behaviour& target, Node*) { (static_cast<C&>(target).*method)(); }, false};
  }
  // A method-table entry that calls something else of the class (a captureless lambda), as
  // when a button passes a fixed argument.
  void Method(const std::string& name, void (*function)(C&)) {
    info.methods[name] = {[function](Behaviour& target, Node*) { function(static_cast<C&>(target)); }, false};
  }
  void Method(const std::string& name, void (C::*method)(Node*)) {
    info.methods[name] = {[method](Behaviour& target, Node* argument) { (static_cast<C&>(target).*method)(argument); },
                          true};
  }

  static const TypeInfo& Define(const char* name, const TypeInfo* base, void (*describe)(TypeBuilder&)) {
    static TypeInfo info;
    info.name = name;
    info.base = base;
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
      info.create = [] { return std::unique_ptr<Behaviour>(new C()); };
    TypeBuilder builder(info);
    describe(builder);
    TypeInfo::Register(info);
    return info;
  }

 private:
  template <class T>
  static std::string NumberText(T number) {
    if constexpr (std::is_integral_v<T>) return std::to_string(number);
    else return FormatNumber(number);
  }

  TypeInfo& info;
};

// Defines Class::StaticType() and registers the class by name; the body fills `type`.
#define GRILLORY_REGISTER(Class, Base)                                                                               \
  static void GrilloryDescribe_##Class(TypeBuilder<Class>& type);                                                    \
  const TypeInfo& Class::StaticType() {                                                                              \
    static const TypeInfo& info = TypeBuilder<Class>::Define(#Class, &Base::StaticType(), GrilloryDescribe_##Class); \
    return info;                                                                                                     \
  }                                                                                                                  \
  [[maybe_unused]] static const bool grilloryRegistered_##Class = (Class::StaticType(), true);                       \
  static void GrilloryDescribe_##Class([[maybe_unused]] TypeBuilder<Class>& type)
