// What the screens ask of the running program: ending the process (the back key at the
// bottom of the stack) and opening store links. The program's start-up wiring provides both
// (app/ApplicationServices.cpp), so screen code needs none of its headers.
#pragma once

#include <string>

class ApplicationServices {
 public:
  // Ends the run after this frame; every stored value is already written.
  static void Quit();
  // Hands the address, as one argument, to the system's handler; a failure is logged.
  static void OpenURL(const std::string& url);
};
