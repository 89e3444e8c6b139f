#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

#include "art/RunePictureSet.h"
#include "core/Casting.h"
#include "ui/windows/MeaningLookup.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace skaldra::ui {

class Announcement;
class ImageBox;
class Windows;

// The main window: six commands, three rune places and the only record of the reading shown.
class Form1 : public QWidget, public MeaningLookup {
    Q_OBJECT
public:
    explicit Form1(Windows& windows);

    QPushButton* Command4;
    QPushButton* ClearReading;
    QPushButton* Command1;
    QPushButton* Cast;
    QPushButton* Command3;
    QPushButton* Command2;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Name1;
    QLineEdit* Name2;
    QLineEdit* Name3;
    QLineEdit* Meaning1;
    QLineEdit* Meaning2;
    QLineEdit* Meaning3;
    ImageBox* Image1;
    ImageBox* Image2;
    ImageBox* Image3;

    // The hidden holders of the reading's pictures; they keep them until the next cast.
    art::RunePicture Picture1;
    art::RunePicture Picture2;
    art::RunePicture Picture3;

    // The hidden bank of every rune picture.
    const art::RunePictureSet& PictureBank() const { return bank_; }

    void ShowReading(const core::Reading& reading);

    // Slot 0 is the left place, "Future Situation".
    void ShowRuneDescription(std::size_t slot);
    void ExplainSlot(std::size_t slot);

    void ClearReadingCommand();
    void ShowAboutCommand();
    void ExitCommand();
    void PrintCastingCommand();
    void InstructionsCommand();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct SlotControls {
        art::RunePicture& holder;
        QLineEdit& name;
        QLineEdit& keyword;
        ImageBox& image;
    };
    std::array<SlotControls, 3> Slots();

    void BuildCommands();
    void BuildSlots();
    void SetFocusOrder();
    void ConnectControls();
    void NameForScreenReaders();

    void CastClick();
    void ShowAboutWhenOnScreen();
    QString DescribeSlotsForScreenReaders();

    Windows& windows_;
    Announcement* announcement_;
    art::RunePictureSet bank_;
};

}  // namespace skaldra::ui
