// Each window takes its own icon when it is built, and the About picture box holds its picture.
#include <QLabel>
#include <QtTest>
#include <algorithm>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/Identity.h"
#include "support/SessionTest.h"
#include "ui/controls/PictureBox.h"
#include "ui/windows/About.h"
#include "ui/windows/Desc.h"
#include "ui/windows/Report1.h"

using namespace skaldra;

namespace {

// Icons are told apart by their 32 × 32 images.
QImage Large(const QIcon& icon) {
    // The ratio of 1.0 keeps a scaled screen from yielding a larger image, and one common format
    // keeps the comparison about pixels rather than how they are stored.
    return icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestWindowIcons : public test::SessionTest {
    Q_OBJECT

private slots:
    // Qt Test runs eachWindowCarriesItsIcon once for each row added here; a row pairs a name that
    // Shown understands with the icon expected.
    void eachWindowCarriesItsIcon_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QIcon>("icon");
        QTest::newRow("Form1") << "Form1" << art::BoltIcon();
        QTest::newRow("Desc") << "Desc" << art::BulbIcon();
        QTest::newRow("About") << "About" << art::TickIcon();
        QTest::newRow("Report1") << "Report1" << art::EyeIcon();
    }

    // Qt Test runs only private slots that return void and take no parameters, so this helper is
    // not run as a test.
    QWidget* Shown(const QString& window) {
        if (window == QLatin1String("Form1"))
            return &session->form;
        if (window == QLatin1String("Desc"))
            return &session->windows.showDesc();
        if (window == QLatin1String("Report1")) {
            session->castIsaKanoPertho();
            return &session->windows.showReport1();
        }
        // About is the fallback, so a mistyped name in a row ends here too.
        return session->windows.about();
    }

    void eachWindowCarriesItsIcon() {
        QFETCH(QString, window);
        QFETCH(QIcon, icon);
        QWidget* shown = Shown(window);
        QVERIFY(shown);
        // A window with no icon of its own reports the application's, which is the bolt, so Desc,
        // About and Report1 fail here unless they set theirs.
        QCOMPARE(Large(shown->windowIcon()), Large(icon));
        // The comparison at 32 × 32 would not notice a missing small image.
        QVERIFY(shown->windowIcon().availableSizes().contains(QSize(16, 16)));
    }

    // The four icons are told apart, so the comparison above means something.
    void iconsDiffer() {
        const QList<QImage> icons{Large(art::BoltIcon()), Large(art::BulbIcon()), Large(art::EyeIcon()),
                                  Large(art::TickIcon())};
        // Takes each pair once: four icons give 3 + 2 + 1 = 6 comparisons.
        for (qsizetype i = 0; i < icons.size(); ++i)
            for (qsizetype j = i + 1; j < icons.size(); ++j)
                QVERIFY(icons[i] != icons[j]);
    }

    void programTakesTheBoltAndItsDesktopEntry() {
        QCOMPARE(Large(QApplication::windowIcon()), Large(art::BoltIcon()));
        QCOMPARE(QGuiApplication::desktopFileName(), Latin1(core::kDesktopId));
    }

    // The About texts name the maker the picture's caption names.
    void aboutTextsNameThePicturesMaker() {
        const QString maker = Latin1(core::kMakerName);
        QStringList texts;
        for (const QLabel* label : session->windows.about()->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(maker), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) {
            return text.startsWith(maker) && text.contains(QLatin1String("rights reserved"));
        }));
    }

    void aboutPictureBoxHoldsTheAboutPicture() {
        auto* box = session->windows.about()->findChild<ui::PictureBox*>(QStringLiteral("Picture1"));
        QVERIFY(box);
        QCOMPARE(box->picture().toImage(), art::AboutPicture().toImage());
        // Both pictures compared above come from the same artwork, so only this line notices a
        // change of its size.
        QCOMPARE(box->picture().size(), QSize(212, 215));
    }
};

QTEST_MAIN(TestWindowIcons)
#include "tst_windowicons.moc"
