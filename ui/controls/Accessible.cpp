#include "ui/controls/Accessible.h"

#include <QAccessibleWidget>

#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Shape.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Form1.h"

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

// Plain widgets would be "filler" to a screen reader: the main window is a window, the description
// and About windows are dialogs, whose texts a reader speaks on opening; the About picture is a
// picture and the outlines are the panels of the blocks they frame.
QAccessibleInterface* Interface(const QString&, QObject* object) {
    if (auto* box = qobject_cast<ImageBox*>(object))
        return new ImageBoxInterface(box);
    if (auto* picture = qobject_cast<PictureBox*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* shape = qobject_cast<Shape*>(object))
        return new QAccessibleWidget(shape, QAccessible::Grouping);
    if (auto* form = qobject_cast<Form1*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* desc = qobject_cast<Desc*>(object))
        return new QAccessibleWidget(desc, QAccessible::Dialog);
    if (auto* about = qobject_cast<About*>(object))
        return new QAccessibleWidget(about, QAccessible::Dialog);
    return nullptr;
}

}  // namespace

QString PressActionName() { return QAccessibleActionInterface::pressAction(); }

QString HelpActionName() { return QStringLiteral("showHelp"); }

void InstallAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(&Interface), true);
    Q_UNUSED(installed);
}

}  // namespace skaldra::ui
