// Lays its node's children out in cells: child k goes to column k % columns and row
// k / columns, each `cellWidth` to the right and `cellHeight` down from the first at the
// node's origin. `columns` 0 puts every child in one row. Inactive children take no cell
// unless `hideInactive` is false. Lays out at start and on Reposition().
#pragma once

#include "platform/scene/Behaviour.h"

class Grid : public Behaviour {
  GRILLORY_BEHAVIOUR(Grid)

 public:
  float cellWidth = 200;
  float cellHeight = 200;
  int columns = 0;
  bool hideInactive = true;

  void Reposition();
  void Start() override { Reposition(); }
};
