// The picture quiz of the main window, against a small image database of its
// own and a character that records what it is asked to do.
#include "clsrichtextjustify.h"
#include "db/connection.h"
#include "fakeagent.h"
#include "fakedialogs.h"
#include "fakedisplay.h"
#include "fakesettings.h"
#include "forms/runtimeerror.h"
#include "mainform.h"
#include "modmain.h"
#include "platform/services.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// record() fills values in this order and shown() reads the controls in the same order, so
// shownRecord compares with shown directly.
const QStringList kColumns{QStringLiteral("CName"),    QStringLiteral("Easy"),        QStringLiteral("Medium"),
                           QStringLiteral("Dificult"), QStringLiteral("Description"), QStringLiteral("filename")};

// Columns default to kColumns; each row holds one value per column, and a null QVariant becomes
// SQL NULL.
struct Table
{
    QStringList columns = kColumns;
    QList<QVariantList> rows;
};
using Tables = QMap<QString, Table>;

// Example: "Apple" gives "APPLE", "Apple easy", "Apple medium", "Apple hard", a description and
// the file name.
QVariantList record(const QString &name, const QString &file)
{
    return {name.toUpper(), name + QStringLiteral(" easy"), name + QStringLiteral(" medium"),
            name + QStringLiteral(" hard"), name + QStringLiteral(" is a thing children like to eat."), file};
}

// Fruits: apple, banana, cherry; Vegitables: carrot; Flowers: none.
Tables standardTables()
{
    Tables t;
    t[QStringLiteral("Fruits")].rows = {record(QStringLiteral("Apple"), QStringLiteral("apple.png")),
                                        record(QStringLiteral("Banana"), QStringLiteral("banana.png")),
                                        record(QStringLiteral("Cherry"), QStringLiteral("cherry.png"))};
    t[QStringLiteral("Vegitables")].rows = {record(QStringLiteral("Carrot"), QStringLiteral("carrot.png"))};
    // operator[] creates Flowers with the default columns and no rows, so the table exists but is
    // empty.
    t[QStringLiteral("Flowers")];
    return t;
}

// A program folder with Data/ImageData.db and Images/, a main window on it,
// and fake services.
class Quiz
{
public:
    explicit Quiz(const Tables &tables = standardTables())
    {
        const QString folder = m_dir.path();
        QDir(folder).mkpath(QStringLiteral("Data"));
        QDir(folder).mkpath(QStringLiteral("Images"));
        writeDatabase(folder + QStringLiteral("/Data/ImageData.db"), tables);
        // Each image gets its own hue, 40 degrees on from the last; rows without a filename
        // column, or with a null filename, get no file.
        int shade = 0;
        for (const Table &table : tables) {
            const int column = table.columns.indexOf(QStringLiteral("filename"));
            for (const QVariantList &row : table.rows) {
                if (column >= 0 && !row[column].isNull()) {
                    QImage image(40, 30, QImage::Format_RGB32);
                    image.fill(QColor::fromHsv((shade += 40) % 360, 200, 220));
                    // QImage::save picks the format from the .png suffix.
                    image.save(imagePath(row[column].toString()));
                }
            }
        }

        modMain.ProgramFolder = folder;
        modMain.DbConnection = std::make_shared<db::Connection>();
        modMain.DbConnection->Open(imageDatabaseConnectionString(folder, QString()));
        services.settings = &settings;
        services.display = &display;
        services.dialogs = &dialogs;
        services.agent = &agent;
        // Built last, once the services point at the fakes and the connection is open on the
        // temporary folder.
        form = std::make_unique<MainForm>(modMain, services);
    }

    QString imagePath(const QString &name) const { return m_dir.path() + QStringLiteral("/Images/") + name; }

    // Shows the window (its load opens the fruits) and gives it a character.
    bool show()
    {
        form->Show();
        // The character is attached only after Show returns.
        modMain.AgentCharacter = character;
        return QTest::qWaitForWindowExposed(form.get());
    }

    // A click where a person would click: the control in front gets it.
    void clickAt(QWidget *control)
    {
        const QPoint centre = control->mapTo(form.get(), control->rect().center());
        // Goes to the window, not to the control, so an overlapping widget such as a highlighted
        // category twin takes the click; highlightedCategoryIgnoresClicks relies on this.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centre);
    }

    // Return in the answer box runs the answer check.
    void enter() { QTest::keyClick(form->txtCheck, Qt::Key_Return); }

