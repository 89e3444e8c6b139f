#pragma once

#include <QDateTime>
#include <functional>

#include "platform/ClockSeededRandom.h"
#include "platform/Services.h"
#include "platform/printing/WindowPrinter.h"

namespace skaldra::platform {

// The run-time services over Qt, as the program uses them on a desktop.
class QtServices final : public Services {
public:
    using Clock = std::function<QDateTime()>;

    // The clock gives the local date and time that dateTimeText() shows; printing waits on the
    // scheduler at most the bound.
    explicit QtServices(Clock clock = &QDateTime::currentDateTime,
                        std::chrono::milliseconds schedulerBound = WindowPrinter::kSchedulerBound)
        : clock_(std::move(clock)), printer_(schedulerBound) {}

    void messageBox(const QString& prompt, MessageStyle style, const QString& title = QString()) override;
    core::RandomSource& random() override;
    QString dateTimeText() override;
    void endProgram() override;
    bool printWindowImage(QWidget& window) override;
    QString printFile() override { return printer_.file(); }
    void printerDialog(QWidget& owner) override;

private:
    Clock clock_;
    ClockSeededRandom random_;
    WindowPrinter printer_;
};

}  // namespace skaldra::platform
