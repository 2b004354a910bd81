/*
 * Registers the standard controls by fetching their class information; the results are dropped
 * because fetching is enough.
 */
#include "platform/stdctrls/StdCtrls.h"

namespace platform {

void RegisterStandardControls() {
    TButton::StaticClassInfo();
    TBitBtn::StaticClassInfo();
    TPanel::StaticClassInfo();
    TImage::StaticClassInfo();
    TLabel::StaticClassInfo();
    TMemo::StaticClassInfo();
}

} // namespace platform
