// A library opened while the program runs, by the soname of the version the program was built
// against, so an incompatible one is never picked up; its functions are taken by name. The first
// failure is the one kept, naming the file or the function; what could not be taken stays null.
// Loaded once: LoadedLibrary keeps the functions, or the error of that one load.
#pragma once

#include <dlfcn.h>

#include <initializer_list>
#include <string>
#include <utility>

class RuntimeLibrary {
 public:
  // `what` names the library in an error ("SDL has no SDL_Delay"); `error` keeps the first one.
  RuntimeLibrary(std::string what, std::string& error) : what(std::move(what)), error(error) {}

  void* Open(const std::string& file) {
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && error.empty()) error = "cannot load " + file + ": " + dlerror();
    return library;
  }

  // The first of `files` that loads; the error names them all and why the last did not.
  void* OpenFirst(std::initializer_list<const char*> files) {
    std::string names;
    for (const char* file : files) {
      if (void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL)) return library;
      names += (names.empty() ? "" : " or ") + std::string(file);
    }
    if (error.empty()) error = "cannot load " + names + ": " + dlerror();
    return nullptr;
  }

  template <typename Function>
  void Take(void* library, const char* symbol, Function& into) {
    into = library ? reinterpret_cast<Function>(dlsym(library, symbol)) : nullptr;
    if (library && !into && error.empty()) error = what + " has no " + symbol;
  }

 private:
  std::string what;
  std::string& error;
};

template <typename Functions>
struct LoadedLibrary {
  Functions functions{};
  std::string error;

  // The functions, or null with the load's error.
  const Functions* Get(std::string& problem) const {
    if (error.empty()) return &functions;
    problem = error;
    return nullptr;
  }
};
