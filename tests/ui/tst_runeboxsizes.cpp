// The main window's rune boxes at each common scale are the sizes the program carries their
// pictures at, ready made (art/CMakeLists.txt): a cast then reads small pictures, never decoding
// a large tile.
#include <QFile>
#include <QtTest>

#include "support/SessionTest.h"
#include "ui/controls/ImageBox.h"
#include "ui/windows/Form1.h"

using namespace skaldra;

class TestRuneBoxSizes : public test::SessionTest {
    Q_OBJECT

private slots:
    void boxesFindTheirPicturesReadyMade() {
        for (ui::ImageBox* box : {session->form.Image1, session->form.Image2, session->form.Image3}) {
            const QSize size = box->contentsRect().size() * box->devicePixelRatio();
            const QString path =
                QStringLiteral(":/runes/screen/%1x%2/Algiz_R.png").arg(size.width()).arg(size.height());
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
    }
};

QTEST_MAIN(TestRuneBoxSizes)
#include "tst_runeboxsizes.moc"
