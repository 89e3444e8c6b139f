#include "platform/Display.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "bridge/Latin1.h"
#include "core/Identity.h"

namespace skaldra::platform {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// What the message handler, a plain function, works with while the application object is built.
struct Opening {
    QByteArray x11Display;
    std::mutex mutex;
    std::vector<HeldMessage> held;
};
Opening* opening = nullptr;

// The X11 display Qt's X platform connects to: its -display option, else DISPLAY.
QByteArray X11DisplayAsked(int argc, char** argv) {
    for (int index = 1; index + 1 < argc; ++index)
        if (qstrcmp(argv[index], "-display") == 0 || qstrcmp(argv[index], "--display") == 0)
            return argv[index + 1];
    return qgetenv("DISPLAY");
}

QString NoDisplayLine(const QByteArray& x11Display) {
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    QStringList tried;
    if (!waylandDisplay.isEmpty())
        tried << QStringLiteral("the Wayland display \"%1\"").arg(QString::fromLocal8Bit(waylandDisplay));
    if (!x11Display.isEmpty())
        tried << QStringLiteral("the X11 display \"%1\"").arg(QString::fromLocal8Bit(x11Display));
    const QString failure = tried.isEmpty()
                                ? QStringLiteral("no display to open (DISPLAY and WAYLAND_DISPLAY are unset)")
                                : QStringLiteral("cannot open %1").arg(tried.join(QStringLiteral(" or ")));
    return QStringLiteral("%1: %2; it needs an X11 or Wayland desktop to show its windows.")
        .arg(Latin1(core::kProgramName), failure);
}

// Qt's last word before it aborts is a fatal message: with no platform to run on there is nothing
// left to clean up, so the program ends at once, as a failure, with the line above.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(NoDisplayLine(opening->x11Display)));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    const std::lock_guard lock(opening->mutex);
    opening->held.push_back({type, context.file, context.line, context.function, context.category, text});
}

const char* OrNull(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
    Opening state{X11DisplayAsked(argc, argv), {}, {}};
    opening = &state;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    const std::lock_guard lock(state.mutex);
    for (const HeldMessage& message : state.held)
        previous(
            message.type,
            QMessageLogContext(OrNull(message.file), message.line, OrNull(message.function), OrNull(message.category)),
            message.text);
    opening = nullptr;
    return application;
}

}  // namespace skaldra::platform