    QString shownPicture() const
    {
        const forms::Picture &p = form->imgMain->picture();
        // Only the file name is compared, so the temporary folder's path does not matter; no
        // picture gives an empty string.
        return p ? QFileInfo(p->source).fileName() : QString();
    }

    // The record's values as the six controls show them.
    QStringList shown() const
    {
        return {form->lblAnswer->Caption(), form->lblEasy->Caption(), form->lblMedium->Caption(),
                form->lblHard->Caption(),   form->RTB->Text(),        shownPicture()};
    }

    bool justifiedAndUnselected() const
    {
        for (QTextBlock b = form->RTB->document()->begin(); b.isValid(); b = b.next()) {
            // Every paragraph must carry the justify flag, and the cursor must sit at 0 with no
            // selection.
            if (!(b.blockFormat().alignment() & Qt::AlignJustify))
                return false;
        }
        const QTextCursor cursor = form->RTB->textCursor();
        return !cursor.hasSelection() && cursor.position() == 0;
    }

    // Which of the view's controls are shown: lblAnswer, lblEasy, lblMedium,
    // lblHard, MyNiceFrame, txtCheck.
    QString view() const
    {
        QString v;
        // '+' for shown and '-' for hidden, in the order listed above.
        for (QWidget *w : {static_cast<QWidget *>(form->lblAnswer), static_cast<QWidget *>(form->lblEasy),
                           static_cast<QWidget *>(form->lblMedium), static_cast<QWidget *>(form->lblHard),
                           static_cast<QWidget *>(form->MyNiceFrame), static_cast<QWidget *>(form->txtCheck)})
            v += w->isHidden() ? '-' : '+';
        return v;
    }

    QString twins() const
    {
        QString v;
        // One letter each for fruits, vegetables and flowers; '+' marks the highlighted twin of
        // the open category.
        for (QWidget *w : {form->imgFruitOver, form->imgVegiOver, form->imgFlowerOver})
            v += w->isHidden() ? '-' : '+';
        return v;
    }

