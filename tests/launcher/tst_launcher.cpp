/*
 * Drives the launcher's main window with real mouse and key events sent through its window handle.
 * It checks the faces and positions of the four activity buttons, and that a press on any of them
 * opens that activity's window once. init gives every test a fresh ModMain, database connection
 * and MainForm whose activity factories build StandIn windows instead of real ones, so loads,
 * built and opened count exactly what a click caused. cleanup destroys the form so that no window
 * outlives its test.
 */
#include "activities.h"
#include "app/mainform.h"
#include "app/modmain.h"
#include "db/connection.h"
#include "fakedialogs.h"
#include "fakedisplay.h"
#include "fakesettings.h"
#include "platform/services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Stands in for an activity window: records its loads and closes itself
// once shown, after running `whileOpen`.
class StandIn : public forms::Form
{
public:
    // loads is held by reference, so every StandIn built during a test adds to the test object's
    // own counter.
    explicit StandIn(int &loads, std::function<void()> whileOpen = {})
        : m_loads(loads)
        , m_whileOpen(std::move(whileOpen))
    {
    }

protected:
    void Form_Load() override { ++m_loads; }
    void Form_Activate() override
    {
        QTimer::singleShot(0, this, [this] {
            if (m_whileOpen)
                std::exchange(m_whileOpen, {})();
            Unload();
        });
    }

private:
    int &m_loads;
    std::function<void()> m_whileOpen;
};
} // namespace

Q_DECLARE_METATYPE(Activity)

class TestLauncher : public QObject
{
    Q_OBJECT

    FakeSettings settings;
    FakeDisplay display;
    FakeDialogs dialogs;
    Services services;
    ModMain modMain;
    std::unique_ptr<MainForm> form;
    int loads = 0;
    int built = 0;
    QList<Activity> opened; // whose stand-in was built, in order
    QList<QPointer<forms::Form>> windows;
    std::function<void()> whileOpen;

