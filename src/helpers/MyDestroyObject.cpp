// The delayed destruction of the behaviour's own node.
#include "helpers/MyDestroyObject.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

GRILLORY_REGISTER(MyDestroyObject, Behaviour) {
  type.Field("destroyTime", &MyDestroyObject::destroyTime);
  type.Method("DestroyMyObject", &MyDestroyObject::DestroyMyObject);
}

void MyDestroyObject::DestroyMyObject() { scene().Destroy(&node()); }
