/*
 * Flattens a report's title and the controls under its ClientArea into strings, so two snapshots
 * taken in one run can be compared as lists.
 */
#include "support/ReportSnapshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/controls/ImageBox.h"
#include "ui/windows/Report1.h"

namespace skaldra::test {

QStringList ReportSnapshot(const ui::Report1& report) {
    auto entry = [](const QObject* control, const QString& shown) {
        return control->objectName() + QLatin1Char('=') + shown;
    };
    QStringList snapshot{QStringLiteral("title=") + report.windowTitle()};
    // The order goes by control type, not by place on screen; findChildren also reaches nested
    // controls.
    for (const QLineEdit* box : report.ClientArea->findChildren<QLineEdit*>())
        snapshot << entry(box, box->text());
    for (const QPlainTextEdit* box : report.ClientArea->findChildren<QPlainTextEdit*>())
        snapshot << entry(box, box->toPlainText());
    for (const QLabel* label : report.ClientArea->findChildren<QLabel*>())
        snapshot << entry(label, label->text());
    // A cache key identifies the image data, not its look: equal pixels loaded separately get
    // different keys.
    for (const ui::ImageBox* image : report.ClientArea->findChildren<ui::ImageBox*>())
        snapshot << entry(image, QString::number(image->picture().cacheKey()));
    return snapshot;
}

}  // namespace skaldra::test