    // Any name other than the first three gives imgPuzzle.
    forms::Image *button(const QString &name)
    {
        if (name == "imgTalkIt") return form->imgTalkIt;
        if (name == "imgMemory") return form->imgMemory;
        if (name == "imgPiano") return form->imgPiano;
        return form->imgPuzzle;
    }
    bool shows(forms::Image *img, int index) { return img->picture() == form->ImageList1.ListImages(index); }
    // Indices 4, 7, 10 and 13 are the resting faces. The tests expect one higher while a button is
    // pressed under the pointer, and two higher while the pointer hovers over it or while it is
    // held with the pointer elsewhere.
    bool allNormal()
    {
        return shows(form->imgMemory, 4) && shows(form->imgPiano, 7) && shows(form->imgPuzzle, 10)
            && shows(form->imgTalkIt, 13);
    }
    QPoint centre(QWidget *w) { return w->geometry().center(); }
    // Events go through the window, as real ones do, so the control under
    // the pointer and the mouse grab decide who gets them.
    QWindow *win() { return form->windowHandle(); }

private slots:
    void init()
    {
        services.settings = &settings;
        services.display = &display;
        services.dialogs = &dialogs;
        // The test object and its members live across all test functions, so ModMain is reset by
        // assignment here, while the form is rebuilt each time.
        modMain = ModMain();
        modMain.ProgramFolder = BRAINLARK_RUNTIME_DIR;
        modMain.DbConnection = std::make_shared<db::Connection>();
        modMain.DbConnection->Open(imageDatabaseConnectionString(modMain.ProgramFolder, "pw"));
        form = std::make_unique<MainForm>(modMain, services);
        form->setWindowState(Qt::WindowNoState);
        form->resize(800, 600);
        loads = built = 0;
        opened.clear();
        windows.clear();
        whileOpen = {};
        for (Activity a : {Activity::TalkIt, Activity::Memory, Activity::Piano, Activity::PicPuzzle}) {
            form->activities().setFactory(a, [this, a] {
                ++built;
                opened << a;
                auto *w = new StandIn(loads, std::exchange(whileOpen, {}));
                windows << w;
                return w;
            });
        }
        form->Show();
        // Events sent to the window need it mapped, so every test starts only after the form is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void afterLoadTheButtonsStandInARowWithTheirNormalFaces()
    {
        QVERIFY(allNormal());
        const QList<forms::Image *> row = {form->imgTalkIt, form->imgMemory, form->imgPiano, form->imgPuzzle};
        // Each button is 111 pixels wide, so its right edge is left + 110. The gap is the next
        // left minus that edge minus one, for example 152 − 134 − 1 = 17.
        const int lefts[] = {24, 152, 280, 408};
        for (int i = 0; i < row.size(); ++i) {
            QCOMPARE(row[i]->geometry(), QRect(lefts[i], 520, 111, 34));
            if (i > 0)
                QCOMPARE(row[i]->x() - row[i - 1]->geometry().right() - 1, 17);
        }
    }

    void anyMouseButtonOpensTheActivity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("normal");
        QTest::addColumn<Activity>("activity");
        QTest::newRow("talk it, left") << "imgTalkIt" << Qt::LeftButton << 14 << 13 << Activity::TalkIt;
        QTest::newRow("memory, right") << "imgMemory" << Qt::RightButton << 5 << 4 << Activity::Memory;
        QTest::newRow("piano, middle") << "imgPiano" << Qt::MiddleButton << 8 << 7 << Activity::Piano;
        QTest::newRow("puzzle, right") << "imgPuzzle" << Qt::RightButton << 11 << 10 << Activity::PicPuzzle;
    }
    void anyMouseButtonOpensTheActivity()
    {
        QFETCH(QString, name);
        QFETCH(Qt::MouseButton, mouseButton);
        QFETCH(int, pressed);
        QFETCH(int, normal);
        QFETCH(Activity, activity);
        forms::Image *img = button(name);
        QTest::mousePress(win(), mouseButton, {}, centre(img));
        QVERIFY(shows(img, pressed));
        QTest::mouseRelease(win(), mouseButton, {}, centre(img));
        QCOMPARE(loads, 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(int(opened[0]), int(activity));
        QVERIFY(shows(img, normal));
    }

    void dragOffAndReleaseOverTheSurfaceStillOpens()
    {
        QTest::mousePress(win(), Qt::LeftButton, {}, centre(form->imgMemory));
        QVERIFY(shows(form->imgMemory, 5));
        QTest::mouseMove(win(), QPoint(300, 580)); // over the bare surface, button held
        QVERIFY(shows(form->imgMemory, 6));
        QVERIFY(shows(form->imgPiano, 7));
        // Releasing away from the button still opens the activity once and puts the face back to
        // 4.
        QTest::mouseRelease(win(), Qt::LeftButton, {}, QPoint(300, 580));
        QVERIFY(shows(form->imgMemory, 4));
        QCOMPARE(loads, 1);
    }

    void crossingTheGapResetsAllFourButOtherControlsDoNot()
    {
        // Hovering over talk it shows 15. A point in the gap, x 143 between 134 and 152, puts all
        // four buttons back to their resting faces.
        QTest::mouseMove(win(), centre(form->imgTalkIt));
        QVERIFY(shows(form->imgTalkIt, 15));
        QTest::mouseMove(win(), QPoint(143, 530)); // the gap between talk it and memory
        QVERIFY(allNormal());
        QTest::mouseMove(win(), centre(form->imgMemory));
        QVERIFY(shows(form->imgMemory, 6));
        // Passing over other controls such as Command1 and cmdNext leaves memory's hover face in
        // place.
        QTest::mouseMove(win(), centre(form->Command1));
        QTest::mouseMove(win(), centre(form->cmdNext));
        QVERIFY(shows(form->imgMemory, 6));
    }

    // The first release opens the activity; the second press and release
    // of the double click come while it is open, and the main window is
    // not theirs.
    void aDoubleClickOpensOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("normal");
        QTest::newRow("talk it") << "imgTalkIt" << 13;
        QTest::newRow("memory") << "imgMemory" << 4;
        QTest::newRow("piano") << "imgPiano" << 7;
        QTest::newRow("puzzle") << "imgPuzzle" << 10;
    }
    void aDoubleClickOpensOnce()
    {
        QFETCH(QString, name);
        QFETCH(int, normal);
        forms::Image *img = button(name);
        QSignalSpy downs(img, &forms::Image::MouseDown);
        QSignalSpy dblClicks(img, &forms::Image::DblClick);
        whileOpen = [&] {
            QTest::mousePress(win(), Qt::LeftButton, {}, centre(img), 0);
            QTest::mouseRelease(win(), Qt::LeftButton, {}, centre(img), 0);
        };
        QTest::mouseClick(win(), Qt::LeftButton, {}, centre(img));
        QCOMPARE(loads, 1);
        QCOMPARE(built, 1);
        // The button receives only the first press and no double click, and its face is already
        // back to normal.
        QCOMPARE(downs.count(), 1);
        QCOMPARE(dblClicks.count(), 0);
        QVERIFY(shows(img, normal));
        QTRY_VERIFY(windows[0].isNull());
    }

    void everyOpeningLoadsTheWindowAnew()
    {
        QTest::mouseClick(win(), Qt::LeftButton, {}, centre(form->imgPuzzle));
        QTest::mouseClick(win(), Qt::LeftButton, {}, centre(form->imgPuzzle));
        // Two clicks build two windows and load each one once, so nothing is reused from the first
        // opening.
        QCOMPARE(built, 2);
        QCOMPARE(loads, 2);
        QTRY_VERIFY(windows[0].isNull());
    }

    // The description box and the answer box with a clipboard that nobody
    // owns, which offers no format at all: the paste keys change nothing.
    void theTextBoxesTakeAPasteOfNothing_data()
    {
        QTest::addColumn<bool>("description");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (bool description : {true, false}) {
            const char *box = description ? "description" : "answer box";
            QTest::addRow("%s, Ctrl+V", box) << description << int(Qt::Key_V)
                                            << Qt::KeyboardModifiers(Qt::ControlModifier);
            QTest::addRow("%s, Shift+Insert", box) << description << int(Qt::Key_Insert)
                                                  << Qt::KeyboardModifiers(Qt::ShiftModifier);
        }
    }
    void theTextBoxesTakeAPasteOfNothing()
    {
        QFETCH(bool, description);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget *box = description ? static_cast<QWidget *>(form->RTB) : form->txtCheck;
        const auto text = [&] { return description ? form->RTB->Text() : form->txtCheck->text(); };
        const QString before = text();
        // The clipboard takes ownership of the empty QMimeData, which offers no format at all.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        // The key goes straight to the box rather than through the window, so it reaches that box
        // whichever control has focus.
        QTest::keyClick(box, Qt::Key(key), modifiers);
        QCOMPARE(text(), before);
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
