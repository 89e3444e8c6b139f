#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace skaldra::ui {

// The rune description window: the long description the main window last put into it, and OK.
class Desc : public QWidget {
    Q_OBJECT
public:
    Desc();

    QPlainTextEdit* RuneText;
    QPushButton* Command1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace skaldra::ui
