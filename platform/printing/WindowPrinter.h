#pragma once
// The program's one current printer, and printing a window's image on it.

#include <chrono>
#include <memory>

class QPrinter;
class QWidget;

namespace skaldra::platform {

class WindowPrinter {
public:
    // How long one print may wait on the scheduler in all, from the first question to the job's
    // answer, and Printer SetUp before its dialog opens.
    static constexpr std::chrono::milliseconds kSchedulerBound = std::chrono::seconds(5);

    explicit WindowPrinter(std::chrono::milliseconds schedulerBound = kSchedulerBound);
    ~WindowPrinter();
    WindowPrinter(const WindowPrinter&) = delete;
    WindowPrinter& operator=(const WindowPrinter&) = delete;

    // Prints one page: the client area as it looks now, scaled to fit the printable page and
    // centred. False when the page did not reach a queue (one job of this process, taken by CUPS)
    // or a file (written whole). It waits on the scheduler a few seconds at most, the windows
    // painted meanwhile.
    [[nodiscard]] bool print(QWidget& clientArea);

    // Qt's printer dialog, modal, opened on the printer and settings in use. What the user
    // confirms becomes current; Cancel changes nothing. It waits on the scheduler a few seconds at
    // most, the windows painted meanwhile; when the scheduler does not answer, the dialog lists no
    // queue and still offers the file.
    void setUp(QWidget& owner);

    // Built on first use, on the system's default printer with that queue's default paper; a Print
    // on a printerless fallback builds it again.
    QPrinter& current();

private:
    std::chrono::milliseconds schedulerBound_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace skaldra::platform
