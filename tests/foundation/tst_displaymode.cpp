/*
 * Checks how switchDisplayMode and restoreDisplayMode act on a FakeDisplay and a ModMain. A screen
 * already 800 pixels wide is left alone. Any other screen is switched to 800x600 at 32 bits and
 * later given back its old width and height. Each test passes one DEVMODE to both the switch and
 * the restore, and ModMain carries ResolutionChanged and the old size between the calls.
 * FakeDisplay records every requested mode in `changes`.
 */
#include "app/displaymode.h"
#include "app/modmain.h"
#include "fakedisplay.h"

#include <QTest>

class TestDisplayMode : public QObject
{
    Q_OBJECT
private slots:
    // Both rows are 800 wide but differ in height and depth, so the width alone decides that
    // nothing is switched or restored.
    void aScreenExactly800WideIsLeftAlone_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bpp");
        QTest::newRow("800x600x32") << 600 << 32;
        QTest::newRow("800x480x16") << 480 << 16;
    }
    void aScreenExactly800WideIsLeftAlone()
    {
        QFETCH(int, height);
        QFETCH(int, bpp);
        FakeDisplay display;
        display.current = {800, uint32_t(height), uint32_t(bpp)};
        ModMain m;
        DEVMODE mode;
        switchDisplayMode(display, m, mode);
        QVERIFY(!m.ResolutionChanged);
        QVERIFY(display.changes.empty());
        restoreDisplayMode(display, m, mode);
        QVERIFY(display.changes.empty());
    }

    void otherScreensSwitchTo800x600x32AndBack()
    {
        FakeDisplay display;
        display.current = {1024, 768, 16};
        ModMain m;
        DEVMODE mode;
        switchDisplayMode(display, m, mode);
        QVERIFY(m.ResolutionChanged);
        QCOMPARE(int(m.OldScreenWidth), 1024);
        QCOMPARE(int(m.OldScreenHeight), 768);
        QCOMPARE(display.changes.size(), size_t(1));
        QCOMPARE(display.changes[0].dmFields, 0x1C0000u);
        QCOMPARE(display.changes[0].dmPelsWidth, 800u);
        QCOMPARE(display.changes[0].dmPelsHeight, 600u);
        QCOMPARE(display.changes[0].dmBitsPerPel, 32u);
        // Every index was enumerated, until the first that has no mode.
        QCOMPARE(display.enumCalls, int(display.modes.size()) + 1);

        // A later activation finds 800 pixels and does nothing.
        switchDisplayMode(display, m, mode);
        // The count stays at one because the current width is now 800, even though
        // ResolutionChanged is still set from the first switch.
        QCOMPARE(display.changes.size(), size_t(1));

        // The restore sets width and height only: the depth stays at 32.
        restoreDisplayMode(display, m, mode);
        QCOMPARE(display.changes.back().dmFields, 0x180000u);
        QCOMPARE(display.current.width, 1024u);
        QCOMPARE(display.current.height, 768u);
        QCOMPARE(display.current.bpp, 32u);
    }

    void aRefusedChangeStillCountsAsChanged()
    {
        FakeDisplay display;
        display.current = {1280, 1024, 32};
        // With changes refused, the screen stays 1280 wide, yet ResolutionChanged is set all the
        // same.
        display.refuseChanges = true;
        ModMain m;
        DEVMODE mode;
        switchDisplayMode(display, m, mode);
        QVERIFY(m.ResolutionChanged);
        // The next activation tries again and remembers the size again.
        display.current = {1152, 864, 32};
        switchDisplayMode(display, m, mode);
        // The refused request is still recorded, and the second activation, finding a width other
        // than 800, records another and overwrites the remembered size.
        QCOMPARE(display.changes.size(), size_t(2));
        QCOMPARE(int(m.OldScreenWidth), 1152);
        QCOMPARE(int(m.OldScreenHeight), 864);
    }
};

QTEST_GUILESS_MAIN(TestDisplayMode)
#include "tst_displaymode.moc"