    ModMain modMain;
    FakeSettings settings;
    FakeDisplay display;
    FakeDialogs dialogs;
    FakeAgentControl agent;
    Services services;
    std::shared_ptr<FakeCharacter> character = std::make_shared<FakeCharacter>();
    std::unique_ptr<MainForm> form;

private:
    static void writeDatabase(const QString &file, const Tables &tables)
    {
        // A separately named connection, so the fixture's writes do not use the default one.
        const QString name = QStringLiteral("quiz-fixture");
        {
            // The handles live in this inner scope, so none is left when removeDatabase runs after
            // it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            QVERIFY(db.open());
            for (auto it = tables.begin(); it != tables.end(); ++it) {
                QSqlQuery query(db);
                // Every column is TEXT: "CREATE TABLE Fruits (CName TEXT, Easy TEXT, ..., filename
                // TEXT)".
                QVERIFY2(query.exec(QStringLiteral("CREATE TABLE %1 (%2 TEXT)")
                                        .arg(it.key(), it->columns.join(QStringLiteral(" TEXT, ")))),
                         qPrintable(query.lastError().text()));
                for (const QVariantList &row : it->rows) {
                    // One placeholder per value, bound in row order.
                    QStringList marks(row.size(), QStringLiteral("?"));
                    query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(it.key(), marks.join(',')));
                    for (const QVariant &v : row)
                        query.addBindValue(v.isNull() ? QVariant(QMetaType::fromType<QString>()) : v);
                    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    // QTemporaryDir removes the folder, with its Data and Images, when the object goes.
    QTemporaryDir m_dir;
};

// Letters follow view(): training shows the answer and the frame, and each level view shows its
// own clue and the answer box.
const QString kTraining = QStringLiteral("+---+-");
const QString kEasy = QStringLiteral("-+---+");
const QString kMedium = QStringLiteral("--+--+");
const QString kHard = QStringLiteral("---+-+");

// Requests as the fake character records them: two for a right answer, one for a wrong one.
const QString kRight = QStringLiteral("Play:Congratulate|Speak:good job !");
const QString kWrong = QStringLiteral("Speak:Wrong Answer ! Please Try Again");

// The record's values as strings, in the order shown() returns them.
QStringList shownRecord(const QString &name, const QString &file)
{
    QStringList s;
    for (const QVariant &v : record(name, file))
        s << v.toString();
    return s;
}

} // namespace

class TestQuiz : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsWithFruitsInTrainingView();
    void paging_data();
    void paging();
    void emptyCategoryKeepsRecordAndIgnoresPaging();
    void recordDisplayStopsSilently_data();
    void recordDisplayStopsSilently();
    void views_data();
    void views();
    void hardThenNextKeepsClueAndTypedText();
    void categoryOpenedFromLevelViewShowsTraining();
    void highlightedCategoryIgnoresClicks();
    void answerCheck_data();
    void answerCheck();
    void enterTwiceGivesSameVerdict();
    void longDescriptionIsJustifiedWhole();
    void missingTableEndsTheProgram();

private:
    QList<int> m_errors;
};

void TestQuiz::init()
{
    // Each test starts with no recorded errors and a reset program ending.
    m_errors.clear();
    forms::resetProgramEnding();
    // Runtime errors are collected by code instead of ending the run.
    forms::setRuntimeErrorHandler([this](const forms::RuntimeError &e) { m_errors << e.code(); });
}

void TestQuiz::cleanup()
{
    // Removes the handler, which captures this test object.
    forms::setRuntimeErrorHandler({});
}

void TestQuiz::startsWithFruitsInTrainingView()
{
    Quiz quiz;
    QVERIFY(quiz.show());
    // The form must have a justifier once shown.
    QVERIFY(quiz.form->Justifier);
    QCOMPARE(quiz.twins(), QStringLiteral("+--"));
    QCOMPARE(quiz.view(), kTraining);
    QCOMPARE(quiz.shown(), shownRecord(QStringLiteral("Apple"), QStringLiteral("apple.png")));
    QVERIFY(quiz.justifiedAndUnselected());
    QCOMPARE(m_errors, QList<int>());
}

void TestQuiz::paging_data()
{
    QTest::addColumn<QString>("clicks");  // 2: vegetables; N: Next; P: Previous
    QTest::addColumn<QString>("answers"); // after each click
    QTest::addColumn<int>("begs");

    // Next on the last record keeps Cherry and shows nothing, while Previous on the first keeps
    // Apple and shows one "Beg" box.
    QTest::newRow("next to the last and past it") << "NNN" << "BANANA CHERRY CHERRY" << 0;
    QTest::newRow("next and back") << "NP" << "BANANA APPLE" << 0;
    QTest::newRow("previous on the first") << "P" << "APPLE" << 1;
    // N, P, P, N gives Banana, Apple, Apple with a Beg, then Banana.
    QTest::newRow("back past the first, then on") << "NPPN" << "BANANA APPLE APPLE BANANA" << 1;
    // Carrot is the only vegetable: Next stays silently, Previous begs once.
    QTest::newRow("one record both ways") << "2NP" << "CARROT CARROT CARROT" << 1;
}

void TestQuiz::paging()
{
    QFETCH(QString, clicks);
    QFETCH(QString, answers);
    QFETCH(int, begs);

    Quiz quiz;
    QVERIFY(quiz.show());
    const QStringList expected = answers.split(' ');
    for (int i = 0; i < clicks.size(); ++i) {
        if (clicks[i] == '2')
            quiz.clickAt(quiz.form->ImgButton2);
        else
            (clicks[i] == 'N' ? quiz.form->cmdNext : quiz.form->cmdPrevious)->click();
        QCOMPARE(quiz.form->lblAnswer->Caption(), expected[i]);
        // Example: "BANANA" gives "B" + "anana" + " easy", that is "Banana easy".
        QCOMPARE(quiz.form->lblEasy->Caption(), expected[i].at(0) + expected[i].mid(1).toLower() + " easy");
        QCOMPARE(quiz.shownPicture(), expected[i].toLower() + ".png");
        // Every page change leaves the description justified and unselected.
        QVERIFY(quiz.justifiedAndUnselected());
        QCOMPARE(quiz.view(), kTraining);
    }
    QCOMPARE(quiz.dialogs.messages.size(), begs);
    for (const FakeDialogs::Message &m : quiz.dialogs.messages) {
        QCOMPARE(m.prompt, QStringLiteral("Beg"));
        QCOMPARE(m.buttons, int(forms::vbOKOnly));
    }
    QCOMPARE(m_errors, QList<int>());
}

void TestQuiz::emptyCategoryKeepsRecordAndIgnoresPaging()
{
    Quiz quiz;
    QVERIFY(quiz.show());
    quiz.form->cmdNext->click();
    quiz.form->cmdHard->click();
    const QStringList before = quiz.shown();
    // Selects part of Banana's description in the hard view, so opening Flowers must still justify
    // and clear it.
    quiz.form->RTB->hWnd().exSetSel({3, 9});

    // Flowers exists but has no rows.
    quiz.clickAt(quiz.form->ImgButton3);
    QCOMPARE(quiz.twins(), QStringLiteral("--+"));
    QCOMPARE(quiz.view(), kTraining);
    QCOMPARE(quiz.shown(), before);
    QVERIFY(quiz.justifiedAndUnselected()); // justified although nothing new was shown

    // With no records, neither button moves or begs.
    quiz.form->cmdNext->click();
    quiz.form->cmdPrevious->click();
    QCOMPARE(quiz.shown(), before);
    QCOMPARE(quiz.dialogs.messages.size(), 0);
    QCOMPARE(m_errors, QList<int>());

    // Reopening fruits starts again at the first record.
    quiz.clickAt(quiz.form->ImgButton1);
    QCOMPARE(quiz.form->lblAnswer->Caption(), QStringLiteral("APPLE"));
}

void TestQuiz::recordDisplayStopsSilently_data()
{
    QTest::addColumn<QString>("defect");
    QTest::addColumn<int>("stepsDone"); // of answer, easy, medium, hard, description, picture

    QTest::newRow("CName without value") << "null CName" << 0;
    QTest::newRow("Easy without value") << "null Easy" << 1;
    QTest::newRow("Medium without value") << "null Medium" << 2;
    QTest::newRow("Dificult without value") << "null Dificult" << 3;
    QTest::newRow("Description without value") << "null Description" << 4;
    QTest::newRow("filename without value") << "null filename" << 5;
    QTest::newRow("picture missing") << "missing picture" << 5;
    QTest::newRow("picture unreadable") << "unreadable picture" << 5;
}

void TestQuiz::recordDisplayStopsSilently()
{
    QFETCH(QString, defect);
    QFETCH(int, stepsDone);

    Tables tables = standardTables();
    QVariantList &banana = tables[QStringLiteral("Fruits")].rows[1];
    // For example, "null Medium" blanks column 2 of the banana row.
    if (defect.startsWith(QLatin1String("null ")))
        banana[kColumns.indexOf(defect.mid(5))] = QVariant();
    Quiz quiz(tables);
    if (defect == QLatin1String("missing picture"))
        QVERIFY(QFile::remove(quiz.imagePath(QStringLiteral("banana.png"))));
    if (defect == QLatin1String("unreadable picture")) {
        QFile file(quiz.imagePath(QStringLiteral("banana.png")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Overwrites the PNG with text, so the file exists but is not a picture.
        file.write("not a picture");
    }
    QVERIFY(quiz.show());
    const QStringList before = quiz.shown();

    quiz.form->cmdNext->click();
    const QStringList full = shownRecord(QStringLiteral("Banana"), QStringLiteral("banana.png"));
    // The first stepsDone values are Banana's and the rest stay Apple's: for "null Medium" (2),
    // answer and easy change, while medium, hard, description and picture stay.
    const QStringList expected = full.mid(0, stepsDone) + before.mid(stepsDone);
    QCOMPARE(quiz.shown(), expected);
    // Even a display that stops part way leaves the description justified and unselected, with no
    // message box and no runtime error.
    QVERIFY(quiz.justifiedAndUnselected());
    QCOMPARE(quiz.dialogs.messages.size(), 0);
    QCOMPARE(m_errors, QList<int>());

    // The next record shows whole again.
    quiz.form->cmdNext->click();
    QCOMPARE(quiz.shown(), shownRecord(QStringLiteral("Cherry"), QStringLiteral("cherry.png")));
}

void TestQuiz::views_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("text"); // in the answer box afterwards

    // The text column: a level view clears the answer box, while training keeps what was typed.
    QTest::newRow("Easy") << "Easy" << kEasy << "";
    QTest::newRow("Medium") << "Medium" << kMedium << "";
    QTest::newRow("Hard") << "Hard" << kHard << "";
    QTest::newRow("Training") << "Training" << kTraining << "pear";
}

void TestQuiz::views()
{
    QFETCH(QString, button);
    QFETCH(QString, view);
    QFETCH(QString, text);

    Quiz quiz;
    QVERIFY(quiz.show());
    QMap<QString, forms::CommandButton *> buttons{{QStringLiteral("Easy"), quiz.form->cmdEasy},
                                                  {QStringLiteral("Medium"), quiz.form->cmdMedium},
                                                  {QStringLiteral("Hard"), quiz.form->cmdHard},
                                                  {QStringLiteral("Training"), quiz.form->cmdTraining}};
    // From the level view of another level, with text typed.
    (button == QLatin1String("Medium") ? quiz.form->cmdEasy : quiz.form->cmdMedium)->click();
    QTest::keyClicks(quiz.form->txtCheck, QStringLiteral("pear"));
    QCOMPARE(quiz.form->txtCheck->Text(), QStringLiteral("pear"));
    const QStringList record = quiz.shown();
    // Selects 2 to 5 in the description; its end is checked after the view change.
    quiz.form->RTB->hWnd().exSetSel({2, 5});

    buttons[button]->click();
    QCOMPARE(quiz.view(), view);
    QCOMPARE(quiz.form->txtCheck->Text(), text);
    if (view != kTraining)
        QCOMPARE(QApplication::focusWidget(), quiz.form->txtCheck);
    QCOMPARE(quiz.shown(), record);
    QCOMPARE(quiz.form->RTB->textCursor().selectionEnd(), 5); // a view change justifies nothing
    QCOMPARE(quiz.twins(), QStringLiteral("+--"));
}

void TestQuiz::hardThenNextKeepsClueAndTypedText()
{
    Quiz quiz;
    QVERIFY(quiz.show());
    quiz.form->cmdHard->click();
    QTest::keyClicks(quiz.form->txtCheck, QStringLiteral("xyz"));
    // Next keeps the hard view and the typed text, and shows the new record's hard clue.
    quiz.form->cmdNext->click();
    QCOMPARE(quiz.view(), kHard);
    QCOMPARE(quiz.form->lblHard->Caption(), QStringLiteral("Banana hard"));
    QCOMPARE(quiz.form->txtCheck->Text(), QStringLiteral("xyz"));
}

void TestQuiz::categoryOpenedFromLevelViewShowsTraining()
{
    Quiz quiz;
    QVERIFY(quiz.show());
    quiz.form->cmdEasy->click();
    QTest::keyClicks(quiz.form->txtCheck, QStringLiteral("abc"));
    // A category change goes back to training but keeps the typed text; only the level button
    // below clears it.
    quiz.clickAt(quiz.form->ImgButton2);
    QCOMPARE(quiz.twins(), QStringLiteral("-+-"));
    QCOMPARE(quiz.view(), kTraining);
    QCOMPARE(quiz.shown(), shownRecord(QStringLiteral("Carrot"), QStringLiteral("carrot.png")));
    QCOMPARE(quiz.form->txtCheck->Text(), QStringLiteral("abc"));
    quiz.form->cmdMedium->click();
    QCOMPARE(quiz.form->txtCheck->Text(), QString());
}

void TestQuiz::highlightedCategoryIgnoresClicks()
{
    Quiz quiz;
    QVERIFY(quiz.show());
    quiz.form->cmdNext->click();
    quiz.form->cmdHard->click();
    QTest::keyClicks(quiz.form->txtCheck, QStringLiteral("abc"));

    quiz.clickAt(quiz.form->ImgButton1); // lands on its highlighted twin
    QCOMPARE(quiz.form->lblAnswer->Caption(), QStringLiteral("BANANA"));
    QCOMPARE(quiz.view(), kHard);
    QCOMPARE(quiz.form->txtCheck->Text(), QStringLiteral("abc"));

    // Opening vegetables and then fruits again reloads fruits from Apple.
    quiz.clickAt(quiz.form->ImgButton2);
    quiz.clickAt(quiz.form->ImgButton1);
    QCOMPARE(quiz.twins(), QStringLiteral("+--"));
    QCOMPARE(quiz.form->lblAnswer->Caption(), QStringLiteral("APPLE"));
}

void TestQuiz::answerCheck_data()
{
    QTest::addColumn<QString>("cname");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("characterLoaded");
    QTest::addColumn<QString>("requests");

    QTest::newRow("as stored") << "APPLE" << "APPLE" << true << kRight;
    // The rows expect spaces around the input to be dropped and case ignored, while inner spaces
    // and tabs are kept.
    QTest::newRow("lower case with spaces around") << "APPLE" << "  apple   " << true << kRight;
    QTest::newRow("mixed case") << "APPLE" << "aPpLe" << true << kRight;
    QTest::newRow("two words") << "ICE CREAM" << " ice cream" << true << kRight;
    QTest::newRow("inner spaces count") << "ICE CREAM" << "ice  cream" << true << kWrong;
    QTest::newRow("tab is not trimmed") << "APPLE" << "apple\t" << true << kWrong;
    QTest::newRow("another word") << "APPLE" << "pear" << true << kWrong;
    QTest::newRow("empty box") << "APPLE" << "" << true << kWrong;
    QTest::newRow("empty box, empty answer") << "" << "" << true << kRight;
    // With lower case or a trailing space in the stored answer, no typed form is accepted: "Kiwi"
    // fails both as typed and in upper case, and "KIWI " fails typed exactly.
    QTest::newRow("stored with lower case, typed so") << "Kiwi" << "Kiwi" << true << kWrong;
    QTest::newRow("stored with lower case, typed upper") << "Kiwi" << "KIWI" << true << kWrong;
    QTest::newRow("stored with spaces") << "KIWI " << "KIWI " << true << kWrong;
    // With no character loaded, nothing is requested and the log stays empty.
    QTest::newRow("no character yet") << "APPLE" << "apple" << false << "";
}

void TestQuiz::answerCheck()
{
    QFETCH(QString, cname);
    QFETCH(QString, input);
    QFETCH(bool, characterLoaded);
    QFETCH(QString, requests);

    Tables tables;
    // A single fruit whose CName is replaced by the row's stored answer.
    QVariantList row = record(QStringLiteral("Apple"), QStringLiteral("apple.png"));
    row[0] = cname;
    tables[QStringLiteral("Fruits")].rows = {row};
    Quiz quiz(tables);
    QVERIFY(quiz.show());
    // Detaches the character; quiz.character is kept, so its log still shows what it was asked.
    if (!characterLoaded)
        quiz.modMain.AgentCharacter.reset();
    quiz.form->cmdEasy->click();
    quiz.form->txtCheck->setText(input);

    quiz.enter();
    QCOMPARE(quiz.character->requests.join('|'), requests);
    // The check leaves the typed text in place.
    QCOMPARE(quiz.form->txtCheck->Text(), input);
    QCOMPARE(m_errors, QList<int>());
}

void TestQuiz::enterTwiceGivesSameVerdict()
{
    Quiz quiz;
    QVERIFY(quiz.show());
    quiz.form->cmdNext->click();
    quiz.form->cmdMedium->click();
    QTest::keyClicks(quiz.form->txtCheck, QStringLiteral(" banana"));
    // Enter twice must give the same verdict twice.
    quiz.enter();
    quiz.enter();
    QCOMPARE(quiz.character->requests.join('|'), kRight + '|' + kRight);
    // setText replaces the typed text within the same medium view.
    quiz.form->txtCheck->setText(QStringLiteral("apple"));
    quiz.enter();
    quiz.enter();
    // Skips the first four requests, two for each right verdict.
    QCOMPARE(quiz.character->requests.mid(4).join('|'), kWrong + '|' + kWrong);
    QCOMPARE(quiz.form->txtCheck->Text(), QStringLiteral("apple"));
    QCOMPARE(quiz.form->lblAnswer->Caption(), QStringLiteral("BANANA"));
    QCOMPARE(quiz.view(), kMedium);
}

void TestQuiz::longDescriptionIsJustifiedWhole()
{
    Tables tables = standardTables();
    const QString sentence = QStringLiteral("Bananas are long and yellow. ");
    // A 29-character sentence: 1200 × 29 + 1 + 20 × 29 = 35381 characters in two paragraphs.
    QString longText = sentence.repeated(1200) + '\n' + sentence.repeated(20); // about 35,000 characters
    tables[QStringLiteral("Fruits")].rows[1][4] = longText;
    Quiz quiz(tables);
    QVERIFY(quiz.show());
    quiz.form->cmdNext->click();
    // Beyond 32767, the largest int16_t, yet both paragraphs must end up justified.
    QVERIFY(quiz.form->RTB->Text().size() > 32767);
    QCOMPARE(quiz.form->RTB->document()->blockCount(), 2);
    QVERIFY(quiz.justifiedAndUnselected());
    QCOMPARE(m_errors, QList<int>());
}

void TestQuiz::missingTableEndsTheProgram()
{
    Tables tables = standardTables();
    // Without the Flowers table, opening flowers fails in the data provider.
    tables.remove(QStringLiteral("Flowers"));
    Quiz quiz(tables);
    QVERIFY(quiz.show());
    quiz.clickAt(quiz.form->ImgButton3);
    // Exactly one runtime error, with the provider error code, reaches the handler set in init.
    QCOMPARE(m_errors, QList<int>{db::kProviderError});
}

QTEST_MAIN(TestQuiz)
#include "tst_quiz.moc"
