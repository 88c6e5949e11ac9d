// The themed panel on the screen: the main window's description panel pixel
// by pixel, other looks, the collapse button and the off-screen surface.
#include "mainform.h"
#include "modmain.h"
#include "mynicframe.h"
#include "platform/services.h"

#include "forms/fonts.h"

#include <QCursor>
#include <QTest>
#include <cmath>

namespace {

// Packs the channels into one integer with red in the low byte, green in the next and blue in the
// third, the form the colour setters take; rgb(0, 0, 200) gives 200 << 16 = 0xC80000.
uint32_t rgb(int r, int g, int b)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// Compares each channel against a target that may be fractional, inclusive of the tolerance: for a
// target red of 250 with tolerance 2, any red from 248 to 252 passes.
bool near(QColor c, double r, double g, double b, double tolerance)
{
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance
           && std::abs(c.blue() - b) <= tolerance;
}

// Formats a colour as "(r,g,b)" so a failed pixel check prints what was actually found.
QString describe(QColor c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Builds a standalone panel at w x h with the given ambient font, then calls
// UserControl_InitProperties; the caller owns it, so each test's panel is destroyed when the test
// returns.
std::unique_ptr<MyNiceFrame> panel(int w, int h)
{
    auto p = std::make_unique<MyNiceFrame>();
    p->resize(w, h);
    p->setAmbient({forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25), QStringLiteral("Panel"), true});
    p->UserControl_InitProperties();
    return p;
}

// The surface is read only after RedrawFrame, so a property changed before this call is in the
// returned image and one changed after it is not.
QImage painted(MyNiceFrame &p)
{
    p.RedrawFrame();
    return p.surface();
}

} // namespace

// The first group of tests reads one capture of the main form's panel taken in initTestCase; the
// other tests each build their own panel with panel().
class TestNiceRendering : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // The main window's panel, grabbed with its text box.
    void outline();
    void headerGradient();
    void footerGradient();
    void bandsEndBeforeTheLastColumn();
    void headerTextArea();
    void headerIcon();

    // Other looks.
    void headerPictureTop_data();
    void headerPictureTop();
    void bitmapCornerColourIsTransparent();
    void customColoursEndOnePixelFurtherLeft();
    void noOutlineForBorderStyle5();
    void roundedShape();
    void hiddenBandsShowBackground();

    // Collapse button and surface.
    void collapseButtonFrame();
    void collapseButtonHitArea_data();
    void collapseButtonHitArea();
    void collapseAndExpand();
    void eventsPassedToHost();
    void backBufferGrowth_data();
    void backBufferGrowth();

private:
    ModMain m_modMain;
    Services m_services;
    // Declared after m_modMain and m_services, which MainForm receives by reference, so in
    // reverse-order destruction the form goes before them.
    std::unique_ptr<MainForm> m_form;
    // The capture shared read-only by outline through headerIcon; every coordinate there assumes
    // its 225 x 241 size.
    QImage m_shot;
};

void TestNiceRendering::initTestCase()
{
    // Substitutions go in before the form is built so its fonts resolve through them.
    forms::installFontSubstitutions();
    m_form = std::make_unique<MainForm>(m_modMain, m_services);
    QCOMPARE(m_form->MyNiceFrame->geometry(), QRect(552, 176, 225, 241));
    // grab() renders child widgets, so the RTB drawn inside the panel appears in m_shot.
    QCOMPARE(m_form->RTB->parentWidget(), m_form->MyNiceFrame);
    m_shot = m_form->MyNiceFrame->grab().toImage();
    QCOMPARE(m_shot.size(), QSize(225, 241));
}

void TestNiceRendering::cleanupTestCase()
{
    m_form.reset();
}

