/*
 * Checks the forms library's number and colour conversions with Qt Test, where each *_data slot
 * fills a table of rows that the slot of the same name fetches and checks. The cases are
 * half-to-even rounding, parsing text into a 16-bit integer with run-time error codes, twip and
 * pixel scaling, OLE colour translation and the wording of a run-time error message.
 */
#include "forms/runtimeerror.h"
#include "forms/units.h"

#include <QTest>

using namespace forms;

class TestUnits : public QObject
{
    Q_OBJECT
private slots:
    // Halves go to the even neighbour in both signs, so 2.5 and -2.5 move toward zero while 3.5
    // and -3.5 move away from it; 2.51 is not a half and rounds up to 3.
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-3.5") << -3.5 << -4.0;
        QTest::newRow("2.51") << 2.51 << 3.0;
        QTest::newRow("0.5") << 0.5 << 0.0;
    }
    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(roundHalfEven(value), expected);
    }

    void textToInt16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("error"); // 0: none
        QTest::newRow("plain") << "42" << 42 << 0;
        QTest::newRow("spaces") << "  -7 " << -7 << 0;
        QTest::newRow("12.5 rounds down to even") << "12.5" << 12 << 0;
        QTest::newRow("13.5 rounds up to even") << "13.5" << 14 << 0;
        QTest::newRow("largest") << "32767" << 32767 << 0;
        QTest::newRow("smallest") << "-32768" << -32768 << 0;
        // 32767.5 rounds half-to-even to 32768, one past the int16 maximum, so it expects the same
        // code 6 as the plain out-of-range 40000.
        QTest::newRow("32767.5 overflows") << "32767.5" << 0 << 6;
        QTest::newRow("too large") << "40000" << 0 << 6;
        QTest::newRow("not a number") << "abc" << 0 << 13;
        QTest::newRow("empty") << "" << 0 << 13;
    }
    void textToInt16()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(int, error);
        // raised stays 0 when nothing is thrown, which matches the "none" value in the error
        // column; the parsed value is compared only in rows that expect no error.
        int raised = 0;
        int16_t value = 0;
        try {
            value = forms::textToInt16(text);
        } catch (const RuntimeError &e) {
            raised = e.code();
        }
        QCOMPARE(raised, error);
        if (!error)
            QCOMPARE(int(value), expected);
    }

    void twipsAreFifteenPerPixel()
    {
        // 800 px times 15 gives 12000 twips, and 11910 twips divides exactly to 794 px. The last
        // two rows land on halves, 1.5 and 2.5 px, and both go to 2, the even neighbour.
        QCOMPARE(pixelsToTwips(800), 12000);
        QCOMPARE(int(twipsToPixels(11910)), 794);
        QCOMPARE(int(twipsToPixels(22.5)), 2); // 1.5 px -> 2
        QCOMPARE(int(twipsToPixels(37.5)), 2); // 2.5 px -> 2
    }

    void translatesOleColors_data()
    {
        QTest::addColumn<quint32>("ole");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("colorRef");
        // A value without the high bit passes through unchanged; with the high bit set, the low
        // bits pick an entry, and index 25, an index past the table and a high byte of 0x05 all
        // give no colour.
        QTest::newRow("plain BGR kept") << quint32(0x80C0FF) << true << quint32(0x80C0FF);
        QTest::newRow("window background") << quint32(0x80000005) << true << quint32(0xFFFFFF);
        QTest::newRow("button face") << quint32(0x8000000F) << true << quint32(0xC8D0D4);
        QTest::newRow("tooltip background") << quint32(0x80000018) << true << quint32(0xE1FFFF);
        QTest::newRow("no system colour 25") << quint32(0x80000019) << false << quint32(0);
        QTest::newRow("index past the table") << quint32(0x80000040) << false << quint32(0);
        QTest::newRow("bad palette byte") << quint32(0x05000000) << false << quint32(0);
    }
    void translatesOleColors()
    {
        QFETCH(quint32, ole);
        QFETCH(bool, valid);
        QFETCH(quint32, colorRef);
        const auto ref = translateOleColor(ole);
        QCOMPARE(ref.has_value(), valid);
        if (valid)
            QCOMPARE(*ref, colorRef);
    }

    void colorRefIsRedInTheLowByte()
    {
        const QColor c = oleToColor(0x80FFFF); // red 255, green 255, blue 128
        QCOMPARE(c, QColor(255, 255, 128));
        // Packing goes the other way: red 255 becomes the low byte FF, and green and blue 128
        // become the 80 80 above it, giving 0x8080FF.
        QCOMPARE(refFromColor(QColor(255, 128, 128)), 0x8080FFu);
    }

    void errorMessageNamesTheCode()
    {
        QCOMPARE(runtimeErrorMessage(RuntimeError(94)), QStringLiteral("Run-time error '94':\n\nInvalid use of Null"));
    }
};

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
