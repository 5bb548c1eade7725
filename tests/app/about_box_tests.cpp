// The about box of the Help menu.

#include "app/about_box.h"
#include "common/test_registry.h"
#include "window_shots.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace morlo;

// Tests of AboutBox: its names and texts, that exec runs it modally and OK accepts it, and that no
// label is clipped at three application font sizes.
class AboutBoxTests : public QObject {
    Q_OBJECT

    static QStringList LabelTexts(const QWidget& box) {
        // Collects the text of every QLabel under the box, nested ones included.
        QStringList texts;
        for (const QLabel* label : box.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

private slots:
    void showsProductVersionMakerAndQt() {
        AboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Morlo GIF Creator"));
        const QStringList texts = LabelTexts(box);
        // Each string must be a label's whole text; QVERIFY2 reports the one missing.
        for (const char* expected : {"Morlo GIF Creator", "Version 2.1", "Velmoran"})
            QVERIFY2(texts.contains(QString::fromLatin1(expected)), expected);
        // The running Qt version must appear within some label's text.
        QVERIFY(texts.join('\n').contains(QString::fromLatin1(qVersion())));
        auto* icon = box.findChild<QLabel*>(QStringLiteral("imgAppIcon"));
        QVERIFY(icon && !icon->pixmap().isNull());
        QVERIFY(!icon->accessibleName().isEmpty());
        // Every child widget needs an object name; a failure names the child's class.
        for (const QWidget* child : box.findChildren<QWidget*>())
            QVERIFY2(!child->objectName().isEmpty(), child->metaObject()->className());
    }

    void execIsModalAndOkCloses() {
        AboutBox box;
        bool wasModal = false;
        // A zero-delay timer fires once exec's event loop is running, so the modal check and the
        // OK click happen inside it; without it exec would wait forever.
        QTimer::singleShot(0, &box, [&] {
            wasModal = QApplication::activeModalWidget() == &box;
            box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        // The OK click must end exec with Accepted.
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        QVERIFY(wasModal);
    }

    void nothingClippedAtAnyFontSize_data() {
        QTest::addColumn<qreal>("points");
        QTest::newRow("small") << 7.0;
        QTest::newRow("usual") << 10.0;
        QTest::newRow("large") << 20.0;
    }
    void nothingClippedAtAnyFontSize() {
        QFETCH(qreal, points);
        const QFont before = QApplication::font();
        QFont font = before;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        {
            AboutBox box;
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            // ClippedLabels must return an empty list for the shown box.
            QCOMPARE(morlo::test::ClippedLabels(box), QStringList());
            morlo::test::GrabWindow(box, QString::number(points));
        }
        QApplication::setFont(before);
    }
};

MORLO_TEST(AboutBoxTests)
#include "about_box_tests.moc"
