#pragma once
// Builders for the windows' controls: each takes its place and size in twips.

#include <QFont>
#include <QPalette>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace skaldra::ui {

struct TwipsBox {
    int left;
    int top;
    int width;
    int height;
};

enum class FontStyle { Regular, Bold, BoldItalic };

QFont DesignFont(const char* family, double points, FontStyle style = FontStyle::Regular);

// Sets the window's background and the colour every transparent control shows.
void SetBackground(QWidget& window, QColor colour);

QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, TwipsBox box, const QFont& font);

// A locked text box shows its text and lets the user select it, never change it.
QLineEdit* TextBox(QWidget* parent, const char* name, TwipsBox box, Qt::Alignment alignment, bool locked);

// Puts the program's text into a single-line box and shows it from its first character: Qt leaves the
// caret at the end and scrolls a text longer than the box to it, hiding the beginning.
void ShowFromStart(QLineEdit& box, const QString& text);

enum class LabelLook {
    Opaque,        // the toolkit's label colours
    Transparent,   // the window's background shows through
    WindowColours  // the system's window-text colour on its window background
};

// Gives a multi-line text box the one-pixel outline of the single-line boxes: the style's sunken
// panel all but vanishes at fractional display scales.
void OutlineTextArea(QFrame& box);

// Labels wrap their text within their width.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, TwipsBox box, LabelLook look, bool bordered,
              Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop);

}  // namespace skaldra::ui
