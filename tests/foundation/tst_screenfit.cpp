// The choice of scale and layout place for a screen, and the main window's
// centred layout with its bands.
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
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("canSwitch");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("X11 1024x768: the real switch") << QSize(1024, 768) << true << 1.0 << false << QPoint();
        QTest::newRow("X11 1920x1080: the real switch") << QSize(1920, 1080) << true << 1.0 << false << QPoint();
        QTest::newRow("1024x768 fills exactly") << QSize(1024, 768) << false << 1.28 << true << QPoint();
        // 1066.7 x 600 layout pixels, shown as 1067 wide.
        QTest::newRow("1920x1080: bands left and right") << QSize(1920, 1080) << false << 1.8 << true
                                                         << QPoint(133, 0);
        QTest::newRow("1366x768: bands left and right") << QSize(1366, 768) << false << 1.28 << true
                                                        << QPoint(133, 0);
        QTest::newRow("1280x1024: narrower than 4:3, bands above and below")
            << QSize(1280, 1024) << false << 1.6 << true << QPoint(0, 20);
        QTest::newRow("800x600 without the switch") << QSize(800, 600) << false << 1.0 << true << QPoint();
        QTest::newRow("no size known") << QSize() << false << 1.0 << false << QPoint();
    }
    void choice()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, canSwitch);
        QFETCH(double, scale);
        QFETCH(bool, centred);
        QFETCH(QPoint, origin);
        const ScreenFit fit = chooseScreenFit(screen, canSwitch);
        QCOMPARE(fit.scale, scale);
        QCOMPARE(fit.centred, centred);
        QCOMPARE(fit.origin, origin);
    }

    // Full screen on a scaled screen: the controls keep their place on the
    // centred layout, through every resize, the window paints dark bands
    // beside it, and mouse positions count from the layout's corner.
    void fullScreenWindowCentresItsLayout()
    {
        setActiveScreenFit(chooseScreenFit({1920, 1080}, false));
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
        setActiveScreenFit(chooseScreenFit({1920, 1080}, true));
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
