// The gate to the scheduler ends a wait once the answer is whole, and cuts a connection whose answer
// is not whole within the bound: an answer read as ending too early lets a stalled scheduler freeze
// the windows, and one never read as ending cuts a scheduler that answered.

#include <QtTest>

#include "platform/printing/AnswerReader.h"

using skaldra::platform::AnswerReader;

namespace {

// The body is exactly the five bytes that Content-Length announces, so the answer is whole at its
// last byte and not before.
const QByteArray kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Type: application/ipp\r\n\r\nhello";

// Makes each byte a piece of its own, so that every boundary inside the status line, the headers
// and the body is also a boundary between two calls of take().
QByteArrayList Bytes(const QByteArray& whole) {
    QByteArrayList bytes;
    for (char byte : whole)
        bytes << QByteArray(1, byte);
    return bytes;
}

}  // namespace

class TestAnswerReader : public QObject {
    Q_OBJECT

private slots:
    // Pieces: what the scheduler sends, as it arrives. Ends: the pieces that end an answer.
    void endsWhereTheAnswerEnds_data() {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<bool>("bodiless");
        QTest::addColumn<QList<int>>("ends");
        QTest::addColumn<bool>("lost");
        QTest::newRow("by its length, in one piece") << QByteArrayList{kAnswer} << false << QList<int>{0} << false;
        QTest::newRow("by its length, a byte at a time")
            << Bytes(kAnswer) << false << QList<int>{int(kAnswer.size() - 1)} << false;
        // Cutting two bytes leaves "hel", three of the five announced, so no piece may end the
        // answer.
        QTest::newRow("its headers and part of its body")
            << QByteArrayList{kAnswer.chopped(2)} << false << QList<int>{} << false;
        QTest::newRow("its status line alone")
            << QByteArrayList{"HTTP/1.1 200 OK\r\n"} << false << QList<int>{} << false;
        // The blank line after an interim 100 ends only its own headers; the wait goes on until
        // the final answer, piece 1.
        QTest::newRow("100 Continue, then the answer")
            << QByteArrayList{"HTTP/1.1 100 Continue\r\n\r\n", kAnswer} << false << QList<int>{1} << false;
        QTest::newRow("two answers on one connection")
            << QByteArrayList{kAnswer, kAnswer} << false << QList<int>{0, 1} << false;
        // The first chunk's four bytes come as "ab" and "cd". The next size, hexadecimal 10 for 16
        // bytes, is split between its digits and carries an extension after the semicolon. Only
        // the blank line after the zero chunk, piece 4, ends the answer.
        QTest::newRow("in chunks, split anywhere")
            << QByteArrayList{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nab", "cd\r\n1", "0;x=y\r\n",
                              "0123456789abcdef\r\n0\r\n", "\r\n"}
            << false << QList<int>{4} << false;
        QTest::newRow("in chunks, the last one's blank line missing")
            << QByteArrayList{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n"} << false
            << QList<int>{} << false;
        QTest::newRow("an empty body") << QByteArrayList{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"} << false
                                       << QList<int>{0} << false;
        // Here bodiless is true: the headers alone are the whole answer, and waiting for the 100
        // bytes would never end.
        QTest::newRow("to a HEAD request, with the length of a body it does not send")
            << QByteArrayList{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"} << true << QList<int>{0} << false;
        // A 304 has no body whatever length it states. Counting 22243 bytes would swallow the
        // answer that follows, and piece 1 would not be seen to end.
        QTest::newRow("not modified") << QByteArrayList{"HTTP/1.1 304 Not Modified\r\nContent-Length: 22243\r\n\r\n",
                                                        kAnswer}
                                      << false << QList<int>{0, 1} << false;
        QTest::newRow("bare line ends, headers in small letters")
            << QByteArrayList{"HTTP/1.1 200 OK\ncontent-length: 2\n\nok"} << false << QList<int>{0} << false;
        // Without a length or chunks, only the closing of the connection marks the end, which
        // take() cannot see in the bytes.
        QTest::newRow("no length: up to the end of the connection")
            << QByteArrayList{"HTTP/1.1 200 OK\r\n\r\nabc", "def"} << false << QList<int>{} << false;
        QTest::newRow("TLS from the first byte")
            << QByteArrayList{QByteArray::fromHex("160303007a020000760303")} << false << QList<int>{} << true;
        // The 101 does not count as an end, and the encrypted bytes after it can no longer be
        // followed, so the reader reports itself lost.
        QTest::newRow("switched to TLS")
            << QByteArrayList{"HTTP/1.1 101 Switching Protocols\r\nUpgrade: TLS/1.2,HTTP/1.1\r\n\r\n",
                              QByteArray::fromHex("160303007a02")}
            << false << QList<int>{} << true;
    }

    void endsWhereTheAnswerEnds() {
        QFETCH(QByteArrayList, pieces);
        QFETCH(bool, bodiless);
        QFETCH(QList<int>, ends);
        QFETCH(bool, lost);
        // One reader takes all the pieces of a row, since what it has read so far must carry over
        // from call to call.
        AnswerReader reader;
        QList<int> ended;
        for (int piece = 0; piece < pieces.size(); ++piece)
            if (reader.take(pieces[piece], bodiless))
                ended << piece;
        QCOMPARE(ended, ends);
        QCOMPARE(reader.lost(), lost);
    }
};

QTEST_APPLESS_MAIN(TestAnswerReader)

#include "tst_answerreader.moc"
