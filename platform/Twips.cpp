#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace skaldra::platform {
namespace {

QScreen& screen() { return *QGuiApplication::primaryScreen(); }

}  // namespace

int twips(int value) { return static_cast<int>(std::lround(value * screen().logicalDotsPerInch() / kTwipsPerInch)); }

QPoint twipsPoint(int left, int top) { return {twips(left), twips(top)}; }

QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }

QRect twipsRect(int left, int top, int width, int height) { return {twipsPoint(left, top), twipsSize(width, height)}; }

void placeClientArea(QWidget& window, int left, int top, int width, int height) {
    window.setGeometry(twipsRect(left, top, width, height).translated(screen().geometry().topLeft()));
}

void centreClientArea(QWidget& window, int width, int height) {
    QRect area({}, twipsSize(width, height));
    area.moveCenter(screen().geometry().center());
    window.setGeometry(area);
}

}  // namespace skaldra::platform
