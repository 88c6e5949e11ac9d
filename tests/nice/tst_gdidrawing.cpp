// The drawing layer: lines without their end point, dash patterns, outlines,
// regions with excluded edges, text flags and clipping.
#include "gdi/gdi.h"

#include "forms/fonts.h"

#include <QTest>
#include <memory>

using namespace gdi;

namespace {

// Fills the bitmap white so that inked() can spot any drawn pixel. The members are built in the
// order they are declared, so bmp exists before dc is made from its address; swapping the two
// fields would hand the device context an unbuilt bitmap.
struct Canvas
{
    explicit Canvas(int w, int h) : bmp(w, h, false), dc(DeviceContext::forWindow(&bmp))
    {
        bmp.image.fill(Qt::white);
    }
    // Any pixel that is not pure white counts as ink, so faint or blended pixels are counted as
    // well.
    bool inked(int x, int y) const { return bmp.image.pixel(x, y) != qRgb(255, 255, 255); }
    Bitmap bmp;
    std::unique_ptr<DeviceContext> dc;
};

} // namespace

class TestGdiDrawing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { forms::installFontSubstitutions(); }
    void lineLeavesOutEndPoint_data();
    void lineLeavesOutEndPoint();
    void penDashPatterns_data();
    void penDashPatterns();
    void rectangleOutlineEdges();
    void nullPenDrawsNothing();
    void regionEdgesExcluded_data();
    void regionEdgesExcluded();
    void textIsClippedToItsRectangle();
    void verticalFlagsNeedSingleLine_data();
    void verticalFlagsNeedSingleLine();
};

void TestGdiDrawing::lineLeavesOutEndPoint_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("pixels");
    // Each row's count leaves out the end point. Horizontal (1,1) to (6,1) inks x = 1..5, which is
    // 5 pixels. Vertical (3,8) up to (3,2) inks y = 8 down to 3, which is 6 pixels. The diagonal
    // (5,7) to (8,4) inks (5,7), (6,6) and (7,5), which is 3 pixels.
    QTest::newRow("horizontal") << QPoint(1, 1) << QPoint(6, 1) << 5;
    QTest::newRow("vertical up") << QPoint(3, 8) << QPoint(3, 2) << 6;
    QTest::newRow("diagonal") << QPoint(5, 7) << QPoint(8, 4) << 3;
}

void TestGdiDrawing::lineLeavesOutEndPoint()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, pixels);
    Canvas c(10, 10);
    // The colour 0x0000FF is read back as (255, 0, 0) in the last check, so the low byte of the
    // value is the red channel.
    HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
    HGDIOBJ old = SelectObject(c.dc.get(), pen);
    MoveToEx(c.dc.get(), from.x(), from.y(), nullptr);
    LineTo(c.dc.get(), to.x(), to.y());
    // Puts the previous pen back before the new one is deleted, so the device context never holds
    // a deleted pen.
    SelectObject(c.dc.get(), old);
    DeleteObject(pen);
    int count = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            count += c.inked(x, y);
    QCOMPARE(count, pixels);
    QVERIFY(c.inked(from.x(), from.y()));
    QVERIFY(!c.inked(to.x(), to.y()));
    QCOMPARE(QColor(c.bmp.image.pixel(from)), QColor(255, 0, 0));
}

void TestGdiDrawing::penDashPatterns_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("pattern"); // one period: '#' on, '.' off
    // Each string is one repeat of the pattern. Dash, dash-dot and dash-dot-dot each repeat every
    // 24 pixels (18+6, 9+6+3+6, 9+3+3+3+3+3), dot repeats every 6 and the solid styles every 1.
    QTest::newRow("dash") << PS_DASH << QString(18, '#') + QString(6, '.');
    QTest::newRow("dot") << PS_DOT << QStringLiteral("###...");
    QTest::newRow("dash-dot") << PS_DASHDOT << QString(9, '#') + QString(6, '.') + "###" + QString(6, '.');
    QTest::newRow("dash-dot-dot") << PS_DASHDOTDOT << QString(9, '#') + "...###...###...";
    QTest::newRow("solid") << PS_SOLID << QStringLiteral("#");
    QTest::newRow("inside frame") << PS_INSIDEFRAME << QStringLiteral("#");
}

void TestGdiDrawing::penDashPatterns()
{
    QFETCH(int, style);
    QFETCH(QString, pattern);
    Canvas c(60, 2);
    HPEN pen = CreatePen(style, 1, 0);
    SelectObject(c.dc.get(), pen);
    MoveToEx(c.dc.get(), 0, 0, nullptr);
    LineTo(c.dc.get(), 60, 0);
    QString drawn;
    // Reads two repeats of the pattern, capped at the 60-pixel width. A dash pattern checks 48
    // pixels, dot checks 12 and solid checks 2. The second repeat shows that the pattern starts
    // again in phase.
    for (int x = 0; x < 2 * pattern.size() && x < 60; ++x)
        drawn += c.inked(x, 0) ? '#' : '.';
    QCOMPARE(drawn, (pattern + pattern).left(drawn.size()));
    DeleteObject(pen);
}

