#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/Services.h"
#include "support/ScriptedRandom.h"

namespace skaldra::platform {
class WindowPrinter;
}

namespace skaldra::test {

struct ShownMessage {
    QString prompt;
    platform::MessageStyle style;
    QString title;  // empty for the application's title
    bool operator==(const ShownMessage&) const = default;
};

// The one stand-in for the run-time services, in the tests, the monkey and the benchmarks: it
// answers every service at once and remembers what was asked of it. Each answer can be changed
// where a user of it needs another: the hooks, when set, answer instead of the plain defaults.
class FakeServices final : public platform::Services {
public:
    void messageBox(const QString& prompt, platform::MessageStyle style, const QString& title = QString()) override;
    core::RandomSource& random() override { return randomSource ? *randomSource : random_; }
    QString dateTimeText() override { return clock ? clock() : dateTime; }
    void endProgram() override;
    bool printWindowImage(QWidget& window) override;
    QString printFile() override;
    void printerDialog(QWidget& owner) override;

    ScriptedRandom& scripted() { return random_; }

    QList<ShownMessage> messages;
    // Runs while the box would be open, so a test can see what stood on the screen behind it.
    std::function<void(const ShownMessage&)> onMessage;

    // Set, the draws come from this source instead of the script.
    core::RandomSource* randomSource = nullptr;

    QString dateTime = QStringLiteral("12/22/2026 3:04:05 AM");
    // Set, the date and time come from it instead of dateTime.
    std::function<QString()> clock;

    int endProgramCalls = 0;
    std::function<void()> onEndProgram;

    QList<QWidget*> printed;
    bool printSucceeds = true;
    // Where the page goes: empty for a printer.
    QString fileToPrintTo;
    // Set, printing and the printer dialog go to this real printer instead of printSucceeds.
    platform::WindowPrinter* realPrinter = nullptr;
    // Set, these answer a print and the printer dialog instead of all of the above.
    std::function<bool(QWidget&)> onPrint;
    int printerDialogs = 0;
    std::function<void(QWidget&)> onPrinterDialog;

private:
    ScriptedRandom random_;
};

}  // namespace skaldra::test
