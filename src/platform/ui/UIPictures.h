// The pictures that the widgets of a subtree can draw, inactive nodes and templates included:
// each texture widget's picture (a sprite's by its name), every sprite a button can show and a
// particle burst's textures. Pictures that code picks while it runs are not among them.
#pragma once

#include <memory>
#include <vector>

#include "platform/resources/Texture2D.h"
#include "platform/scene/Node.h"

// Each picture once, in the order the subtree first names it (depth first).
std::vector<std::shared_ptr<Texture2D>> PicturesBelow(const Node& root);
