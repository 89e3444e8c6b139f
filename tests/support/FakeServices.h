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
};

// Answers every service at once and remembers what was asked of it.
class FakeServices final : public platform::Services {
public:
    void messageBox(const QString& prompt, platform::MessageStyle style, const QString& title = QString()) override;
    core::RandomSource& random() override { return random_; }
    QString dateTimeText() override { return dateTime; }
    void endProgram() override { ++endProgramCalls; }
    bool printWindowImage(QWidget& window) override;
    void printerDialog(QWidget& owner) override;

    ScriptedRandom& scripted() { return random_; }

    QList<ShownMessage> messages;
    // Runs while the box would be open, so a test can see what stood on the screen behind it.
    std::function<void(const ShownMessage&)> onMessage;
    QString dateTime = QStringLiteral("12/22/2026 3:04:05 AM");
    int endProgramCalls = 0;
    bool printSucceeds = true;
    QList<QWidget*> printed;
    int printerDialogs = 0;
    // Set, printing and the printer dialog go to this real printer instead of printSucceeds.
    platform::WindowPrinter* realPrinter = nullptr;

private:
    ScriptedRandom random_;
};

}  // namespace skaldra::test
