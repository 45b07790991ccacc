// The pictures that the widgets of a subtree show without a finger on them, inactive nodes and
// templates included: each texture widget's picture (a sprite's by its name), a button's normal
// and disabled sprites and a particle burst's textures. A button's pressed and hover sprites
// are not among them (a press decodes one small picture), nor pictures code picks as it runs.
#pragma once

#include <memory>
#include <vector>

#include "platform/resources/Texture2D.h"
#include "platform/scene/Node.h"

// Each picture once, in the order the subtree first names it (depth first).
std::vector<std::shared_ptr<Texture2D>> PicturesBelow(const Node& root);
