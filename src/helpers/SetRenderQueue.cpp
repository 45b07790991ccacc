// A fresh copy of the shared material each frame, so that a changed shared material shows.
// The copies a later frame replaces go with their last owner.
#include "helpers/SetRenderQueue.h"

#include "platform/scene/Node.h"
#include "platform/scene/Reflect.h"

GRILLORY_REGISTER(SetRenderQueue, Behaviour) { type.Field("renderQueue", &SetRenderQueue::renderQueue); }

void SetRenderQueue::Start() { ren = node().GetComponent<MeshRenderer>(); }

void SetRenderQueue::Update() {
  if (!ren) return;
  mMat = ren->sharedMaterial ? std::make_shared<Material>(*ren->sharedMaterial) : std::make_shared<Material>();
  mMat->renderQueue = renderQueue;
  ren->SetMaterial(mMat);
}
