#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace skaldra::ui {

class PictureBox;
class Shape;

// The About window: the program's picture, five framed blocks of text about it, and OK.
class About : public QWidget {
    Q_OBJECT
public:
    About();

    PictureBox* Picture1;
    QPushButton* Command1;
    // The frames from the top of the right-hand column down, then the one below OK.
    Shape* Shape4;
    Shape* Shape3;
    Shape* Shape2;
    Shape* Shape1;
    Shape* Shape5;
    // The thirteen text lines, block by block.
    std::array<QLabel*, 13> Lines{};

private:
    void BuildPicture();
    void BuildOk();
    void BuildTextLines(std::size_t first, std::size_t end);
    void BuildFrames();
    void ConnectControls();
    void NameForScreenReaders();
};

}  // namespace skaldra::ui
