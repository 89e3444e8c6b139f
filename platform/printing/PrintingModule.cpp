// The printing module's entry, which QtServices finds by name after opening the module.

#include <QtGlobal>

#include "platform/Printing.h"
#include "platform/printing/WindowPrinter.h"

extern "C" Q_DECL_EXPORT skaldra::platform::Printing* skaldra_make_printing() {
    return new skaldra::platform::WindowPrinter;
}
