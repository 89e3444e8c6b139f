// Linked into a program beside its own main: once each window it waits for has received its first
// paint event and that paint has reached the screen, prints "painted <steady-clock ns>" and quits.
// The runner compares that moment with the one at which it started the process.

#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#ifndef SKALDRA_PAINTED_WINDOWS
#error "SKALDRA_PAINTED_WINDOWS names the windows to wait for, separated by commas"
#endif

namespace {

constexpr int kGiveUpAfterMs = 30000;

class PaintProbe final : public QObject {
public:
    explicit PaintProbe(QObject* parent)
        : QObject(parent), waitingFor_(QString::fromLatin1(SKALDRA_PAINTED_WINDOWS).split(u',')) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && waitingFor_.removeOne(widget->objectName()) && waitingFor_.isEmpty())
                // Queued, so the rest of this paint pass and its flush to the screen come first.
                QMetaObject::invokeMethod(this, &PaintProbe::Report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("painted %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QStringList waitingFor_;
};

void GiveUp() {
    std::fprintf(stderr, "paint probe: not every window of \"%s\" was painted\n", SKALDRA_PAINTED_WINDOWS);
    std::_Exit(2);
}

void InstallPaintProbe() {
    auto* probe = new PaintProbe(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
    QTimer::singleShot(kGiveUpAfterMs, probe, &GiveUp);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallPaintProbe)