void TestNiceRendering::outline()
{
    const QColor outline(139, 0, 0);
    // Stops at 223 because column 224 lies outside the outlined rectangle (see
    // bandsEndBeforeTheLastColumn).
    for (int x = 0; x < 224; ++x)
        QVERIFY2(m_shot.pixelColor(x, 0) == outline, qPrintable(QString::number(x)));
    // Rows chosen across the header (0-23), the body and the footer (225-239) of the left edge.
    for (int y : {0, 1, 10, 23, 225, 230, 239})
        QVERIFY2(m_shot.pixelColor(0, y) == outline, qPrintable(QString::number(y)));
    // The rectangle (0, 0, 224, 240): its right column is 223, its bottom row 239.
    QCOMPARE(m_shot.pixelColor(223, 10), outline);
    QCOMPARE(m_shot.pixelColor(100, 239), outline);
}

void TestNiceRendering::headerGradient()
{
    // Column 222: inside the gradient, right of the text area, left of the outline.
    for (int y = 1; y < 24; ++y) {
        // The header gradient spans 25 rows; at y = 10, f = 0.4 gives red 255 - 125 * 0.4 = 205,
        // green 122 * 0.6 = 73.2 and blue 0.
        const double f = y / 25.0;
        const QColor c = m_shot.pixelColor(222, y);
        QVERIFY2(near(c, 255 + (130 - 255) * f, 122 * (1 - f), 0, 2.0), qPrintable(describe(c)));
        // Red may only fall from row to row; row 1 is exempt because row 0 above it is the
        // outline, whose red is 139.
        QVERIFY(c.red() <= m_shot.pixelColor(222, y - 1).red() || y == 1);
    }
    // Row 1 is checked against the start colour (255, 122, 0) with a looser tolerance of 6.
    QVERIFY(near(m_shot.pixelColor(222, 1), 255, 122, 0, 6));
}

void TestNiceRendering::footerGradient()
{
    for (int y = 225; y < 239; ++y) {
        // The footer starts at row 221 and spans 20 rows; at y = 231, f = 0.5 gives red 155, green
        // 49.5 and blue 0.5. The loop stops at 238 because 239 is the outline.
        const double f = (y - 221) / 20.0;
        const QColor c = m_shot.pixelColor(100, y);
        QVERIFY2(near(c, 180 + (130 - 180) * f, 99 * (1 - f), 1 * (1 - f), 2.0), qPrintable(describe(c)));
    }
    // Never quite the end colour: the fill stops before the excluded edge.
    QVERIFY(m_shot.pixelColor(100, 238) != QColor(130, 0, 0));
}

void TestNiceRendering::bandsEndBeforeTheLastColumn()
{
    // Header (0, 0, 224, 25) and footer (0, 221, 224, 241): column 224 keeps the background.
    const QColor background(255, 222, 173);
    QCOMPARE(m_shot.pixelColor(224, 5), background);
    QCOMPARE(m_shot.pixelColor(224, 235), background);
    // Column 222 in the footer is not the background, so the footer does cover the columns up to
    // the last one.
    QVERIFY(m_shot.pixelColor(222, 235) != background);
}

