// Grid layout.
#include "platform/ui/Grid.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIFields.h"

// Places children row by row from the node's origin. Only children that are placed advance the
// cell counter, so a skipped one leaves no gap.
GRILLORY_REGISTER(Grid, Behaviour) {
  type.Field("cellWidth", &Grid::cellWidth);
  type.Field("cellHeight", &Grid::cellHeight);
  type.Field("columns", &Grid::columns);
  type.Field("hideInactive", &Grid::hideInactive);
  type.Method("Reposition", &Grid::Reposition);
}

void Grid::Reposition() {
  int cell = 0;
  for (int i = 0; i < node().childCount(); ++i) {
    Node* child = node().GetChild(i);
    if (!child->IsAlive() || (hideInactive && !child->activeSelf())) continue;
    const int column = columns > 0 ? cell % columns : cell;
    // With 3 columns of 200 x 200 cells, cell 4 gets column 1 and row 1, which is (200, -200).
    const int row = columns > 0 ? cell / columns : 0;
    child->localPosition = {column * cellWidth, -row * cellHeight, child->localPosition.z};
    ++cell;
  }
}
