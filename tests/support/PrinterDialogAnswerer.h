#pragma once
// For tests that set up the printer through Qt's own printer dialog: the dialog a step opens is
// answered as soon as it shows, and never left waiting, whatever check fails on the way.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

namespace skaldra::test {

// What a user works Qt's printer dialog with, found as the user finds it: the field beside its
// label, and the buttons.
struct PrintDialogParts {
    QDialogButtonBox* buttons = nullptr;  // OK and Cancel
    QComboBox* printers = nullptr;        // the printer chosen, "Print to File (PDF)" among them
    QLineEdit* fileName = nullptr;        // the file a print to file goes to
};

// The field that a label of the dialog with this text (its access letter marked) stands for.
template <typename Field>
Field* Labelled(QDialog& dialog, const QString& label) {
    for (QLabel* candidate : dialog.findChildren<QLabel*>())
        if (candidate->text() == label)
            return qobject_cast<Field*>(candidate->buddy());
    return nullptr;
}

inline PrintDialogParts PartsOf(QDialog& dialog) {
    return {dialog.findChild<QDialogButtonBox*>(), Labelled<QComboBox>(dialog, QStringLiteral("&Name:")),
            Labelled<QLineEdit>(dialog, QStringLiteral("Output &file:"))};
}

// Answers the printer dialog that the next step opens, given the dialog and its parts. Printer
// SetUp may ask the scheduler first, the event loop turning meanwhile: the dialog is looked for
// until it shows, for as long as the scheduler may be waited on and then some.
inline void AnswerPrinterDialog(std::function<void(QDialog&, const PrintDialogParts&)> answer) {
    auto* watch = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, [watch, waited, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool shown = dialog && dialog->isVisible() && PartsOf(*dialog).printers;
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
        const PrintDialogParts parts = PartsOf(*dialog);
        QVERIFY2(parts.printers && parts.fileName, "the active modal window is not the printer dialog");
        answer(*dialog, parts);
    });
    watch->start();
}

}  // namespace skaldra::test
