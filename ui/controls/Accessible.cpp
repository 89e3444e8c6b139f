#include "ui/controls/Accessible.h"

#include <QAccessibleWidget>

#include "ui/controls/AccessibleText.h"
#include "ui/controls/Announcement.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Shape.h"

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

// Plain widgets would be "filler" to a screen reader: a picture box is a picture, and an outline
// reads as the text it frames.
QAccessibleInterface* Interface(const QString&, QObject* object) {
    if (auto* box = qobject_cast<ImageBox*>(object))
        return new ImageBoxInterface(box);
    if (auto* picture = qobject_cast<PictureBox*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* shape = qobject_cast<Shape*>(object))
        return new QAccessibleWidget(shape, QAccessible::StaticText);
    if (auto* announcement = qobject_cast<Announcement*>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    return TextBoxInterface(object);
}

}  // namespace

QString PressActionName() { return QAccessibleActionInterface::pressAction(); }

QString HelpActionName() { return QStringLiteral("showHelp"); }

void InstallControlInterfaces() {
    static const bool installed = (QAccessible::installFactory(&Interface), true);
    Q_UNUSED(installed);
}

}  // namespace skaldra::ui
