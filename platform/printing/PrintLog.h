#pragma once
// Why a print failed: the user sees one message, and QT_LOGGING_RULES="skaldra.print.info=true"
// shows the cause behind it.

#include <QLoggingCategory>

namespace skaldra::platform {

Q_DECLARE_LOGGING_CATEGORY(lcPrint)

}  // namespace skaldra::platform