void TestNiceRendering::headerTextArea()
{
    // Text pixels are the light ones (the gradient's green stays at 122 or less).
    QRect ink;
    // Starts at column 24, past the icon, and skips column 224, whose background green of 222
    // would otherwise count as ink.
    for (int y = 0; y < 24; ++y)
        for (int x = 24; x < 225; ++x)
            if (m_shot.pixelColor(x, y).green() > 150 && x != 224)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    // The text box runs from column 26 to 221 and from row 3 to 24.
    QVERIFY2(QRect(26, 3, 221 - 26, 24 - 3).contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The ink's centre (left + right + 1) / 2 must be within two pixels of 123.5, the middle of
    // the text box.
    QVERIFY(std::abs((ink.left() + ink.right() + 1) / 2.0 - (26 + 221) / 2.0) <= 2.0); // centred
    QVERIFY(ink.top() <= 7);                                                        // at the top
    QVERIFY(ink.width() > 50);
}

void TestNiceRendering::headerIcon()
{
    // The icon's white pages and dark outline lie in (4, 2)-(24, 22) and reach its edges.
    QRect icon;
    for (int y = 0; y < 24; ++y)
        for (int x = 1; x < 26; ++x) {
            const QColor c = m_shot.pixelColor(x, y);
            // Gradient pixels in rows 1-23 have red of at least about 135 and the outline has
            // green 0, so neither passes; only the icon's light pixels or its dark, greenish
            // outline do.
            if (c.green() > 150 || (c.red() < 120 && c.green() > 20))
                icon |= QRect(x, y, 1, 1);
        }
    QVERIFY(!icon.isEmpty());
    QVERIFY(QRect(4, 2, 20, 20).contains(icon));
    QVERIFY(icon.left() <= 6 && icon.right() >= 21);
}

void TestNiceRendering::headerPictureTop_data()
{
    QTest::addColumn<int>("headerSize");
    QTest::addColumn<int>("top");
    // headerSize 1 gives a 25-pixel header; centring 16 rows leaves (25 - 16) / 2 = 4.5, which
    // lands on row 4. headerSize 2 gives 40 pixels and (40 - 16) / 2 = 12.
    QTest::newRow("25 pixels: 4.5 rounds to 4") << 1 << 4;
    QTest::newRow("40 pixels") << 2 << 12;
}

void TestNiceRendering::headerPictureTop()
{
    QFETCH(int, headerSize);
    QFETCH(int, top);
    auto p = panel(120, 100);
    QImage bitmap(16, 16, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 200, 0));
    bitmap.setPixelColor(0, 0, QColor(255, 0, 255)); // the transparent colour, used nowhere else
    p->setHeaderSize(headerSize);
    p->setHeaderPicture(forms::makePicture(bitmap));
    const QImage img = painted(*p);
    // Sixteen columns ending at 19 put the left edge at 4, whose top pixel is the transparent
    // corner, so the top edge is checked at column 5.
    QCOMPARE(img.pixelColor(5, top), QColor(0, 200, 0));
    QVERIFY(img.pixelColor(5, top - 1) != QColor(0, 200, 0));
    QCOMPARE(img.pixelColor(19, top + 15), QColor(0, 200, 0));
    QVERIFY(img.pixelColor(20, top + 15) != QColor(0, 200, 0));
}

void TestNiceRendering::bitmapCornerColourIsTransparent()
{
    auto p = panel(120, 100);
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(QColor(255, 0, 255));
    for (int i = 0; i < 8; ++i)
        bitmap.setPixelColor(i, 7 - i, QColor(0, 0, 255)); // one diagonal stroke
    // At size 16 the 8 x 8 bitmap is drawn doubled, covering (4, 4)-(19, 19).
    p->setHeaderPictureSize(16);
    p->setHeaderPicture(forms::makePicture(bitmap));
    const QImage withPicture = painted(*p);
    // An empty image clears the picture, giving a reference render of what lies beneath it.
    p->setHeaderPicture(forms::makePicture(QImage()));
    const QImage without = painted(*p);
    // The corner pixel is magenta, so every magenta pixel must be see-through: none may appear,
    // and each non-blue pixel must equal the reference render.
    int blue = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 20; ++x) {
            const QColor c = withPicture.pixelColor(x, y);
            QVERIFY(c != QColor(255, 0, 255));
            if (c == QColor(0, 0, 255))
                ++blue;
            else
                QCOMPARE(c, without.pixelColor(x, y));
        }
    // 8 stroke pixels, each drawn as a 2 x 2 block, give 32 blue pixels.
    QCOMPARE(blue, 8 * 2 * 2); // each source pixel doubled both ways
}

