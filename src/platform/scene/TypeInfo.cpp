// The registry of behaviour types by name.
#include "platform/scene/TypeInfo.h"

namespace {
// The map is built on the first call, so Register works even during static initialization,
// whatever order the source files initialize in.
std::map<std::string, const TypeInfo*>& Registry() {
  static std::map<std::string, const TypeInfo*> registry;
  return registry;
}
}  // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type; type = type->base)
    if (type == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  for (const TypeInfo* type = this; type; type = type->base)
    for (const FieldInfo& field : type->fields)
      if (field.name == fieldName) return &field;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
  // The search starts at the most derived class, so a method there hides a base method of the same
  // name.
  for (const TypeInfo* type = this; type; type = type->base) {
    auto found = type->methods.find(methodName);
    if (found != type->methods.end()) return &found->second;
  }
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // Inserting at the front puts the root class first, so base fields precede derived ones.
  for (const TypeInfo* type = this; type; type = type->base) chain.insert(chain.begin(), type);
  std::vector<const FieldInfo*> all;
  for (const TypeInfo* type : chain)
    for (const FieldInfo& field : type->fields) all.push_back(&field);
  return all;
}

const TypeInfo* TypeInfo::Find(const std::string& typeName) {
  auto found = Registry().find(typeName);
  return found == Registry().end() ? nullptr : found->second;
}

// Only the address is kept, so the record must outlive every lookup; registering a name again
// replaces the earlier entry.
void TypeInfo::Register(const TypeInfo& info) { Registry()[info.name] = &info; }
