#include "ui/Application.h"

#include <QApplication>
#include <QFont>

namespace skaldra::ui {

void ConfigureApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("Skaldra"));
    application.setApplicationVersion(QStringLiteral("1.01"));
    // Liberation's faces share the metrics of the families the windows were drawn with.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

}  // namespace skaldra::ui
