// The screens' application services, served by the running Application.
#include "game/screens/ApplicationServices.h"

#include "app/Application.h"

void ApplicationServices::Quit() { Application::Quit(); }

void ApplicationServices::OpenURL(const std::string& url) { Application::OpenURL(url); }
