// The choice of scale and layout place for the monitor the program fills,
// the windows' places on it, and the main window's centred layout with its
// bands.
#include "agent/characterwindow.h"
#include "display/screenfit.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/layoutplace.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

namespace {
class MovingForm : public forms::Form
{
public:
    QPointF lastMove{-1, -1};

protected:
    void Form_MouseMove(int16_t, int16_t, float X, float Y) override { lastMove = {X, Y}; }
};
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setActiveScreenFit({}); }

    void choice_data()
    {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<bool>("canSwitch");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QRect>("filled");
        QTest::newRow("X11 1024x768: the real switch")
            << QRect(0, 0, 1024, 768) << true << 1.0 << false << QPoint() << QRect(0, 0, 800, 600);
        QTest::newRow("X11 1920x1080: the real switch")
            << QRect(0, 0, 1920, 1080) << true << 1.0 << false << QPoint() << QRect(0, 0, 800, 600);
        QTest::newRow("1024x768 fills exactly")
            << QRect(0, 0, 1024, 768) << false << 1.28 << true << QPoint() << QRect(0, 0, 800, 600);
        // 1066.7 x 600 layout pixels, shown as 1067 wide.
        QTest::newRow("1920x1080: bands left and right")
            << QRect(0, 0, 1920, 1080) << false << 1.8 << true << QPoint(133, 0) << QRect(0, 0, 1067, 600);
        QTest::newRow("1366x768: bands left and right")
            << QRect(0, 0, 1366, 768) << false << 1.28 << true << QPoint(133, 0) << QRect(0, 0, 1067, 600);
        QTest::newRow("1280x1024: narrower than 4:3, bands above and below")
            << QRect(0, 0, 1280, 1024) << false << 1.6 << true << QPoint(0, 20) << QRect(0, 0, 800, 640);
        QTest::newRow("800x600 without the switch")
            << QRect(0, 0, 800, 600) << false << 1.0 << true << QPoint() << QRect(0, 0, 800, 600);
        QTest::newRow("no size known") << QRect() << false << 1.0 << false << QPoint() << QRect();
        // Beside other monitors: the size is the primary's own, never the
        // whole screen's, and the layout lies on the primary, whose corner
        // keeps its place on the screen while its size is scaled.
        QTest::newRow("1280x1024 to the right of a 1920x1080")
            << QRect(1920, 0, 1280, 1024) << false << 1.6 << true << QPoint(1920, 20) << QRect(1920, 0, 800, 640);
        QTest::newRow("1920x1080 to the right of a 1280x1024")
            << QRect(1280, 0, 1920, 1080) << false << 1.8 << true << QPoint(1413, 0) << QRect(1280, 0, 1067, 600);
        QTest::newRow("1366x768 below a 1024x768")
            << QRect(0, 768, 1366, 768) << false << 1.28 << true << QPoint(133, 768) << QRect(0, 768, 1067, 600);
        QTest::newRow("1024x768 to the right of a 1280x1024")
            << QRect(1280, 0, 1024, 768) << false << 1.28 << true << QPoint(1280, 0) << QRect(1280, 0, 800, 600);
        QTest::newRow("X11 switch of a 1280x1024 to the right of another")
            << QRect(1920, 0, 1280, 1024) << true << 1.0 << false << QPoint(1920, 0) << QRect(1920, 0, 800, 600);
    }
    void choice()
    {
        QFETCH(QRect, monitor);
        QFETCH(bool, canSwitch);
        QFETCH(double, scale);
        QFETCH(bool, centred);
        QFETCH(QPoint, origin);
        QFETCH(QRect, filled);
        const ScreenFit fit = chooseScreenFit(monitor, canSwitch);
        QCOMPARE(fit.scale, scale);
        QCOMPARE(fit.centred, centred);
        QCOMPARE(fit.origin, origin);
        QCOMPARE(fit.monitor, filled);
    }

    // The program's windows go to the monitor the fit is for, wherever that
    // lies on the screen: the main window to its corner (the window manager
    // fills that monitor), an activity window and a message box without a
    // shown owner centred on it, the character at the layout's origin on it.
    // The toolkit here has one screen at 0,0, as a server whose second
    // monitor it does not know yet.
    void windowsGoToTheFitsMonitor()
    {
        setActiveScreenFit(chooseScreenFit({1920, 0, 1280, 1024}, false));
        QCOMPARE(forms::layoutMonitorArea(), QRect(1920, 0, 800, 640));

        forms::Form main;
        main.resize(794, 594);
        forms::placeOnLayoutMonitor(&main);
        QCOMPARE(main.pos(), QPoint(1920, 0));

        forms::Form activity;
        activity.setClientSize(400, 300);
        activity.centreOnScreen();
        QCOMPARE(activity.pos(), QRect(1920, 0, 800, 640).center() - QPoint(200, 150));

        agent::CharacterWindow character;
        character.moveInLayout({560, 300});
        QCOMPARE(character.pos(), QPoint(1920 + 560, 20 + 300));
        QCOMPARE(character.layoutPos(), QPoint(560, 300));
    }

    // Full screen on a scaled screen: the controls keep their place on the
    // centred layout, through every resize, the window paints dark bands
    // beside it, and mouse positions count from the layout's corner.
    void fullScreenWindowCentresItsLayout()
    {
        setActiveScreenFit(chooseScreenFit({0, 0, 1920, 1080}, false));
        MovingForm form;
        form.setBackColor(0xFFFFFF);
        auto *button = new forms::CommandButton(&form);
        button->setGeometry(10, 20, 65, 25);
        form.resize(1067, 600);
        form.setWindowState(Qt::WindowFullScreen);
        QResizeEvent wide(QSize(1067, 600), QSize(800, 600));
        QCoreApplication::sendEvent(&form, &wide);
        QCOMPARE(forms::layoutArea(&form), QRect(133, 0, 800, 600));
        QCOMPARE(button->pos(), QPoint(143, 20));

        const QImage shot = form.grab().toImage();
        QCOMPARE(QColor(shot.pixel(0, 300)), forms::LayoutBandColor);
        QCOMPARE(QColor(shot.pixel(132, 599)), forms::LayoutBandColor);
        QCOMPARE(QColor(shot.pixel(133, 599)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(932, 0)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(933, 0)), forms::LayoutBandColor);
        QCOMPARE(QColor(shot.pixel(1066, 300)), forms::LayoutBandColor);

        QMouseEvent move(QEvent::MouseMove, QPointF(233, 50), QPointF(233, 50), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &move);
        QCOMPARE(form.lastMove, QPointF(100 * 15, 50 * 15));

        // Back at the layout's own size (or out of full screen), the
        // controls are where the layout puts them.
        form.resize(800, 600);
        QResizeEvent exact(QSize(800, 600), QSize(1067, 600));
        QCoreApplication::sendEvent(&form, &exact);
        QCOMPARE(button->pos(), QPoint(10, 20));
    }

    // Where the display really switches, nothing moves and nothing is dark.
    void withTheRealSwitchTheLayoutStaysAtTheCorner()
    {
        setActiveScreenFit(chooseScreenFit({0, 0, 1920, 1080}, true));
        forms::Form form;
        form.setBackColor(0xFFFFFF);
        auto *button = new forms::CommandButton(&form);
        button->setGeometry(10, 20, 65, 25);
        form.resize(1024, 768);
        form.setWindowState(Qt::WindowFullScreen);
        QResizeEvent wide(QSize(1024, 768), QSize(800, 600));
        QCoreApplication::sendEvent(&form, &wide);
        QCOMPARE(forms::layoutArea(&form), form.rect());
        QCOMPARE(button->pos(), QPoint(10, 20));
        const QImage shot = form.grab().toImage();
        QCOMPARE(QColor(shot.pixel(1000, 700)), QColor(Qt::white));
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
