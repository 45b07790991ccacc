// Registration of the ad network base, so that adapters can derive from it by name.
#include "adlib/BasicAdNetwork.h"

#include "platform/scene/Reflect.h"

GRILLORY_REGISTER(BasicAdNetwork, Behaviour) {}
