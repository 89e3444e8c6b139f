/*
 * Connects the fake services to state held in the MonkeyServices object. The constructor hands
 * over a pointer to its random source and callbacks that capture this, so the object must outlive
 * their use. The dialog callback and the print callback meet in printer: the first may change it,
 * the second reads it to choose the outcome.
 */
#include "MonkeyServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <algorithm>

namespace skaldra::monkey {

MonkeyServices::MonkeyServices(std::uint64_t seed) : random_(seed) {
    fake.randomSource = &random_;
    fake.clock = [this] { return nextDateTime(); };
    // As the real service does: every window goes together, none is closed on its own.
    fake.onEndProgram = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    };
    fake.onPrint = [this](QWidget& clientArea) { return print(clientArea); };
    fake.onPrinterDialog = [this](QWidget&) {
        if (setUpAnswer)
            printer = *setUpAnswer;
    };
}

QString MonkeyServices::nextDateTime() {
    ++seconds_;
    // Hours run from 1 to 12: call 3661 gives 2:01:01 AM, and the texts repeat after 43,200 calls.
    lastDateTime = QStringLiteral("12/22/2026 %1:%2:%3 AM")
                       .arg(1 + seconds_ / 3600 % 12)
                       .arg(seconds_ / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(seconds_ % 60, 2, 10, QLatin1Char('0'));
    return lastDateTime;
}

bool MonkeyServices::print(QWidget& clientArea) {
    // Clears the size of an earlier print.
    lastPdfSize = -1;
    switch (printer) {
    case Printer::Succeeds: return true;
    case Printer::Missing: return false;
    case Printer::PdfFile: break;
    }
    // The page really is drawn, long texts and all, as a printer driver would take it.
    const QString path = pdfFolder_.filePath(QStringLiteral("report.pdf"));
    {
        QPdfWriter writer(path);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        const qreal scale = writer.width() / qreal(std::max(1, clientArea.width()));
        painter.scale(scale, scale);
        clientArea.render(&painter);
        if (!painter.end())
            return false;
    }
    // The block above has destroyed the writer, so the file is finished before its size is read.
    lastPdfSize = QFileInfo(path).size();
    return lastPdfSize > 0;
}

}  // namespace skaldra::monkey
