/*
 * Constructors of two self-painting bases; they just pass the owner on.
 */
#include "platform/controls/Control.h"

TCustomControl::TCustomControl(TComponent* owner) : SelfPainting(owner) {}

TGraphicControl::TGraphicControl(TComponent* owner) : SelfPainting(owner) {}
