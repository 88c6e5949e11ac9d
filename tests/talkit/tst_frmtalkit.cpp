/*
 * Drives the Talk It window through a ModMain whose AgentCharacter is a FakeCharacter that records
 * each request as a string such as "Play:read" or "Speak:text", and through a Services bundle
 * whose dialogs are fakes. init builds a fresh window for each test and installs a run-time error
 * handler that only records codes; cleanup destroys the window first, then fails if any code was
 * recorded or any message reached the fake dialogs. Files for the open tests go into one temporary
 * folder that lasts for the whole run. main sets a German locale before QApplication exists, so
 * the date tests can expect German month names.
 */
#include "activities.h"
#include "app/modmain.h"
#include "fakeagent.h"
#include "fakedialogs.h"
#include "forms/controls.h"
#include "forms/runtimeerror.h"
#include "platform/services.h"
#include "richedit/richtextbox.h"
#include "talkit/flatframe.h"
#include "talkit/frmtalkit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <sys/stat.h>

namespace {
// The line the character is expected to speak when there is nothing to read.
const QString NothingToRead = QStringLiteral("There's nothing to read !");

// The requests expected for readable text: the rest pose, the read animation, the text spoken
// exactly as given, then the return animation.
QStringList reading(const QString &text)
{
    return {QStringLiteral("Play:RestPose"), QStringLiteral("Play:read"), QStringLiteral("Speak:") + text,
            QStringLiteral("Play:readreturn")};
}
} // namespace

class TestTalkIt : public QObject
{
    Q_OBJECT

    ModMain modMain;
    FakeDialogs dialogs;
    Services services;
    // Shared with modMain.AgentCharacter, so the test can check the character's requests after the
    // window has used it.
    std::shared_ptr<FakeCharacter> character;
    // Held by unique_ptr so that cleanup, and the launcher test, can destroy the window at a
    // chosen moment.
    std::unique_ptr<frmTalkIt> window;
    // Codes of run-time errors that reached the handler installed in init; cleanup expects this
    // list to be empty.
    QList<int> unhandled;
    // Lives as long as the test object, so files and the pipe made by one test or data row are
    // still there in later ones.
    QTemporaryDir folder;

    // Puts the anchor at start and the caret at end, so an end before start makes a backward
    // selection.
    void select(int start, int end)
    {
        QTextCursor cursor = window->Txt()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        window->Txt()->setTextCursor(cursor);
    }
    void caretAt(int position) { select(position, position); }

    // Opens the Edit menu from the menu bar, as the child does.
    void openEditMenu()
    {
        QMenuBar *bar = window->menuBar();
        // Clicks the centre of the Edit title in the menu bar so the menu opens the way a user
        // opens it; QTRY_VERIFY waits because the popup appears asynchronously.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window->mnuedit()->menuAction()).center());
        QTRY_VERIFY(window->mnuedit()->isVisible());
    }
    void closeMenus() { window->mnuedit()->hide(); }

    // Returns the file's path; whether opening and writing succeeded is not checked.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private slots:
    // The handler is installed before the window is built so errors raised while it is built are
    // recorded too; clearing the clipboard keeps an earlier test's content from changing what
    // Paste may do.
    void init()
    {
        unhandled.clear();
        forms::setRuntimeErrorHandler([this](const forms::RuntimeError &e) { unhandled << e.code(); });
        dialogs = FakeDialogs();
        character = std::make_shared<FakeCharacter>();
        modMain.AgentCharacter = character;
        QGuiApplication::clipboard()->clear();
        services.dialogs = &dialogs;
        window = std::make_unique<frmTalkIt>(modMain, services);
        window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window is destroyed before the check so errors raised while it closes still count; the
    // handler is removed last.
    void cleanup()
    {
        window.reset();
        QVERIFY2(unhandled.isEmpty(), "a run-time error escaped a handler");
        QVERIFY(dialogs.messages.isEmpty());
        forms::setRuntimeErrorHandler({});
    }

    void opensEmptyFocusedAndCentred()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Talk It"));
        QCOMPARE(window->client()->size(), QSize(293, 400));
        QCOMPARE(window->Frame1()->Caption(), QStringLiteral("  Write A Text Then Press Speak  "));
        QCOMPARE(window->CmdSpeak()->text(), QStringLiteral("&Speak"));
        QVERIFY(window->Txt()->Text().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), window->Txt());
        // The window's centre must lie within 3 pixels, measured as a Manhattan distance, of the
        // primary screen's centre.
        QVERIFY((window->geometry().center() - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength() <= 3);
        // The button lies in front of the frame.
        QCOMPARE(window->client()->childAt(QPoint(147, 348)), window->CmdSpeak());

        // Builds each menu's title followed by its item texts, writing "-" for each separator, so
        // the layout is compared in one list.
        QStringList items;
        for (QMenu *menu : {window->mnufile(), window->mnuedit()}) {
            items << menu->title();
            for (QAction *action : menu->actions())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(items, (QStringList{"&File", "&Open", "-", "E&xit", "&Edit", "C&ut", "&Copy", "&Paste", "&Delete",
                                     "-", "Select &All", "&Time/Date"}));
    }

    void speak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("requests");
        const QStringList declined{QStringLiteral("Play:RestPose"), QStringLiteral("Play:decline"),
                                   QStringLiteral("Speak:") + NothingToRead};
        // Only text made of spaces counts as empty: line breaks alone or a tab alone are read
        // aloud, and surrounding spaces are spoken as they are.
        QTest::newRow("empty") << QString() << declined;
        QTest::newRow("spaces only") << QStringLiteral("     ") << declined;
        QTest::newRow("line breaks only") << QStringLiteral("\n\n") << reading(QStringLiteral("\n\n"));
        QTest::newRow("tab only") << QStringLiteral("\t") << reading(QStringLiteral("\t"));
        QTest::newRow("spaces kept") << QStringLiteral("  Hello cat  ") << reading(QStringLiteral("  Hello cat  "));
        QTest::newRow("two lines") << QStringLiteral("The sun.\nThe moon.")
                                   << reading(QStringLiteral("The sun.\nThe moon."));
    }

