// Registration of the video-ad adapter.
#include "adlib/ZDVideoAdsImplementation.h"

#include "platform/scene/Reflect.h"

GRILLORY_REGISTER(ZDVideoAdsImplementation, BasicAdNetwork) {}
