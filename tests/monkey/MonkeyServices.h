#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <random>

#include "core/Casting.h"
#include "support/FakeServices.h"

namespace skaldra::monkey {

using Message = test::ShownMessage;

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

// The run-time services as the monkey's user meets them: the tests' fake services, which answer
// every message box with OK at once and remember it, set up so that the draws follow the monkey's
// seed, every date is a new second (a report built again shows it), every window goes when the
// program ends, and the printer dialog confirms or cancels as the monkey decides, after which
// printing succeeds, writes a PDF file or finds its printer gone.
class MonkeyServices {
public:
    explicit MonkeyServices(std::uint64_t seed);
    MonkeyServices(const MonkeyServices&) = delete;
    MonkeyServices& operator=(const MonkeyServices&) = delete;

    // What the windows are given.
    test::FakeServices fake;

    // What the next Printer SetUp does: confirm this printer, or cancel when empty.
    std::optional<Printer> setUpAnswer;
    Printer printer = Printer::Succeeds;
    qint64 lastPdfSize = -1;
    QString lastDateTime;

private:
    QString nextDateTime();
    bool print(QWidget& clientArea);

    SeededRandom random_;
    QTemporaryDir pdfFolder_;
    int seconds_ = 0;
};

}  // namespace skaldra::monkey
