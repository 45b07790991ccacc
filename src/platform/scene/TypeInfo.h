// Run-time type records of behaviour classes: name, base, factory, field table and method
// table. Scene files create behaviours by type name and bind fields by field name; delayed
// calls, node messages and button bindings call methods by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

class Behaviour;
class Node;
class Object;
class SceneBindContext;

// Source object -> its copy, for the references inside a copied subtree.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

struct FieldInfo {
  std::string name;
  std::function<void(Behaviour& destination, const Behaviour& source)> copy;
  std::function<void(Behaviour& copy, const ObjectRemap& remap)> remap;
  // Returns an empty text on success, else what was wrong with the value.
  std::function<std::string(Behaviour& target, const nlohmann::json& value, SceneBindContext& context)> bind;
};

struct MethodInfo {
  std::function<void(Behaviour& target, Node* argument)> call;
  bool takesNode = false;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Behaviour>()> create;  // empty for abstract classes
  std::vector<FieldInfo> fields;                       // this class's own fields
  std::map<std::string, MethodInfo> methods;           // this class's own methods

  bool IsA(const TypeInfo& other) const;
  // These search the base classes too.
  const FieldInfo* FindField(const std::string& fieldName) const;
  const MethodInfo* FindMethod(const std::string& methodName) const;
  std::vector<const FieldInfo*> AllFields() const;

  static const TypeInfo* Find(const std::string& typeName);
  static void Register(const TypeInfo& info);
};

// Declares the type record of a behaviour class; put it first in the class body.
#define GRILLORY_BEHAVIOUR(Class)      \
 public:                               \
  static const TypeInfo& StaticType(); \
  const TypeInfo& Type() const override { return StaticType(); }
