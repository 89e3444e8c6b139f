#pragma once
// For tests that set up the printer through Qt's own printer dialog: the dialog a step opens is
// answered as soon as it shows, and never left waiting, whatever check fails on the way.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/printing/PrintDialogParts.h"

namespace skaldra::test {

// Answers the printer dialog that the next step opens, given the dialog and its parts. Printer
// SetUp may ask the scheduler first, the event loop turning meanwhile: the dialog is looked for
// until it shows, for as long as the scheduler may be waited on and then some.
inline void AnswerPrinterDialog(std::function<void(QDialog&, const platform::PrintDialogParts&)> answer) {
    auto* watch = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, [watch, waited, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool shown = dialog && dialog->isVisible() && platform::PartsOf(*dialog).printers;
        if (!shown && waited.elapsed() < 30000)
            return;
        watch->stop();
        watch->deleteLater();
        QVERIFY2(shown, "no printer dialog came up");
        // A failed check must not leave the dialog waiting for an answer.
        auto unblock = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        const platform::PrintDialogParts parts = platform::PartsOf(*dialog);
        QVERIFY2(parts.printers && parts.fileName, "the active modal window is not the printer dialog");
        answer(*dialog, parts);
    });
    watch->start();
}

}  // namespace skaldra::test
