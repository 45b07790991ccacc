// The panel base's field table and its back, home and replay handlers.
#include "game/screens/BasePanel.h"

#include "game/screens/BaseButtonsMenu.h"
#include "game/screens/GameNavigationController.h"
#include "game/screens/ScreenFields.h"

// Registers the panel's fields and button handlers by name, and turns the three button presses
// into stack moves on the navigation controller; with no controller found, a press does nothing.
GRILLORY_REGISTER(BasePanel, Behaviour) {
  type.Field("state", &BasePanel::state);
  type.Field("isPopup", &BasePanel::isPopup);
  type.Field("nextScreens", &BasePanel::nextScreens);
  type.Field("baseButtonsMenu", &BasePanel::baseButtonsMenu);
  type.Method("BackBtnPressed", &BasePanel::BackBtnPressed);
  type.Method("HomeBtnPressed", &BasePanel::HomeBtnPressed);
  type.Method("ReplayBtnPressed", &BasePanel::ReplayBtnPressed);
}

void BasePanel::BackBtnPressed() {
  if (GameNavigationController* navigation = GameNavigationController::Instance()) navigation->PopMenu();
}

void BasePanel::HomeBtnPressed() {
  if (GameNavigationController* navigation = GameNavigationController::Instance())
    navigation->PopMenuToState(GameState::MainMenu);
}

// While this panel is in front its state is the top of the stack, so nothing is popped:
// PopMenuToState hides the panel and shows the same state again.
void BasePanel::ReplayBtnPressed() {
  if (GameNavigationController* navigation = GameNavigationController::Instance()) navigation->PopMenuToState(state);
}
