#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ClockSeededRandom.h"
#include "platform/Printing.h"
#include "platform/Services.h"

namespace skaldra::platform {

using PrintingFactory = std::function<std::unique_ptr<Printing>()>;

// The printing module from the first of the folders that holds it; null when none opens or it
// lacks its entry.
std::unique_ptr<Printing> OpenPrintingModule(const QStringList& folders);

// The printing module beside the program, else where it is installed. No environment variable
// chooses the place: code is only ever loaded from where the program itself or its package put it.
std::unique_ptr<Printing> OpenInstalledPrinting();

// The run-time services over Qt, as the program uses them on a desktop.
class QtServices final : public Services {
public:
    using Clock = std::function<QDateTime()>;

    // The clock gives the local date and time that dateTimeText() shows; the factory makes the
    // printing at the first Print or Printer SetUp.
    explicit QtServices(Clock clock = &QDateTime::currentDateTime, PrintingFactory printing = &OpenInstalledPrinting)
        : clock_(std::move(clock)), makePrinting_(std::move(printing)) {}
    explicit QtServices(PrintingFactory printing) : QtServices(&QDateTime::currentDateTime, std::move(printing)) {}

    void messageBox(const QString& prompt, MessageStyle style, const QString& title = QString()) override;
    core::RandomSource& random() override;
    QString dateTimeText() override;
    void endProgram() override;
    bool printWindowImage(QWidget& window) override;
    bool printerDialog(QWidget& owner) override;

private:
    Clock clock_;
    ClockSeededRandom random_;
    // Made on first use; tried again at the next use while it cannot be made.
    Printing* printing();

    PrintingFactory makePrinting_;
    std::unique_ptr<Printing> printing_;
};

}  // namespace skaldra::platform
