#pragma once
// The program's one current printer, and printing a window's image on it.

#include <QPageLayout>
#include <QString>
#include <chrono>
#include <optional>

class QWidget;

namespace skaldra::platform {

// Where a print goes and how, as Printer SetUp last confirmed it. Plain values, not a QPrinter:
// building one asks the scheduler through Qt on the windows' thread, with libcups' minute-long
// waits.
struct PrintSettings {
    enum class Sides { OneSided, LongEdge, ShortEdge };

    QString file;   // a print to file goes here; empty: to a queue
    QString queue;  // "name" or "name/instance"; empty: the system's default queue
    // Unset: the queue's own paper, portrait, Qt's margins.
    std::optional<QPageLayout> layout;
    int copies = 1;
    bool collate = true;
    Sides sides = Sides::OneSided;
    bool grayscale = false;
    QString docName;  // empty: the window's title
};

class WindowPrinter {
public:
    // How long one print may wait on the scheduler in all, from the first question to the job's
    // answer, and Printer SetUp before its dialog opens.
    static constexpr std::chrono::milliseconds kSchedulerBound = std::chrono::seconds(5);
    // The page's resolution in the PDF.
    static constexpr int kDotsPerInch = 1200;

    explicit WindowPrinter(std::chrono::milliseconds schedulerBound = kSchedulerBound);
    WindowPrinter(const WindowPrinter&) = delete;
    WindowPrinter& operator=(const WindowPrinter&) = delete;

    // Prints one page: the client area as it looks now, scaled to fit the printable page and
    // centred. False when the page did not reach a queue (one job of this process, taken by CUPS)
    // or a file (written whole). Every question to the scheduler is asked on a worker thread, a
    // few seconds at most, the windows painted meanwhile.
    [[nodiscard]] bool print(QWidget& clientArea);

    // The file that print() writes into, as Printer SetUp chose it; empty while it prints on a queue.
    QString file() const { return settings_.file; }

    // Qt's printer dialog, modal, opened on the printer and settings in use. What the user
    // confirms becomes current; Cancel changes nothing. It first asks the scheduler a few seconds
    // at most, the windows painted meanwhile; when the scheduler does not answer, the dialog lists
    // no queue and still offers the file.
    void setUp(QWidget& owner);

    PrintSettings& current() { return settings_; }
    // The page of the last print, the queue's own paper among them.
    const QPageLayout& lastLayout() const { return lastLayout_; }

private:
    std::chrono::milliseconds schedulerBound_;
    PrintSettings settings_;
    QPageLayout lastLayout_;
};

}  // namespace skaldra::platform