void TestGdiDrawing::rectangleOutlineEdges()
{
    // A zero ellipse is the plain rectangle: right and bottom edges excluded.
    Canvas c(12, 12);
    // The rectangle spans (1,2) to (9,10). With the right and bottom edges excluded, the last
    // inked column is 8 and the last inked row is 9.
    RoundRect(c.dc.get(), 1, 2, 9, 10, 0, 0);
    QVERIFY(c.inked(1, 2));
    QVERIFY(c.inked(8, 9));
    QVERIFY(!c.inked(9, 5));
    QVERIFY(!c.inked(5, 10));
    QVERIFY(!c.inked(5, 5)); // outline only
}

void TestGdiDrawing::nullPenDrawsNothing()
{
    Canvas c(12, 12);
    HPEN pen = CreatePen(PS_NULL, 1, 0);
    SelectObject(c.dc.get(), pen);
    RoundRect(c.dc.get(), 0, 0, 11, 11, 0, 0);
    // The second call uses a 6x6 corner ellipse, so the null pen must hold for both the square and
    // the rounded path.
    RoundRect(c.dc.get(), 0, 0, 11, 11, 6, 6);
    QCOMPARE(c.bmp.image.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(c.bmp.image.pixel(5, 0), qRgb(255, 255, 255));
    DeleteObject(pen);
}

void TestGdiDrawing::regionEdgesExcluded_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left") << QPoint(203, 3) << true;
    QTest::newRow("last column") << QPoint(217, 16) << true;
    QTest::newRow("right edge") << QPoint(218, 10) << false;
    QTest::newRow("bottom edge") << QPoint(210, 17) << false;
    QTest::newRow("above") << QPoint(210, 2) << false;
}

void TestGdiDrawing::regionEdgesExcluded()
{
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    // With exclusive right and bottom edges, the region holds x = 203..217 and y = 3..16. The
    // table rows probe just inside and just outside these limits.
    HRGN region = CreateRectRgn(203, 3, 218, 17);
    QCOMPARE(PtInRegion(region, point.x(), point.y()), inside);
    DeleteObject(region);
}

void TestGdiDrawing::textIsClippedToItsRectangle()
{
    Canvas c(120, 30);
    c.dc->font = forms::layoutFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    RECT rc{10, 5, 40, 25};
    // A count of -1 means the text runs up to its terminating NUL.
    DrawTextA(c.dc.get(), QByteArray("WWWWWWWWWWWWWWWWWWWW"), -1, &rc, DT_SINGLELINE);
    bool inside = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (!c.inked(x, y))
                continue;
            QVERIFY2(x >= 10 && x < 40 && y >= 5 && y < 25, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            inside = true;
        }
    }
    // Without this check, a call that drew nothing at all would pass the clipping loop above.
    QVERIFY(inside);
}

void TestGdiDrawing::verticalFlagsNeedSingleLine_data()
{
    QTest::addColumn<uint>("flags");
    QTest::addColumn<bool>("nearTop");
    QTest::newRow("single line, middle") << uint(DT_SINGLELINE | DT_VCENTER) << false;
    QTest::newRow("single line, bottom") << uint(DT_SINGLELINE | DT_BOTTOM) << false;
    // Without DT_SINGLELINE, the vertical flags have no effect, so the text is expected to stay at
    // the top of the 80-pixel rectangle.
    QTest::newRow("multi-line ignores middle") << uint(DT_VCENTER) << true;
    QTest::newRow("multi-line ignores bottom") << uint(DT_BOTTOM) << true;
}

void TestGdiDrawing::verticalFlagsNeedSingleLine()
{
    QFETCH(uint, flags);
    QFETCH(bool, nearTop);
    Canvas c(100, 80);
    c.dc->font = forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25);
    RECT rc{0, 0, 100, 80};
    DrawTextA(c.dc.get(), QByteArray("Hx"), 2, &rc, flags);
    int top = -1;
    // The outer condition stops the scan at the first row holding ink, so top is the highest inked
    // row, or -1 if nothing was drawn.
    for (int y = 0; y < 80 && top < 0; ++y)
        for (int x = 0; x < 100; ++x)
            if (c.inked(x, y)) {
                top = y;
                break;
            }
    QVERIFY(top >= 0);
    // Twenty pixels separates text drawn at the top from text centred or bottom-aligned in an
    // 80-pixel-high rectangle.
    QCOMPARE(top < 20, nearTop);
}

QTEST_MAIN(TestGdiDrawing)
#include "tst_gdidrawing.moc"
