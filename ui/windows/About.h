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

    // What a screen reader reads, in the order it reads it: the picture, the frames of the column
    // beside it, OK, and the frame below OK. A frame reads as the text of the lines it holds, which
    // are not read again on their own.
    std::array<QWidget*, 7> ReadingOrder() const;

private:
    void BuildPicture();
    void BuildOk();
    void BuildTextLines(std::size_t first, std::size_t end);
    void BuildFrames();
    void ConnectControls();
    void NameForScreenReaders();
};

}  // namespace skaldra::ui
