#include "ui/windows/WindowInterfaces.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"

namespace skaldra::ui {
namespace {

// Where a window keeps whether screen readers have been told it is busy.
constexpr char kBusyProperty[] = "skaldraBusy";

// A window of the program, busy while a command waits.
class WindowInterface : public QAccessibleWidget {
public:
    WindowInterface(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    // Named by its caption, minimised too: Qt 6.4 names a minimised window by its icon text, which
    // no window sets.
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = widget()->property(kBusyProperty).toBool();
        return state;
    }
};

// The About window is read in its own reading order, which leaves out the lines its frames read.
class AboutInterface : public WindowInterface {
public:
    explicit AboutInterface(About* about) : WindowInterface(about, QAccessible::Dialog) {}

    int childCount() const override { return static_cast<int>(about()->ReadingOrder().size()); }

    QAccessibleInterface* child(int index) const override {
        const auto order = about()->ReadingOrder();
        if (index < 0 || index >= static_cast<int>(order.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(order[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto order = about()->ReadingOrder();
        const auto found = std::find(order.begin(), order.end(), child ? child->object() : nullptr);
        return found == order.end() ? -1 : static_cast<int>(found - order.begin());
    }

private:
    About* about() const { return static_cast<About*>(widget()); }
};

// Plain widgets would be "filler" to a screen reader: the main window and the report are windows,
// the description and About windows are dialogs, whose texts a reader speaks on opening.
QAccessibleInterface* Interface(const QString&, QObject* object) {
    if (auto* form = qobject_cast<Form1*>(object))
        return new WindowInterface(form, QAccessible::Window);
    if (auto* report = qobject_cast<Report1*>(object))
        return new WindowInterface(report, QAccessible::Window);
    if (auto* desc = qobject_cast<Desc*>(object))
        return new WindowInterface(desc, QAccessible::Dialog);
    if (auto* about = qobject_cast<About*>(object))
        return new AboutInterface(about);
    return nullptr;
}

}  // namespace

void TellScreenReadersBusy(QWidget& window, bool busy) {
    if (window.property(kBusyProperty).toBool() == busy)
        return;
    window.setProperty(kBusyProperty, busy);
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(&window, changed);
    QAccessible::updateAccessibility(&event);
}

void InstallWindowInterfaces() {
    static const bool installed = (QAccessible::installFactory(&Interface), true);
    Q_UNUSED(installed);
}

}  // namespace skaldra::ui
