// The ad library's console line and its numbered on-screen log.
#include "adlib/ZD.h"

#include "platform/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIText.h"

// Sends each line first to the on-screen view, if the current scene holds one, and then to the
// console, so a view without a usable text still leaves the console line.
void ZD::Log(const std::string& text) {
  if (Scene::HasCurrent())
    if (Node* view = Scene::Current().Find("ZDLogScrollView")) WriteToView(*view, text);
  ::Log::Info("<color=yellow>ZDINFO - \"" + text + "\"</color>");
}

void ZD::LogError(const std::string& text) {
  if (Scene::HasCurrent()) Scene::Current().Find("ZDLogScrollView");
}

void ZD::WriteToView(Node& view, const std::string& text) {
  Node* scrollArea = view.GetChild(0);
  Node* textNode = scrollArea ? scrollArea->GetChild(0) : nullptr;
  UIText* viewText = textNode ? textNode->GetComponent<UIText>() : nullptr;
  if (!viewText) {
    ::Log::Warning("ZD: the log view '" + view.Path() +
                   "' has no UI text at child 0 of child 0; the line goes to the console only");
    return;
  }
  viewText->text += "\n----------------------------------\n" + std::to_string(logCounter) + " - " + text;
  // Reached only after an entry is written, so a line that finds no UI text uses up no number.
  ++logCounter;
}
