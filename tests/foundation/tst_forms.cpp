/*
 * Runs the forms runtime in a real Qt application. It covers Load and Activate events, a cancelled
 * Unload, LoadPicture on good and bad files, Label captions, Image sizing, the PictureBox buffer,
 * mouse event order on a double click, gdi::BitBlt clipping, and where message and input boxes
 * stand. ShowModal returns only once the child is unloaded, so each modal test starts a timer
 * first; its lambda runs inside the modal loop, checks, then calls Unload. Helpers in the
 * anonymous namespace build test files, filled images and controls whose mouse signals are logged.
 */
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/fileread.h"
#include "forms/form.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "gdi/blit.h"
#include "forms/runtimeerror.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace forms;

namespace {
// A Form whose Load and Activate overrides count their calls and whose Unload override hands back
// cancelUnload, so a test can refuse a close.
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

// A failed open writes nothing and is not reported here; the path is returned either way so the
// call can sit inside another expression.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Only the width and height attributes set the picture's size, e.g. "30" and "20" load as 30x20;
// the 10x10 rectangle is just content.
QByteArray svgOfSize(const char *width, const char *height)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") + width + "\" height=\"" + height
           + "\"><rect width=\"10\" height=\"10\" fill=\"red\"/></svg>";
}

// Run-time error code LoadPicture raises, or 0.
int loadPictureError(const QString &path)
{
    try {
        LoadPicture(path);
    } catch (const RuntimeError &e) {
        return e.code();
    }
    // Reached only when LoadPicture returned without raising.
    return 0;
}

