#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <random>

#include "core/Casting.h"
#include "platform/Services.h"

namespace skaldra::monkey {

struct Message {
    QString prompt;
    platform::MessageStyle style;
    QString title;
    bool operator==(const Message&) const = default;
};

// Where the report's Print goes: the printer the user last confirmed in Printer SetUp.
enum class Printer { Succeeds, PdfFile, Missing };

// A random source that follows the monkey's seed, so a run can be replayed cast for cast.
class SeededRandom final : public core::RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    void Reseed() override {}
    float Next() override { return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f); }

private:
    std::mt19937_64 engine_;
};

// The run-time services as the monkey's user meets them: every message box is answered with OK at
// once and remembered, the printer dialog confirms or cancels as the monkey decides, and printing
// succeeds, writes a PDF file or finds its printer gone.
class MonkeyServices final : public platform::Services {
public:
    explicit MonkeyServices(std::uint64_t seed) : random_(seed) {}

    void messageBox(const QString& prompt, platform::MessageStyle style, const QString& title) override {
        messages.append({prompt, style, title});
    }
    core::RandomSource& random() override { return random_; }
    // A new second each time it is asked, so a report that is built again shows it.
    QString dateTimeText() override;
    void endProgram() override;
    bool printWindowImage(QWidget& clientArea) override;
    void printerDialog(QWidget& owner) override;

    // What the next Printer SetUp does: confirm this printer, or cancel when empty.
    std::optional<Printer> setUpAnswer;

    Printer printer = Printer::Succeeds;
    QList<Message> messages;
    int endProgramCalls = 0;
    int printerDialogs = 0;
    int printsAttempted = 0;
    qint64 lastPdfSize = -1;
    QString lastDateTime;

private:
    SeededRandom random_;
    QTemporaryDir pdfFolder_;
    int seconds_ = 0;
};

}  // namespace skaldra::monkey
