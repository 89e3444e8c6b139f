// The program lays out in screen pixels: Qt's scaling is off, and a scale factor asked of Qt becomes
// a larger logical DPI, so that everything still grows by it.
#include <QtTest>

#include "platform/Twips.h"

class TestScreenPixels : public QObject {
    Q_OBJECT

private slots:
    void scaleFactorBecomesDpi_data() {
        QTest::addColumn<QByteArray>("scaleFactor");  // empty: not set
        QTest::addColumn<QByteArray>("fontDpi");
        QTest::addColumn<QByteArray>("expectedFontDpi");
        QTest::newRow("no factor") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("forced dpi kept") << QByteArray() << QByteArray("144") << QByteArray("144");
        QTest::newRow("factor 1 changes nothing") << QByteArray("1") << QByteArray() << QByteArray();
        QTest::newRow("factor 2 at 96 dpi") << QByteArray("2") << QByteArray("96") << QByteArray("192");
        QTest::newRow("factor 1.5 at 120 dpi") << QByteArray("1.5") << QByteArray("120") << QByteArray("180");
        // Without an X server to ask, the screen is taken for the usual 96 dpi.
        QTest::newRow("factor 2, no display") << QByteArray("2") << QByteArray() << QByteArray("192");
        QTest::newRow("nonsense factor ignored") << QByteArray("big") << QByteArray() << QByteArray();
    }

    void scaleFactorBecomesDpi() {
        QFETCH(QByteArray, scaleFactor);
        QFETCH(QByteArray, fontDpi);
        QFETCH(QByteArray, expectedFontDpi);
        qunsetenv("DISPLAY");
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
        auto set = [](const char* name, const QByteArray& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("QT_SCALE_FACTOR", scaleFactor);
        set("QT_FONT_DPI", fontDpi);

        skaldra::platform::UseScreenPixels();

        QCOMPARE(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), QByteArray("0"));
        QCOMPARE(qgetenv("QT_FONT_DPI"), expectedFontDpi);
        // Qt must not scale on top of the larger DPI.
        if (!expectedFontDpi.isEmpty() && fontDpi != expectedFontDpi)
            QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    }
};

QTEST_APPLESS_MAIN(TestScreenPixels)
#include "tst_screenpixels.moc"
