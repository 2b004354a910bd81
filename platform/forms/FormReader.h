#pragma once
// Loading components from a stored description and writing them back.
//
// Reading creates each stored child through its class's constructor with the root as owner,
// puts it into the component it was stored in (SetParentComponent: a control onto its parent,
// a menu item into its item or menu), assigns the stored properties one by one in stored
// order through their writers, binds handler names to the root's published methods, fills the
// root's published fields by name, and finally tells every loaded component that loading has
// ended. Writing stores only the values that differ from their defaults.
#include "platform/controls/Component.h"
#include "platform/forms/FormText.h"
#include <string>
#include <string_view>

namespace platform {

// Reads the raw-data resource `resourceName` (in any case) into `root`; a missing resource
// raises EResNotFound "Resource NAME not found" with the name as given, a malformed
// description EReadError naming the stored resource, the line and the fault.
void ReadComponentResource(TComponent& root, const std::string& resourceName);
// Reads `text` into `root`; errors name `source` (a file's name, say) and the line. A form
// root's published fields are filled as its components are read; one that cannot be is an
// error.
void ReadComponentText(TComponent& root, std::string_view text, const std::string& source);
// Reads the file at `path` into `root`; errors name the path as given. A file that cannot be
// read raises EFOpenError "Cannot open file "PATH". REASON".
void ReadComponentFile(TComponent& root, const std::string& path);
void ReadComponent(TComponent& root, const FormObject& description, const std::string& source);

// The description of `root` and the components it owns, each nested in its ParentComponent.
FormObject DescribeComponent(const TComponent& root);
std::string WriteComponentText(const TComponent& root);

// Registers the standard classes (TForm, TButton, TBitBtn, TPanel, TImage, TLabel, TMemo,
// TPopupMenu, TMenuItem) so that descriptions can name them.
void RegisterStandardClasses();

} // namespace platform
