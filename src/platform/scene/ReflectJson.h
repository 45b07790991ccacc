// Reflect.h with the JSON library itself, for the few .cpp files whose binders take a compound
// scene value apart ({"time": 0.3, "scale": [1, 1]}). Everything else binds through Reflect.h,
// which only declares the value type and so keeps the library out of most of the build.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/Reflect.h"
