#pragma once
// The standard controls, and their registration with the class registry so that form
// descriptions can create them by name.
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Panel.h"

namespace platform {

// Registers TButton, TBitBtn, TPanel, TImage, TLabel and TMemo; calling it again does nothing.
void RegisterStandardControls();

} // namespace platform
