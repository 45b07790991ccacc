// The ad library's console line.
#include "adlib/ZD.h"

#include "platform/Log.h"

void ZD::Log(const std::string& text) { ::Log::Info("<color=yellow>ZDINFO - \"" + text + "\"</color>"); }
