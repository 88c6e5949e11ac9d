// The panel's drawing routines: colour translation, vertex channels, blends
// and gradient directions.
#include "forms/runtimeerror.h"
#include "gdi/gdi.h"
#include "modglobalutils.h"

#include <QTest>
#include <memory>

using namespace modGlobalUtils;

namespace {

int32_t rgb(int r, int g, int b)
{
    // Red goes in the low byte, green in the next and blue in the third, the same layout as a GDI
    // colour value.
    return r | (g << 8) | (b << 16);
}

QColor at(const gdi::Bitmap &bmp, int x, int y)
{
    return QColor(bmp.image.pixel(x, y));
}

} // namespace

class TestModGlobalUtils : public QObject
{
    Q_OBJECT
private slots:
    void blendColors_data();
    void blendColors();
    void blendColorsOverflow();
    void setVertexColor_data();
    void setVertexColor();
    void translateOleColor_data();
    void translateOleColor();
    void gradientDirection_data();
    void gradientDirection();
    void gradientFromUntranslatableColourStartsWhite();
};

void TestModGlobalUtils::blendColors_data()
{
    QTest::addColumn<int>("color1");
    QTest::addColumn<int>("color2");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("expected");
    QTest::newRow("255 gives color1") << rgb(12, 34, 56) << rgb(200, 100, 50) << 255 << rgb(12, 34, 56);
    QTest::newRow("0 gives color2") << rgb(12, 34, 56) << rgb(200, 100, 50) << 0 << rgb(200, 100, 50);
    // Each channel is scaled by 230/255. For grey, 90 * 230 / 255 = 81.18, which gives 81. For the
    // blue row, 11, 63 and 153 give 9.92, 56.82 and 138.0, which round to 10, 57 and 138.
    QTest::newRow("grey with black at 230") << rgb(90, 90, 90) << 0 << 230 << rgb(81, 81, 81);
    QTest::newRow("blue with black at 230") << rgb(11, 63, 153) << 0 << 230 << rgb(10, 57, 138);
    // 128/255 of 1 plus 127/255 of 0 is 0.50196..: not a tie, rounds up.
    QTest::newRow("just above a half") << rgb(1, 0, 0) << 0 << 128 << rgb(1, 0, 0);
    // A value with the high bit set is first translated as a system colour. The "button face"
    // index gives (0xD4, 0xD0, 0xC8).
    QTest::newRow("system colour translated") << int32_t(0x8000000F) << 0 << 255 << rgb(0xD4, 0xD0, 0xC8);
    QTest::newRow("untranslatable counts as white") << int32_t(0x800000FF) << 0 << 255 << rgb(255, 255, 255);
}

void TestModGlobalUtils::blendColors()
{
    QFETCH(int, color1);
    QFETCH(int, color2);
    QFETCH(int, alpha);
    QFETCH(int, expected);
    QCOMPARE(BlendColors(color1, color2, alpha), expected);
}

void TestModGlobalUtils::blendColorsOverflow()
{
    // (255 - alpha) * 255 leaves 32 bits.
    try {
        // With alpha at -9000000, the product is (255 + 9000000) * 255 = 2295065025, which is
        // above 2147483647. QFAIL is reached only if no exception is thrown.
        BlendColors(rgb(255, 255, 255), rgb(255, 255, 255), -9000000);
        QFAIL("no error");
    } catch (const forms::RuntimeError &e) {
        QCOMPARE(e.code(), 6);
    }
}

void TestModGlobalUtils::setVertexColor_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Each 8-bit channel is shifted into the high byte of the 16-bit vertex channel: 255 becomes
    // 65280, 128 becomes 32768 and 1 becomes 256.
    QTest::newRow("(255,0,128)") << rgb(255, 0, 128) << 65280 << 0 << 32768;
    QTest::newRow("-1 is white") << -1 << 65280 << 65280 << 65280;
    QTest::newRow("(1,2,3)") << rgb(1, 2, 3) << 256 << 512 << 768;
}

void TestModGlobalUtils::setVertexColor()
{
    QFETCH(int, color);
    gdi::TRIVERTEX v;
    SetVertexColor(v, color);
    QTEST(int(v.Red), "red");
    QTEST(int(v.Green), "green");
    QTEST(int(v.Blue), "blue");
    QCOMPARE(int(v.Alpha), 0);
}

void TestModGlobalUtils::translateOleColor_data()
{
    // The column is 64-bit because 0x8000000F does not fit a signed 32-bit int literal.
    QTest::addColumn<qint64>("color");
    QTest::addColumn<int>("expected");
    QTest::newRow("button face") << qint64(0x8000000F) << 0xC8D0D4;
    QTest::newRow("plain blue unchanged") << qint64(0x00FF0000) << 0x00FF0000;
    QTest::newRow("index 255 does not exist") << qint64(0x800000FF) << -1;
}

void TestModGlobalUtils::translateOleColor()
{
    QFETCH(qint64, color);
    QFETCH(int, expected);
    int32_t palette = 0;
    // Casting through uint32_t keeps the bit pattern, so the function receives the negative 32-bit
    // value with the high bit set.
    QCOMPARE(TranslateOleColor(int32_t(uint32_t(color)), palette), expected);
}

void TestModGlobalUtils::gradientDirection_data()
{
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<bool>("leftToRight");
    // Only fill style 0 runs left to right. The rows for 1, 2 and -1 all expect top to bottom.
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestModGlobalUtils::gradientDirection()
{
    QFETCH(int, fillStyle);
    QFETCH(bool, leftToRight);
    gdi::Bitmap bmp(12, 12, false);
    std::unique_ptr<gdi::DeviceContext> dc(gdi::DeviceContext::forWindow(&bmp));
    // The bitmap is painted green first, so any pixel the gradient leaves alone still shows green.
    bmp.image.fill(Qt::green);
    // Black to white over (1,1)-(11,11): the band covers 1..10 in both directions.
    DrawGradient(dc.get(), 0, rgb(255, 255, 255), 1, 1, 11, 11, fillStyle);
    QCOMPARE(at(bmp, 1, 1), QColor(0, 0, 0));
    QCOMPARE(at(bmp, 11, 5), QColor(Qt::green)); // right edge excluded
    QCOMPARE(at(bmp, 5, 11), QColor(Qt::green)); // bottom edge excluded
    const QColor far = leftToRight ? at(bmp, 10, 1) : at(bmp, 1, 10);
    const QColor across = leftToRight ? at(bmp, 1, 10) : at(bmp, 10, 1);
    QCOMPARE(across, QColor(0, 0, 0));
    // Linear to the excluded edge: the last band is 9/10 of the way.
    QCOMPARE(far.red(), 65280 * 9 / 10 >> 8);
    QVERIFY(far.red() < 255);
}

void TestModGlobalUtils::gradientFromUntranslatableColourStartsWhite()
{
    gdi::Bitmap bmp(4, 4, false);
    std::unique_ptr<gdi::DeviceContext> dc(gdi::DeviceContext::forWindow(&bmp));
    // Fill style 1 runs top to bottom, so row 0 holds the start colour. That start colour cannot
    // be translated and is read as white.
    DrawGradient(dc.get(), int32_t(0x800000FF), 0, 0, 0, 4, 4, 1);
    QCOMPARE(at(bmp, 2, 0), QColor(255, 255, 255));
}

QTEST_GUILESS_MAIN(TestModGlobalUtils)
#include "tst_modglobalutils.moc"
