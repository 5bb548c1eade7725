// Clipboard texts: the two formats, their tags, and the refusal of text that another program may have put
// there.

#include "common/test_registry.h"
#include "model/clipboard_texts.h"
#include "model/default_lines.h"

#include <QTest>

using namespace morlo;

namespace {
// One default ellipse line from NewObjectLine serves as the valid object throughout.
const QString kEllipse = NewObjectLine(ObjectKind::Ellipse);
}

class ClipboardTextsTests : public QObject {
    Q_OBJECT
private slots:
    // Object text is the tag line then the object line, each ended by CRLF, and parsing gives the
    // line back unchanged. A frame round-trips as its background line, its objects and its border
    // line in that order.
    void formatsRoundTrip() {
        QCOMPARE(ObjectClipboardText("Ellipse,X=1"), QString("[Object-Morlo]\r\nEllipse,X=1\r\n"));
        QCOMPARE(ParseObjectClipboardText(ObjectClipboardText(kEllipse), nullptr).value(), kEllipse);
        const QStringList frame{DefaultBackgroundLine(), kEllipse, DefaultBorderLine()};
        QCOMPARE(ParseFrameClipboardText(FrameClipboardText(frame), nullptr).value(), frame);
        // Lines ended by LF alone read the same.
        QCOMPARE(ParseObjectClipboardText("[Object-Morlo]\n" + kEllipse, nullptr).value(), kEllipse);
    }

    // A list is all or nothing: a border line among the objects refuses the whole list with an
    // error instead of keeping the ellipse.
    void severalObjectsTravelTogetherAndAreRefusedWhole() {
        const QString text = NewObjectLine(ObjectKind::Text);
        const QString two = ObjectsClipboardText({kEllipse, text});
        QCOMPARE(ParseObjectsClipboardText(two, nullptr).value(), (QStringList{kEllipse, text}));
        // A reader of one object takes the first.
        QCOMPARE(ParseObjectClipboardText(two, nullptr).value(), kEllipse);
        QString error;
        QVERIFY(!ParseObjectsClipboardText(ObjectsClipboardText({kEllipse, DefaultBorderLine()}), &error));
        QVERIFY(!error.isEmpty());
    }

    // A tag counts only at the very first character and with its exact case.
    void tagsAreReadAtTheFirstCharacterOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("object");
        QTest::addColumn<bool>("frame");
        QTest::newRow("object") << "[Object-Morlo]\r\nx" << true << false;
        QTest::newRow("frame") << "[Frame-Morlo]\r\nx" << false << true;
        QTest::newRow("lower case") << "[object-morlo]\r\nx" << false << false;
        QTest::newRow("space before") << " [Object-Morlo]\r\nx" << false << false;
        QTest::newRow("plain text") << "hello" << false << false;
    }
    void tagsAreReadAtTheFirstCharacterOnly() {
        QFETCH(QString, text);
        QTEST(HasObjectTag(text), "object");
        QTEST(HasFrameTag(text), "frame");
    }

    // Each row carries a correct tag but fails the content checks. The rows cover a missing or
    // wrong kind, a file name with parent steps or a right-to-left override, a megabyte-long line,
    // a frame missing its background or border, and a frame width of 100000.
    void craftedTextsAreRefused_data() {
        QTest::addColumn<QString>("text");
        const QString background = DefaultBackgroundLine();
        const QString border = DefaultBorderLine();
        QTest::newRow("object: tag only") << "[Object-Morlo]\r\n";
        QTest::newRow("object: unknown kind") << "[Object-Morlo]\r\nTriangle,X=0";
        QTest::newRow("object: a background") << "[Object-Morlo]\r\n" + background;
        QTest::newRow("object: picture path") << "[Object-Morlo]\r\nPicture,X=0,FileName=../../etc/passwd";
        QTest::newRow("object: bidi name")
            << QString("[Object-Morlo]\r\nPicture,X=0,FileName=a") + QChar(0x202E) + "gnp.exe";
        QTest::newRow("object: over-long line")
            << "[Object-Morlo]\r\nEllipse,Txt=" + QString(1024 * 1024, 'a');
        QTest::newRow("frame: tag only") << "[Frame-Morlo]\r\n";
        QTest::newRow("frame: no border") << "[Frame-Morlo]\r\n" + background + "\r\n" + kEllipse;
        QTest::newRow("frame: no background") << "[Frame-Morlo]\r\n" + kEllipse + "\r\n" + border;
        QTest::newRow("frame: huge size")
            << "[Frame-Morlo]\r\nMain Background,W=100000,H=60,Delay=100\r\n" + border;
    }
    // The tag picks which parser runs, and each refusal must also fill in the error text.
    void craftedTextsAreRefused() {
        QFETCH(QString, text);
        QString error;
        if (HasObjectTag(text))
            QVERIFY(!ParseObjectClipboardText(text, &error));
        else
            QVERIFY(!ParseFrameClipboardText(text, &error));
        QVERIFY(!error.isEmpty());
    }
};

MORLO_TEST(ClipboardTextsTests)
#include "clipboard_texts_tests.moc"