void TestNiceRendering::customColoursEndOnePixelFurtherLeft()
{
    auto p = panel(100, 80);
    p->setHeaderBackColor(rgb(0, 0, 200));
    p->setHeaderFadeColor(rgb(0, 0, 200));
    p->setContainerBackColor(rgb(0, 200, 0));
    // Border style 5 draws no outline (see noOutlineForBorderStyle5), so columns 98 and 99 show
    // fills rather than an edge.
    p->setContainerBorderStyle(5);
    // Theme: the header runs to column 98, the last column keeps the background.
    const QColor themeBackground(142, 179, 231);
    QImage img = painted(*p);
    QVERIFY(img.pixelColor(98, 10) != themeBackground);
    QCOMPARE(img.pixelColor(99, 10), themeBackground);
    // Until this is set, the header and container colours above are not drawn; the theme fill ends
    // at 98. With them, the header ends at 97 and column 98 shows the custom container colour.
    p->setUseCustomColors(true);
    img = painted(*p);
    QCOMPARE(img.pixelColor(97, 10), QColor(0, 0, 200));
    QCOMPARE(img.pixelColor(98, 10), QColor(0, 200, 0));
}

void TestNiceRendering::noOutlineForBorderStyle5()
{
    auto p = panel(100, 80);
    p->setFooterVisible(false);
    p->setHeaderVisible(false);
    const QImage solid = painted(*p);
    // With both bands hidden, the left edge at row 40 shows only the outline colour.
    QCOMPARE(solid.pixelColor(0, 40), QColor(1, 45, 150));
    // Style 5 leaves the background at the left and bottom-right edges instead of an outline.
    p->setContainerBorderStyle(5);
    const QImage none = painted(*p);
    QCOMPARE(none.pixelColor(0, 40), QColor(142, 179, 231));
    QCOMPARE(none.pixelColor(98, 78), QColor(142, 179, 231));
}

void TestNiceRendering::roundedShape()
{
    auto p = panel(100, 80);
    p->setContainerCornerRadius(20);
    // The mask is computed during redraw, so each shape change is followed by painted() before the
    // mask is read.
    painted(*p);
    QVERIFY(p->mask().contains(QPoint(0, 0)));
    // Style 1 cuts rounded corners: (1, 1) falls outside the mask while (50, 1) on the top edge
    // and (10, 10) inside the curve stay in; styles 0 and 2 keep the corner point (0, 0).
    p->setContainerShapeStyle(1);
    painted(*p);
    QVERIFY(!p->mask().contains(QPoint(1, 1)));
    QVERIFY(p->mask().contains(QPoint(50, 1)));
    QVERIFY(p->mask().contains(QPoint(10, 10)));
    p->setContainerShapeStyle(2);
    painted(*p);
    QVERIFY(p->mask().contains(QPoint(0, 0)));
}

void TestNiceRendering::hiddenBandsShowBackground()
{
    auto p = panel(100, 80);
    // Without the footer, row 75 shows the container background.
    p->setFooterVisible(false);
    QImage img = painted(*p);
    QCOMPARE(img.pixelColor(50, 75), QColor(142, 179, 231));
    p->setHeaderVisible(false);
    // Expandable is switched on while the header is hidden, and the point where the button would
    // be still shows the background, so the button is drawn only with the header.
    p->setExpandable(true);
    img = painted(*p);
    QCOMPARE(img.pixelColor(50, 10), QColor(142, 179, 231));
    QCOMPARE(img.pixelColor(78, 10), QColor(142, 179, 231)); // no collapse button either
}

