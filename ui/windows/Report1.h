#pragma once

#include <QMainWindow>

#include "ui/windows/MeaningLookup.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace skaldra::ui {

class Announcement;
class ImageBox;
class Windows;

// The report: one casting laid out as a printable page, with the caster's entries typed in.
// It copies what it shows out of the main window when it is built and is not refreshed after.
class Report1 : public QMainWindow, public MeaningLookup {
    Q_OBJECT
public:
    explicit Report1(Windows& windows);

    // Descriptions of the Present Situation, Action to Take and Future Situation runes.
    QString Desc1;
    QString Desc2;
    QString Desc3;

    // The page below the menu bar that holds every control; it is what gets printed.
    QWidget* ClientArea;

    QLineEdit* CastDate;
    QLabel* Label7;
    QLabel* Label4;
    QLineEdit* CasterName;
    QLabel* Label5;
    QLineEdit* WisdomSeeker;
    QLabel* Label6;
    QPlainTextEdit* Question;
    ImageBox* Image1;
    QLabel* Label1;
    QLabel* DescPresent;
    ImageBox* Image2;
    QLabel* Label2;
    QLabel* DescAction;
    ImageBox* Image3;
    QLabel* Label3;
    QLabel* DescFuture;

    QMenu* mnuFile;
    QAction* PrintSetUp;
    QAction* Print;
    QAction* Quit;
    QAction* Back;

private:
    // The runes of the main window's places, in the report's order.
    struct Runes {
        QString present;
        QString action;
        QString future;
    };

    void BuildPage();
    void LimitEntries();
    void SetFocusOrder();
    void NameForScreenReaders();
    void BuildMenu();

    void Form_Load();
    Runes RunesOfTheReading() const;
    void LookUpDescriptions(const Runes& runes);
    void FillPage();
    void NameRowsForScreenReaders(const Runes& runes);

    void PrintSetUpClick();
    void PrintClick();
    void QuitClick();
    void BackClick();

    Windows& windows_;
    Announcement* announcement_;
    bool tellingOfLimit_ = false;
};

}  // namespace skaldra::ui
