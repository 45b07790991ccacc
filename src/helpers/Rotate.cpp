// The steady turn, by game time so that every frame rate turns alike.
#include "helpers/Rotate.h"

#include "platform/scene/Node.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

GRILLORY_REGISTER(Rotate, Behaviour) { type.Field("speed", &Rotate::speed); }

void Rotate::Update() { node().localEulerAngles.z += speed * Time::deltaTime(); }