    void speak()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, requests);
        window->Txt()->setText(text);
        QTest::mouseClick(window->CmdSpeak(), Qt::LeftButton);
        QCOMPARE(character->requests, requests);
        // Every click starts over from the rest pose.
        QTest::mouseClick(window->CmdSpeak(), Qt::LeftButton);
        // The second click must add the same requests again, so nothing from the first reading
        // carries over.
        QCOMPARE(character->requests, requests + requests);
    }

    void speakByAccessKey()
    {
        QTest::keyClicks(window->Txt(), QStringLiteral("Hi"));
        // Alt+S reaches the button through the mnemonic in "&Speak"; the click may come later,
        // hence QTRY_COMPARE, and the unchanged text shows that the key was not typed into the
        // box.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(character->requests, reading(QStringLiteral("Hi")));
        QCOMPARE(window->Txt()->Text(), QStringLiteral("Hi"));
    }

    void missingAnimationSkipsOnlyItsRequest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("requests");
        // A missing animation drops only its own Play request; speaking still goes ahead,
        // including the declining line.
        QTest::newRow("no rest pose") << QStringLiteral("Dog") << QStringList{"RestPose"}
                                      << QStringList{"Play:read", "Speak:Dog", "Play:readreturn"};
        QTest::newRow("no reading") << QStringLiteral("Dog") << QStringList{"read", "readreturn"}
                                    << QStringList{"Play:RestPose", "Speak:Dog"};
        QTest::newRow("no decline") << QStringLiteral(" ") << QStringList{"decline"}
                                    << QStringList{"Play:RestPose", "Speak:" + NothingToRead};
    }

    void missingAnimationSkipsOnlyItsRequest()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, requests);
        character->missingAnimations = missing;
        window->Txt()->setText(text);
        QTest::mouseClick(window->CmdSpeak(), Qt::LeftButton);
        QCOMPARE(character->requests, requests);
    }

    // With no character loaded, a click must raise no error that reaches cleanup's check and must
    // keep the window and its text.
    void speakBeforeTheCharacterIsLoaded()
    {
        modMain.AgentCharacter.reset();
        window->Txt()->setText(QStringLiteral("Hello"));
        QTest::mouseClick(window->CmdSpeak(), Qt::LeftButton);
        QVERIFY(window->isVisible());
        QCOMPARE(window->Txt()->Text(), QStringLiteral("Hello"));

        // Once the character has come, the same window reads.
        modMain.AgentCharacter = character;
        QTest::mouseClick(window->CmdSpeak(), Qt::LeftButton);
        QCOMPARE(character->requests, reading(QStringLiteral("Hello")));
    }

    void editMenuEnabling_data()
    {
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("clipboard"); // "<image>": a picture, no text
        QTest::addColumn<bool>("selectionItems");
        QTest::addColumn<bool>("paste");
        // Cut, Copy and Delete must follow whether anything is selected; Paste must follow whether
        // the clipboard holds text, so a picture alone leaves it disabled.
        QTest::newRow("nothing selected, empty clipboard") << 0 << QString() << false << false;
        QTest::newRow("one character, text") << 1 << QStringLiteral("x") << true << true;
        QTest::newRow("all selected, picture only") << 5 << QStringLiteral("<image>") << true << false;
        QTest::newRow("nothing selected, text") << 0 << QStringLiteral("pear") << false << true;
    }

    void editMenuEnabling()
    {
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QFETCH(bool, selectionItems);
        QFETCH(bool, paste);
        // The opposite states first, so the opening has to change them.
        for (QAction *a : {window->mnueditcut(), window->mnueditcopy(), window->mnueditdel()})
            a->setEnabled(!selectionItems);
        window->mnueditpaste()->setEnabled(!paste);
        if (clipboard == QLatin1String("<image>")) {
            // A small red picture puts image data on the clipboard with no text flavour.
            auto *mime = new QMimeData;
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::red);
            mime->setImageData(picture);
            QGuiApplication::clipboard()->setMimeData(mime);
        } else if (!clipboard.isEmpty()) {
            QGuiApplication::clipboard()->setText(clipboard);
        }
        window->Txt()->setText(QStringLiteral("apple"));
        select(0, selectionLength);

        // The enabling is expected to happen when the menu opens, so the states are read only
        // after openEditMenu.
        openEditMenu();
        QCOMPARE(window->mnueditcut()->isEnabled(), selectionItems);
        QCOMPARE(window->mnueditcopy()->isEnabled(), selectionItems);
        QCOMPARE(window->mnueditdel()->isEnabled(), selectionItems);
        QCOMPARE(window->mnueditpaste()->isEnabled(), paste);
        QVERIFY(window->mnueditAll()->isEnabled());
        QVERIFY(window->mnueditnow()->isEnabled());
        closeMenus();
    }

    // Each step works on the text the previous step left, from "red apple\ngreen pear" down to
    // "red pearred "; the last check shows that Delete leaves the clipboard as Cut left it.
    void clipboardCommands()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        window->Txt()->setText(QStringLiteral("red apple\ngreen pear"));

        select(4, 15); // "apple\ngreen"
        window->mnueditcopy()->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("apple\ngreen"));
        QCOMPARE(window->Txt()->Text(), QStringLiteral("red apple\ngreen pear"));

        select(0, 4); // "red "
        window->mnueditcut()->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("red "));
        QCOMPARE(window->Txt()->Text(), QStringLiteral("apple\ngreen pear"));

        caretAt(16); // the end
        window->mnueditpaste()->trigger();
        QCOMPARE(window->Txt()->Text(), QStringLiteral("apple\ngreen pearred "));

        select(0, 6); // "apple\n", replaced by the clipboard's text
        window->mnueditpaste()->trigger();
        QCOMPARE(window->Txt()->Text(), QStringLiteral("red green pearred "));

        select(4, 10); // "green "
        window->mnueditdel()->trigger();
        QCOMPARE(window->Txt()->Text(), QStringLiteral("red pearred "));
        QCOMPARE(clipboard->text(), QStringLiteral("red "));
    }

    // A clipboard that nobody owns offers no format at all: the paste keys
    // then leave the text as it is, and paste real text once there is some.
    void pasteKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void pasteKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        window->Txt()->setText(QStringLiteral("pear"));
        caretAt(4);
        // A formatless clipboard, as in the rich edit tests.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(window->Txt(), Qt::Key(key), modifiers);
        QCOMPARE(window->Txt()->Text(), QStringLiteral("pear"));

        QGuiApplication::clipboard()->setText(QStringLiteral(" plum"));
        QTest::keyClick(window->Txt(), Qt::Key(key), modifiers);
        QCOMPARE(window->Txt()->Text(), QStringLiteral("pear plum"));
    }

    void selectAllThenDelete()
    {
        // The text is 16 characters long, counting the two line breaks and the tab, so Select All
        // must span 0 to 16 wherever the caret was.
        window->Txt()->setText(QStringLiteral("one\n\ttwo  \nthree"));
        caretAt(2);
        window->mnueditAll()->trigger();
        QCOMPARE(window->Txt()->textCursor().selectionStart(), 0);
        QCOMPARE(window->Txt()->textCursor().selectionEnd(), 16);
        window->mnueditdel()->trigger();
        QCOMPARE(window->Txt()->Text(), QString());
    }

    void timeDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("replaces the selection")
            << QStringLiteral("Today XXXXX is fine") << 6 << 11 << QStringLiteral("Today ") << QStringLiteral(" is fine");
        QTest::newRow("inserts at the caret")
            << QStringLiteral("Today is fine") << 6 << 6 << QStringLiteral("Today ") << QStringLiteral("is fine");
    }

    void timeDate()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, before);
        QFETCH(QString, after);
        window->Txt()->setText(text);
        select(start, end);
        window->mnueditnow()->trigger();
        // The run's language is German (see main): the month's name comes from
        // the user's language settings.
        const QString date = QLocale(QLocale::German).toString(QDate::currentDate(), QStringLiteral("dd-MMMM-yyyy"));
        QCOMPARE(window->Txt()->Text(), before + date + after);
    }

    void dateFormat_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("one-digit day") << QDate(2026, 3, 5) << QStringLiteral("05-März-2026");
        QTest::newRow("two-digit day") << QDate(2025, 12, 24) << QStringLiteral("24-Dezember-2025");
    }

    // formatDate is static and needs no window; the rows expect the day padded to two digits.
    void dateFormat()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(frmTalkIt::formatDate(date), text);
    }

    void openFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e, caf\xc3\xa9!\n") << QStringLiteral("Grüße, café!\n");
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 \x93ok\x94") << QStringLiteral("café € “ok”");
        QTest::newRow("CR LF lines") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n");
        QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbfHi") << QStringLiteral("Hi");
        QTest::newRow("empty file") << QByteArray() << QString();
        // The text box ends its text at a zero byte, as the platform's does.
        QTest::newRow("zero byte") << QByteArray("one\0two", 7) << QStringLiteral("one");
        QTest::newRow("zero bytes up to the cap") << QByteArray(frmTalkIt::TextFileCap, '\0') << QString();
    }

    // A selection is set before opening; the expected text is the file's text alone, so the whole
    // contents must be replaced, not just the selection.
    void openFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        window->Txt()->setText(QStringLiteral("old words here"));
        select(4, 9);
        dialogs.openAnswers << writeFile(QStringLiteral("story.txt"), bytes);
        window->mnufileopen()->trigger();
        // The request passed to the open dialog is compared as one string, filter, title and the
        // number included.
        QCOMPARE(dialogs.openRequests,
                 QStringList{QStringLiteral("Text Files(*.txt)|*.txt|All Files(*.*)|*.*|Open File|6148")});
        QCOMPARE(window->Txt()->Text(), text);
    }

    void openLeavesTheText_data()
    {
        QTest::addColumn<QString>("answer"); // empty: cancelled
        QTest::newRow("cancelled") << QString();
        QTest::newRow("file gone") << QStringLiteral("missing.txt");
        QTest::newRow("a folder") << QStringLiteral(".");
        // Neither waits for a writer nor reads without end.
        QTest::newRow("a named pipe") << QStringLiteral("pipe.txt");
        QTest::newRow("a link to a named pipe") << QStringLiteral("link.txt");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
        // A file too large to read out; sparse, so it takes no disk.
        QTest::newRow("just over the cap") << QStringLiteral("big.txt");
    }

    void openLeavesTheText()
    {
        QFETCH(QString, answer);
        // The pipe is made only when missing because the folder outlives each data row;
        // QFile::link simply fails if the link already exists.
        const QString pipe = folder.filePath(QStringLiteral("pipe.txt"));
        if (!QFileInfo::exists(pipe))
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QFile::link(pipe, folder.filePath(QStringLiteral("link.txt")));
        QFile big(folder.filePath(QStringLiteral("big.txt")));
        // Resizing to one byte past TextFileCap makes a file just over the cap without writing its
        // contents.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(frmTalkIt::TextFileCap + 1));
        big.close();
        window->Txt()->setText(QStringLiteral("keep me"));
        if (!answer.isEmpty())
            dialogs.openAnswers << QDir(folder.path()).filePath(answer);
        window->mnufileopen()->trigger();
        // Exactly one open request must be made even when the dialog is cancelled or the chosen
        // path cannot be read.
        QCOMPARE(dialogs.openRequests.size(), 1);
        QCOMPARE(window->Txt()->Text(), QStringLiteral("keep me"));
        QVERIFY(window->isVisible());
    }

    // Opens Talk It twice from the launcher as a modal window: a zero-delay timer, queued before
    // showModal, runs inside the modal loop, records the text, types into it and exits; sending
    // the deferred deletes removes the closed window before the next opening, and both recorded
    // texts must be empty, so words typed in the first opening do not appear in the second.
    void exitAndReopenFromTheLauncher()
    {
        window.reset();
        Services services;
        services.dialogs = &dialogs;
        ActivityWindows activities(modMain, services);
        forms::Form owner;
        owner.show();
        QStringList seen;
        for (int opening = 0; opening < 2; ++opening) {
            QTimer::singleShot(0, &owner, [&] {
                auto *talk = qobject_cast<frmTalkIt *>(activities.instance(Activity::TalkIt));
                QVERIFY(talk);
                seen << talk->Txt()->Text();
                QTest::keyClicks(talk->Txt(), QStringLiteral("Some words"));
                talk->mnufileexit()->trigger();
            });
            activities.showModal(Activity::TalkIt, &owner);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(seen, (QStringList{QString(), QString()}));
    }
};

int main(int argc, char *argv[])
{
    // The user's language settings are German for this run.
    qputenv("LC_ALL", "de_DE.UTF-8");
    // LC_ALL is set before QApplication is built so that the system locale Qt picks up is German.
    QApplication app(argc, argv);
    TestTalkIt test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmtalkit.moc"
