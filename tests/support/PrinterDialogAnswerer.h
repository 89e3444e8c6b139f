#pragma once
// For tests that set up the printer through Qt's own printer dialog: the dialog a step opens is
// answered once the event loop turns, and never left waiting, whatever check fails on the way.

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/printing/PrintDialogParts.h"

namespace skaldra::test {

// Answers the printer dialog that the next step opens, given the dialog and its parts.
inline void AnswerPrinterDialog(std::function<void(QDialog&, const platform::PrintDialogParts&)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "the printer dialog is not the active modal window");
        // A failed check must not leave the dialog waiting for an answer.
        auto unblock = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        const platform::PrintDialogParts parts = platform::PartsOf(*dialog);
        QVERIFY2(parts.printers && parts.fileName, "the active modal window is not the printer dialog");
        answer(*dialog, parts);
    });
}

}  // namespace skaldra::test
