#include "ui/controls/Accessible.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "ui/controls/AccessibleText.h"
#include "ui/controls/Announcement.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Shape.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Form1.h"
#include "ui/windows/Report1.h"

namespace skaldra::ui {
namespace {

// An image box that answers the keyboard offers a screen reader the click and the double-click
// of the mouse as its two actions; one that does not is a plain picture.
class ImageBoxInterface : public QAccessibleWidget {
public:
    explicit ImageBoxInterface(ImageBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QStringList actionNames() const override {
        if (!box()->answersKeyboard())
            return QAccessibleWidget::actionNames();
        return {PressActionName(), HelpActionName()};
    }

    QString localizedActionName(const QString& name) const override {
        if (name == PressActionName())
            return QStringLiteral("Description");
        if (name == HelpActionName())
            return QStringLiteral("Place help");
        return QAccessibleWidget::localizedActionName(name);
    }

    QString localizedActionDescription(const QString& name) const override {
        if (name == PressActionName())
            return QStringLiteral("Opens the rune's description");
        if (name == HelpActionName())
            return QStringLiteral("Tells what the place stands for");
        return QAccessibleWidget::localizedActionDescription(name);
    }

    // Both actions may open a modal message box; they run once the screen reader has its answer,
    // which would otherwise wait until the box is closed (Qt's buttons click late for the same reason).
    void doAction(const QString& name) override {
        if (!box()->answersKeyboard())
            QAccessibleWidget::doAction(name);
        else if (name == PressActionName())
            QMetaObject::invokeMethod(box(), &ImageBox::press, Qt::QueuedConnection);
        else if (name == HelpActionName())
            QMetaObject::invokeMethod(box(), &ImageBox::askForHelp, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        if (box()->answersKeyboard() && name == PressActionName())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        if (box()->answersKeyboard() && name == HelpActionName())
            return {QStringLiteral("F1")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    ImageBox* box() const { return static_cast<ImageBox*>(widget()); }
};

// Where a window keeps whether screen readers have been told it is busy.
constexpr char kBusyProperty[] = "skaldraBusy";

// A window of the program, busy while a command waits.
class WindowInterface : public QAccessibleWidget {
public:
    WindowInterface(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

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
// the description and About windows are dialogs, whose texts a reader speaks on opening; the About picture is a
// picture and the outlines read as the texts they frame.
QAccessibleInterface* Interface(const QString&, QObject* object) {
    if (auto* box = qobject_cast<ImageBox*>(object))
        return new ImageBoxInterface(box);
    if (auto* picture = qobject_cast<PictureBox*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* shape = qobject_cast<Shape*>(object))
        return new QAccessibleWidget(shape, QAccessible::StaticText);
    if (auto* form = qobject_cast<Form1*>(object))
        return new WindowInterface(form, QAccessible::Window);
    if (auto* report = qobject_cast<Report1*>(object))
        return new WindowInterface(report, QAccessible::Window);
    if (auto* desc = qobject_cast<Desc*>(object))
        return new WindowInterface(desc, QAccessible::Dialog);
    if (auto* about = qobject_cast<About*>(object))
        return new AboutInterface(about);
    if (auto* announcement = qobject_cast<Announcement*>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    return TextBoxInterface(object);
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

QString PressActionName() { return QAccessibleActionInterface::pressAction(); }

QString HelpActionName() { return QStringLiteral("showHelp"); }

void InstallAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(&Interface), true);
    Q_UNUSED(installed);
}

}  // namespace skaldra::ui