void TestNiceRendering::collapseButtonFrame()
{
    auto p = panel(225, 241);
    p->setExpandable(true);
    const QImage img = painted(*p);
    const QColor button(172, 191, 227);
    // The button frame is a 16 x 14 box from (203, 3) to (218, 16), one pixel in from L = 202.
    for (int y = 3; y <= 16; ++y) {
        QCOMPARE(img.pixelColor(203, y), button);
        QCOMPARE(img.pixelColor(218, y), button);
    }
    for (int x = 203; x <= 218; ++x) {
        QCOMPARE(img.pixelColor(x, 3), button);
        QCOMPARE(img.pixelColor(x, 16), button);
    }
    // One pixel beyond each side is checked so the frame cannot be wider than stated.
    QVERIFY(img.pixelColor(202, 10) != button);
    QVERIFY(img.pixelColor(219, 10) != button);
    QVERIFY(img.pixelColor(210, 17) != button);
    // The expanded sign points down: (5, 4) to (8, 7) from (L, 2), L = 202.
    QCOMPARE(img.pixelColor(207, 6), button);
    QCOMPARE(img.pixelColor(209, 8), button);
}

void TestNiceRendering::collapseButtonHitArea_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("toggles");
    // The hit area is the half-open box x 203..217, y 3..16: column 218 and row 17 belong to the
    // drawn frame but do not toggle. A right click is used, so that button toggles as well.
    QTest::newRow("left top") << QPoint(203, 3) << true;
    QTest::newRow("x 217") << QPoint(217, 10) << true;
    QTest::newRow("y 16") << QPoint(210, 16) << true;
    QTest::newRow("x 218") << QPoint(218, 10) << false;
    QTest::newRow("y 17") << QPoint(210, 17) << false;
    QTest::newRow("outside") << QPoint(100, 100) << false;
}

void TestNiceRendering::collapseButtonHitArea()
{
    QFETCH(QPoint, point);
    QFETCH(bool, toggles);
    auto p = panel(225, 241);
    p->setExpandable(true);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    // The global cursor is moved to the same point the click reports, so both positions agree.
    QCursor::setPos(p->mapToGlobal(point));
    QTest::mouseClick(p.get(), Qt::RightButton, {}, point);
    QCOMPARE(p->Collapsed(), toggles ? 1 : 0);
    // A toggled panel shrinks to the 25-pixel header; otherwise it keeps its full 241.
    QCOMPARE(p->height(), toggles ? 25 : 241);
}

void TestNiceRendering::collapseAndExpand()
{
    MyNiceFrame &p = *m_form->MyNiceFrame;
    // At 15 twips per pixel, 3615 twips is 241 pixels and 375 twips is 25, the same heights as in
    // collapseButtonHitArea.
    QCOMPARE(p.ExpandedHeight(), 3615);
    p.Collapse();
    QCOMPARE(p.heightTwips(), 375);
    QCOMPARE(p.Collapsed(), 1);
    // Collapsing an already collapsed panel leaves its height unchanged.
    p.Collapse();
    QCOMPARE(p.heightTwips(), 375);
    p.Expand();
    QCOMPARE(p.heightTwips(), 3615);
    QCOMPARE(p.Collapsed(), 0);
    // A press on a drawn button collapses the panel and expands it again;
    // once the button is hidden, the same press changes nothing.
    p.show();
    const QPoint button(210, 10);
    // This test changes the shared main-form panel; m_shot was captured earlier, in initTestCase.
    // The panel is left expanded with expandable off.
    p.setExpandable(true);
    QCursor::setPos(p.mapToGlobal(button));
    QTest::mouseClick(&p, Qt::LeftButton, {}, button);
    QCOMPARE(p.heightTwips(), 375);
    QTest::mouseClick(&p, Qt::LeftButton, {}, button);
    QCOMPARE(p.heightTwips(), 3615);
    // With the button hidden, a press on the same point neither collapses nor changes Collapsed.
    p.setExpandable(false);
    QTest::mouseClick(&p, Qt::LeftButton, {}, button);
    QCOMPARE(p.heightTwips(), 3615);
    QCOMPARE(p.Collapsed(), 0);
}

