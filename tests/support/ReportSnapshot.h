#pragma once

#include <QStringList>

namespace skaldra::ui {
class Report1;
}

namespace skaldra::test {

// All that a report shows, control by control as "name=text", its pictures by their cache keys:
// what a failed print, a new cast or a typed entry elsewhere must leave as it was.
QStringList ReportSnapshot(const ui::Report1& report);

}  // namespace skaldra::test
