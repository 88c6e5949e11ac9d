#include "forms/controls.h"
#include "forms/form.h"
#include "forms/picturebox.h"
#include "forms/runtimeerror.h"

#include <QTest>
#include <QTimer>

using namespace forms;

namespace {
class CountingForm : public Form
{
public:
    int loads = 0, activations = 0;
    int16_t cancelUnload = 0;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
    void Form_Unload(int16_t &cancel) override { cancel = cancelUnload; }
};

// A control of type C on `parent` whose mouse events are noted in `log`.
template<typename C>
QWidget *noting(QWidget *parent, QStringList &log)
{
    auto *c = new C(parent);
    QObject::connect(c, &C::MouseDown, c, [&log] { log << QStringLiteral("MouseDown"); });
    QObject::connect(c, &C::MouseUp, c, [&log] { log << QStringLiteral("MouseUp"); });
    QObject::connect(c, &C::Click, c, [&log] { log << QStringLiteral("Click"); });
    QObject::connect(c, &C::DblClick, c, [&log] { log << QStringLiteral("DblClick"); });
    return c;
}

QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}
} // namespace

class TestForms : public QObject
{
    Q_OBJECT
private slots:
    void activationComesWhenShownAndWhenAModalChildCloses()
    {
        CountingForm owner;
        owner.Show();
        QCOMPARE(owner.loads, 1);
        QCOMPARE(owner.activations, 1);

        auto *child = new CountingForm;
        child->setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(50, child, [child] { child->Unload(); });
        child->ShowModal(&owner);
        QCOMPARE(owner.activations, 2);

        // Focus moving between windows is no activation.
        QWidget other;
        other.show();
        other.activateWindow();
        owner.activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(owner.activations, 2);
        QCOMPARE(owner.loads, 1);
    }

    void aCancelledUnloadKeepsTheWindowOpen()
    {
        CountingForm form;
        form.cancelUnload = True;
        form.Show();
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        form.cancelUnload = False;
        QVERIFY(form.close());
    }

    void nullCaptionRaisesInvalidUseOfNull()
    {
        Label label;
        label.setCaption(QStringLiteral("APPLE"));
        int code = 0;
        try {
            label.setCaption(QVariant());
        } catch (const RuntimeError &e) {
            code = e.code();
        }
        QCOMPARE(code, 94);
        QCOMPARE(label.Caption(), QStringLiteral("APPLE"));
    }

    void anImageWithoutStretchTakesThePicturesSize()
    {
        Image plain, stretched;
        plain.setGeometry(24, 520, 97, 33);
        stretched.setGeometry(200, 144, 344, 300);
        stretched.setStretch(true);
        const Picture face = makePicture(filled({111, 34}, Qt::blue));
        plain.setPicture(face);
        stretched.setPicture(face);
        QCOMPARE(plain.geometry(), QRect(24, 520, 111, 34));
        QCOMPARE(stretched.geometry(), QRect(200, 144, 344, 300));
    }

    void thePersistentBufferKeepsDrawingsAndGrowsWithTheBackColour()
    {
        PictureBox box;
        box.setBackColor(0x0000FF); // red
        box.resize(10, 10);
        box.buffer().setPixel(2, 2, qRgb(0, 255, 0));
        box.resize(20, 15);
        QCOMPARE(box.buffer().size(), QSize(20, 15));
        QCOMPARE(box.buffer().pixel(2, 2), qRgb(0, 255, 0));
        QCOMPARE(box.buffer().pixel(19, 14), qRgb(255, 0, 0));
        box.hide();
        box.buffer().setPixel(3, 3, qRgb(0, 0, 255));
        QCOMPARE(box.buffer().pixel(3, 3), qRgb(0, 0, 255));
    }

    // The window system's double click (Qt makes it from two presses close
    // in time) reaches each control with a DblClick event as the forms
    // runtime orders it.
    void doubleClick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QStringList>("events");
        const QStringList left{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"};
        const QStringList other{"MouseDown", "MouseUp", "MouseDown", "MouseUp"};
        for (const QString control : {"image", "picture box", "label"}) {
            QTest::addRow("%s, left", qPrintable(control)) << control << Qt::LeftButton << left;
            QTest::addRow("%s, right", qPrintable(control)) << control << Qt::RightButton << other;
        }
    }
    void doubleClick()
    {
        QFETCH(QString, control);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QStringList, events);
        Form form;
        form.resize(200, 150);
        QStringList log;
        QWidget *c = control == "image"         ? noting<Image>(&form, log)
                     : control == "picture box" ? noting<PictureBox>(&form, log)
                                                : noting<Label>(&form, log);
        c->setGeometry(20, 30, 60, 40);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseDClick(form.windowHandle(), button, {}, QPoint(50, 50));
        QCOMPARE(log, events);

        // A later single click is a click again.
        log.clear();
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(log, (QStringList{"MouseDown", "MouseUp", "Click"}));
    }

    void bitBltCopiesAndClipsAtBothImages()
    {
        QImage src = filled({4, 4}, Qt::white);
        src.setPixel(0, 0, qRgb(1, 2, 3));
        src.setPixel(3, 3, qRgb(9, 9, 9));
        QImage dst = filled({5, 5}, Qt::black);
        BitBlt(dst, 2, 2, 10, 10, src, 0, 0);
        QCOMPARE(dst.pixel(2, 2), qRgb(1, 2, 3));
        QCOMPARE(dst.pixel(4, 4), qRgb(255, 255, 255));
        QCOMPARE(dst.pixel(1, 1), qRgb(0, 0, 0));
        QImage dst2 = filled({5, 5}, Qt::black);
        BitBlt(dst2, 0, 0, 2, 2, src, 3, 3); // only one source pixel exists
        QCOMPARE(dst2.pixel(0, 0), qRgb(9, 9, 9));
        QCOMPARE(dst2.pixel(1, 1), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
