// Registration of the mediation adapter.
#include "adlib/ZDMediationImplementation.h"

#include "platform/scene/Reflect.h"

GRILLORY_REGISTER(ZDMediationImplementation, BasicAdNetwork) {}