// A control of type C on `parent` whose mouse events are noted in `log`.
template<typename C>
QWidget *noting(QWidget *parent, QStringList &log)
{
    // Each connection uses the control as its context, so it ends when the control is deleted with
    // its parent; `log` must outlive the control.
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

        // Made on the heap because WA_DeleteOnClose deletes it on close; a stack object would be
        // deleted twice.
        auto *child = new CountingForm;
        child->setAttribute(Qt::WA_DeleteOnClose);
        // ShowModal blocks, so the Unload is queued before it; the 50 ms delay lets the child show
        // first.
        QTimer::singleShot(50, child, [child] { child->Unload(); });
        child->ShowModal(&owner);
        // The modal child closing activates the owner again, taking the count from 1 to 2, while
        // Load ran only once.
        QCOMPARE(owner.activations, 2);

        // Focus moving between windows is no activation.
        QWidget other;
        other.show();
        other.activateWindow();
        owner.activateWindow();
        QCoreApplication::processEvents();
        // Window focus moving away and back leaves both counts where they were: only the first
        // show and the return from a modal child activate.
        QCOMPARE(owner.activations, 2);
        QCOMPARE(owner.loads, 1);
    }

    // A click on the owner (here: the owner made active) while a modal
    // child is open brings the child back to the front.
    void theOwnerActivatedGivesTheModalChildBack()
    {
        CountingForm owner;
        owner.Show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        auto *child = new CountingForm;
        child->setAttribute(Qt::WA_DeleteOnClose);
        bool childCameBack = false;
        // A zero delay runs this inside ShowModal's event loop, once the child has been shown.
        QTimer::singleShot(0, child, [&] {
            QVERIFY(QTest::qWaitForWindowActive(child));
            owner.activateWindow();
            // Waits up to 2000 ms for activation to pass from the owner back to the child; Unload
            // follows either way so ShowModal returns.
            childCameBack = QTest::qWaitFor([&] { return QApplication::activeWindow() == child; }, 2000);
            child->Unload();
        });
        child->ShowModal(&owner);
        QVERIFY(childCameBack);
    }

    // A minimised modal child would leave nothing on the screen that takes
    // input. The keyboard passed from the child straight to its owner is the
    // window manager's answer to the minimise, and the child stays down; the
    // owner made active from elsewhere (a click, another window) brings the
    // child back, restored and active.
    void aMinimisedModalChildComesBackWhenItsOwnerIsActivated()
    {
        CountingForm owner;
        owner.Show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        QWidget elsewhere;
        elsewhere.show();
        auto *child = new CountingForm;
        child->setAttribute(Qt::WA_DeleteOnClose);
        bool stayedDown = false, cameBack = false;
        QTimer::singleShot(0, child, [&] {
            // True once w is the active window, false after 5000 ms.
            const auto active = [](QWidget *w) {
                return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000);
            };
            if (active(child)) {
                child->showMinimized();
                owner.activateWindow();
                if (active(&owner)) {
                    // Two passes let queued window events land before the child's minimised state
                    // is read.
                    QCoreApplication::processEvents();
                    QCoreApplication::processEvents();
                    stayedDown = child->isMinimized();
                }
                // Another window becomes active first, so the owner's next activation comes from
                // elsewhere and not from the child.
                elsewhere.activateWindow();
                if (active(&elsewhere)) {
                    owner.activateWindow();
                    cameBack = QTest::qWaitFor([&] {
                        return QApplication::activeWindow() == child && child->isVisible() && !child->isMinimized();
                    }, 5000);
                }
            }
            // Unload runs on every path, even after a failed wait, so ShowModal returns and the
            // QVERIFYs below report what happened.
            child->Unload();
        });
        child->ShowModal(&owner);
        QVERIFY(stayedDown);
        QVERIFY(cameBack);
    }

    void aCancelledUnloadKeepsTheWindowOpen()
    {
        CountingForm form;
        form.cancelUnload = True;
        form.Show();
        // The Unload override cancels, so close() returns false and the form stays visible until
        // cancelUnload is cleared.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        form.cancelUnload = False;
        QVERIFY(form.close());
    }

    void loadPictureReadsOrdinaryFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("SVG at its own size") << QStringLiteral("card.svg") << svgOfSize("30", "20") << QSize(30, 20);
        QTest::newRow("PNG") << QStringLiteral("card.png") << QByteArray() << QSize(7, 5);
    }
    void loadPictureReadsOrdinaryFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // An empty bytes column means the test saves a blue PNG of the row's size itself, here
        // 7x5.
        if (bytes.isEmpty())
            QVERIFY(filled(size, Qt::blue).save(path));
        else
            writeFile(path, bytes);
        const Picture picture = LoadPicture(path);
        QVERIFY(hasImage(picture));
        QCOMPARE(picture->image.size(), size);
        // The picture keeps the path it was loaded from.
        QCOMPARE(picture->source, path);
    }

    // The quiz keeps its old picture on any of these errors; none may wait
    // or read without end.
    void loadPictureFailsForWhatIsNoPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << QStringLiteral("gone.png") << 53;
        QTest::newRow("a folder") << QStringLiteral("folder.png") << 75;
        QTest::newRow("a named pipe") << QStringLiteral("pipe.png") << 75;
        QTest::newRow("a link to a named pipe") << QStringLiteral("link.png") << 75;
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << 75;
        QTest::newRow("larger than the cap") << QStringLiteral("huge.png") << 481;
        QTest::newRow("not a picture") << QStringLiteral("text.png") << 481;
        QTest::newRow("SVG without a size") << QStringLiteral("empty.svg") << 481;
        QTest::newRow("SVG of absurd size") << QStringLiteral("vast.svg") << 481;
        QTest::newRow("not an SVG") << QStringLiteral("text.svg") << 481;
    }
    void loadPictureFailsForWhatIsNoPicture()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // Every bad file is built on each row and only the row's name is looked up; /dev/zero is
        // absolute, so filePath returns it unchanged.
        QVERIFY(folder.mkdir(QStringLiteral("folder.png")));
        const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
        // A named pipe with no writer would block a read, which is what the row checks LoadPicture
        // avoids; mkfifo needs a POSIX system.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, folder.filePath(QStringLiteral("link.png"))));
        QFile huge(folder.filePath(QStringLiteral("huge.png")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte over MediaFileCap, so the size alone must make it fail.
        QVERIFY(huge.resize(MediaFileCap + 1)); // sparse: no real disk space
        huge.close();
        writeFile(folder.filePath(QStringLiteral("text.png")), "hello");
        writeFile(folder.filePath(QStringLiteral("empty.svg")),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>");
        writeFile(folder.filePath(QStringLiteral("vast.svg")), svgOfSize("1000000", "1000000"));
        writeFile(folder.filePath(QStringLiteral("text.svg")), "hello");

        // Each row expects its own run-time error code from loadPictureError.
        QCOMPARE(loadPictureError(folder.filePath(name)), error);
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
        // The raised error leaves the earlier caption in place.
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
        // Without stretch the position stays but the size becomes the picture's 111x34; the
        // stretched image keeps its 344x300.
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
        // Growing from 10x10 to 20x15 keeps the drawing at (2,2).
        QCOMPARE(box.buffer().pixel(2, 2), qRgb(0, 255, 0));
        // The new area at (19,14) is filled with the back colour, read here as pure red.
        QCOMPARE(box.buffer().pixel(19, 14), qRgb(255, 0, 0));
        box.hide();
        // The buffer stays writable while the box is hidden.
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
        // A left double click gives DblClick after the first Click and ends with a lone MouseUp; a
        // right one gives two plain press and release pairs with no Click.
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
        // The point (50,50) lies inside x 20 to 80 and y 30 to 70, so every click hits the control
        // rather than the form.
        c->setGeometry(20, 30, 60, 40);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseDClick(form.windowHandle(), button, {}, QPoint(50, 50));
        QCOMPARE(log, events);

        // A later single click is a click again.
        log.clear();
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        // The double click leaves no state behind: a later left click gives the plain three
        // events.
        QCOMPARE(log, (QStringList{"MouseDown", "MouseUp", "Click"}));
    }

    void bitBltCopiesAndClipsAtBothImages()
    {
        QImage src = filled({4, 4}, Qt::white);
        src.setPixel(0, 0, qRgb(1, 2, 3));
        src.setPixel(3, 3, qRgb(9, 9, 9));
        QImage dst = filled({5, 5}, Qt::black);
        // A 10x10 request at (2,2) is clipped to 3x3 by the 5x5 destination, so source (0,0) lands
        // at (2,2), white source (2,2) at (4,4), and (1,1) stays black.
        gdi::BitBlt(dst, 2, 2, 10, 10, src, 0, 0);
        QCOMPARE(dst.pixel(2, 2), qRgb(1, 2, 3));
        QCOMPARE(dst.pixel(4, 4), qRgb(255, 255, 255));
        QCOMPARE(dst.pixel(1, 1), qRgb(0, 0, 0));
        QImage dst2 = filled({5, 5}, Qt::black);
        // From (3,3) the 4x4 source holds just one pixel of the 2x2 request, so only dst2 (0,0)
        // changes.
        gdi::BitBlt(dst2, 0, 0, 2, 2, src, 3, 3); // only one source pixel exists
        QCOMPARE(dst2.pixel(0, 0), qRgb(9, 9, 9));
        QCOMPARE(dst2.pixel(1, 1), qRgb(0, 0, 0));
    }

    // A box asked for before its owner shows (as from a window's Load)
    // stands centred on the screen; one asked for by a shown owner stands
    // centred on the owner.
    void boxesStandCentredOnTheShownOwnerElseOnTheScreen_data()
    {
        QTest::addColumn<bool>("inputBox");
        QTest::addColumn<bool>("ownerShown");
        QTest::newRow("message box, owner not shown") << false << false;
        QTest::newRow("message box, owner shown") << false << true;
        QTest::newRow("input box, owner not shown") << true << false;
        QTest::newRow("input box, owner shown") << true << true;
    }
    void boxesStandCentredOnTheShownOwnerElseOnTheScreen()
    {
        QFETCH(bool, inputBox);
        QFETCH(bool, ownerShown);
        forms::Form owner;
        owner.setClientSize(300, 200);
        owner.move(460, 360); // off the screen's centre, near a corner
        if (ownerShown) {
            owner.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&owner));
        }

        QRect boxPlace;
        // Polls until the box is the visible active modal widget, records its frame and closes it
        // so InputBox or MsgBox returns.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible());
            QWidget *box = QApplication::activeModalWidget();
            boxPlace = box->frameGeometry();
            box->close();
        });
        forms::QtDialogs qtDialogs;
        forms::Dialogs &dialogs = qtDialogs;
        if (inputBox)
            dialogs.InputBox(&owner, QStringLiteral("Your name?"));
        else
            dialogs.MsgBox(&owner, QStringLiteral("Couldn't open midi out, rc = 6"), forms::vbOKOnly);

        QVERIFY(boxPlace.isValid());
        // An owner that was never shown gives no place to centre on, so the primary screen's
        // centre is expected.
        const QPoint expected =
            ownerShown ? owner.frameGeometry().center() : QGuiApplication::primaryScreen()->geometry().center();
        const QPoint off = boxPlace.center() - expected;
        // The x and y offsets together may be at most 2 pixels, e.g. 1 right and 1 down.
        QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("box at %1,%2 %3x%4, centre expected at %5,%6")
                                                            .arg(boxPlace.x()).arg(boxPlace.y())
                                                            .arg(boxPlace.width()).arg(boxPlace.height())
                                                            .arg(expected.x()).arg(expected.y())));
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