void TestNiceRendering::eventsPassedToHost()
{
    auto p = panel(120, 100);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    QList<QString> events;
    // Handlers take their arguments by reference and only record a readable line per event.
    connect(p.get(), &MyNiceFrame::MouseDown, this, [&](int16_t &, int16_t &, float &, float &) { events << "MouseDown"; });
    connect(p.get(), &MyNiceFrame::MouseMove, this, [&](int16_t &b, int16_t &, float &x, float &y) {
        events << QStringLiteral("MouseMove %1 %2,%3").arg(b).arg(x).arg(y);
    });
    connect(p.get(), &MyNiceFrame::MouseUp, this, [&](int16_t &b, int16_t &sh, float &x, float &y) {
        events << QStringLiteral("MouseUp %1 %2 %3,%4").arg(b).arg(sh).arg(x).arg(y);
    });
    connect(p.get(), &MyNiceFrame::Click, this, [&] { events << "Click"; });
    connect(p.get(), &MyNiceFrame::KeyDown, this, [&](int16_t &k, int16_t &sh) { events << QStringLiteral("KeyDown %1 %2").arg(k).arg(sh); });
    connect(p.get(), &MyNiceFrame::KeyPress, this, [&](int16_t &a) { events << QStringLiteral("KeyPress %1").arg(a); });
    connect(p.get(), &MyNiceFrame::KeyUp, this, [&](int16_t &k, int16_t &) { events << QStringLiteral("KeyUp %1").arg(k); });

    // Two moves, so the last recorded move carries (30, 40) and button 0, since no button is held.
    QTest::mouseMove(p.get(), QPoint(20, 20));
    QTest::mouseMove(p.get(), QPoint(30, 40));
    // Move events may arrive later, so the check waits until something has been recorded.
    QTRY_VERIFY(!events.isEmpty());
    QCOMPARE(events.last(), QStringLiteral("MouseMove 0 30,40"));
    events.clear();
    QTest::mousePress(p.get(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseRelease(p.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::keyClick(p.get(), Qt::Key_A);
    // Moves produced around the press and release are dropped so only the fixed sequence is
    // compared.
    events.removeIf([](const QString &e) { return e.startsWith(QLatin1String("MouseMove")); });
    // MouseUp reports button 1 and shift 1 for a left release with Shift; KeyDown gives 65
    // (Qt::Key_A) with shift 0, and KeyPress gives 97, the lowercase character.
    QCOMPARE(events, (QList<QString>{"MouseUp 1 1 30,40", "Click", "KeyDown 65 0", "KeyPress 97", "KeyUp 65"}));
}

void TestNiceRendering::backBufferGrowth_data()
{
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<QSize>("surface");
    // The buffer takes the new size whenever either dimension grows: 100 x 100 to 150 x 50 becomes
    // 150 x 50, not 150 x 100. When both dimensions shrink, it stays 100 x 100.
    QTest::newRow("grows one way") << QSize(100, 100) << QSize(150, 50) << QSize(150, 50);
    QTest::newRow("only shrinks") << QSize(100, 100) << QSize(80, 60) << QSize(100, 100);
    QTest::newRow("grows both ways") << QSize(100, 100) << QSize(120, 130) << QSize(120, 130);
}

void TestNiceRendering::backBufferGrowth()
{
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(QSize, surface);
    // A panel placed in a host starts at a child window's size, 100 x 30.
    QWidget host;
    host.resize(300, 300);
    MyNiceFrame p(&host);
    // Before the host is shown, the buffer already has the starting size of 100 x 30.
    QCOMPARE(p.backBufferSize(), QSize(100, 30));
    p.resize(first);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(p.backBufferSize(), first);
    p.resize(second);
    QTRY_COMPARE(p.backBufferSize(), surface);
    // After setHdc, hdc() yields an object whose bitmap image matches the current back buffer.
    p.setHdc(12345);
    QVERIFY(p.hdc() != nullptr);
    QCOMPARE(p.hdc()->bitmap->image.size(), surface);
    p.setHwnd(nullptr);
    QCOMPARE(p.hwnd(), nullptr);
}

QTEST_MAIN(TestNiceRendering)
#include "tst_nicerendering.moc"
