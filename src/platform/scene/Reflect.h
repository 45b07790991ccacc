// Building the field and method tables of behaviour classes. Include it only in .cpp files:
//
//   GRILLORY_REGISTER(GameManager, Behaviour) {
//     type.Field("trainingdays", &GameManager::trainingdays);
//     type.Method("PauseGame", &GameManager::PauseGame);
//   }
//
// FieldTraits<T> says how a field type is copied into a copy of its behaviour, how its
// references follow a copied subtree, and how a scene file's value binds to it.
#pragma once

#include <nlohmann/json.hpp>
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

template <class T, class Enable = void>
struct FieldTraits;

// Plain values: numbers, flags, enumerations (as their integer value) and text.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
  static void Remap(T&, const ObjectRemap&) {}
  static std::string Bind(T& field, const nlohmann::json& value, SceneBindContext&) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) return "expected true or false";
      field = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      if (!value.is_number_integer()) return "expected an integer";
      field = static_cast<T>(value.get<int>());
    } else if constexpr (std::is_integral_v<T>) {
      if (!value.is_number_integer()) return "expected an integer";
      field = value.get<T>();
    } else {
      if (!value.is_number()) return "expected a number";
      field = value.get<T>();
    }
    return "";
  }
};

template <>
struct FieldTraits<std::string> {
  static void Remap(std::string&, const ObjectRemap&) {}
  static std::string Bind(std::string& field, const nlohmann::json& value, SceneBindContext&) {
    if (!value.is_string()) return "expected a text";
    field = value.get<std::string>();
    return "";
  }
};

std::string BindVector3(Vector3& field, const nlohmann::json& value);
std::string BindColor(Color& field, const nlohmann::json& value);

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
    if (value.is_null()) return field = nullptr, "";
    if (!value.is_string()) return "expected a node path";
    std::string error;
    Node* node = context.ResolveNode(value.get<std::string>(), error);
    if (!node) return error;
    field = node;
    return "";
  }
};

// A behaviour reference is written as the path of its node; the node's first behaviour of
// the field's type is bound.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
  static void Remap(Ref<T>& field, const ObjectRemap& remap) { RemapRef(field, remap); }
  static std::string Bind(Ref<T>& field, const nlohmann::json& value, SceneBindContext& context) {
    if (value.is_null()) return field = nullptr, "";
    if (!value.is_string()) return "expected a node path";
    std::string error;
    Node* node = context.ResolveNode(value.get<std::string>(), error);
    if (!node) return error;
    T* behaviour = node->GetComponent<T>();
    if (!behaviour) return "node '" + value.get<std::string>() + "' has no " + T::StaticType().name;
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
    if (!value.is_array()) return "expected a list";
    std::vector<T> bound(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::string error = FieldTraits<T>::Bind(bound[i], value[i], context);
      if (!error.empty()) return "entry " + std::to_string(i) + ": " + error;
    }
    field = std::move(bound);
    return "";
  }
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& i) : info(i) {}

  template <class T>
  void Field(const std::string& name, T C::*member) {
    info.fields.push_back(
        {name, [member](Behaviour& dst, const Behaviour& src) {
           static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
         },
         [member](Behaviour& copy, const ObjectRemap& remap) { FieldTraits<T>::Remap(static_cast<C&>(copy).*member, remap); },
         [member](Behaviour& target, const nlohmann::json& value, SceneBindContext& context) {
           return FieldTraits<T>::Bind(static_cast<C&>(target).*member, value, context);
         }});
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
  TypeInfo& info;
};

// Defines Class::StaticType() and registers the class by name; the body fills `type`.
#define GRILLORY_REGISTER(Class, Base)                                                                    \
  static void GrilloryDescribe_##Class(TypeBuilder<Class>& type);                                         \
  const TypeInfo& Class::StaticType() {                                                                   \
    static const TypeInfo& info = TypeBuilder<Class>::Define(#Class, &Base::StaticType(), GrilloryDescribe_##Class); \
    return info;                                                                                          \
  }                                                                                                       \
  [[maybe_unused]] static const bool grilloryRegistered_##Class = (Class::StaticType(), true);            \
  static void GrilloryDescribe_##Class([[maybe_unused]] TypeBuilder<Class>& type)
