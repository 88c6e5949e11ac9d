// Picture quiz benchmark: a main window on a small image database of its own
// (three fruits with full-screen pictures, one vegetable) with fake services;
// prints the mean time of a Next/Previous click and of opening a category,
// in milliseconds.
#include "app/mainform.h"
#include "app/modmain.h"
#include "db/connection.h"
#include "fakeagent.h"
#include "fakedialogs.h"
#include "fakedisplay.h"
#include "fakesettings.h"
#include "forms/controls.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <cstdio>

namespace {

// The number of clicks in each timed loop; each printed figure is the loop's total time divided by
// this.
constexpr int Rounds = 200;

// Creates an SQLite file with the three category tables the main window reads; Flowers is created
// empty. The connection and query live in an inner scope so they are gone before removeDatabase.
void writeDatabase(const QString &file)
{
    const QString name = QStringLiteral("bench");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
        QSqlQuery query(db);
        // These are the column names the real database uses, spelled as they stand there.
        const QString columns = QStringLiteral("CName TEXT, Easy TEXT, Medium TEXT, Dificult TEXT, "
                                               "Description TEXT, filename TEXT");
        const QList<std::pair<QString, QStringList>> tables = {
            {QStringLiteral("Fruits"), {QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")}},
            {QStringLiteral("Vegitables"), {QStringLiteral("Carrot")}},
            {QStringLiteral("Flowers"), {}},
        };
        for (const auto &[table, names] : tables) {
            query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns));
            for (const QString &n : names) {
                // A table name cannot be bound, so it is formatted in; the six placeholders take
                // the six values bound below in column order.
                query.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?)").arg(table));
                // For "Banana" this gives "BANANA", "Banana easy", "Banana medium", "Banana hard",
                // "Banana is a thing to eat." and "banana.png", which matches a picture written in
                // main.
                for (const QString &v : {n.toUpper(), n + QStringLiteral(" easy"), n + QStringLiteral(" medium"),
                                         n + QStringLiteral(" hard"), n + QStringLiteral(" is a thing to eat."),
                                         n.toLower() + QStringLiteral(".png")})
                    query.addBindValue(v);
                query.exec();
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Sends a press and release to the form's window at the control's centre in form coordinates, so
// the click goes through the window's own event delivery and not through a direct call on the
// control.
void clickAt(MainForm &form, QWidget *control)
{
    const QPoint centre = control->mapTo(&form, control->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, centre);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The temporary folder serves as the program folder and is deleted when main returns.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Data"));
    QDir(folder.path()).mkpath(QStringLiteral("Images"));
    writeDatabase(folder.filePath(QStringLiteral("Data/ImageData.db")));
    // The names match the filename column of the four rows, and each 800 x 600 picture is filled
    // with one colour.
    for (const char *name : {"apple.png", "banana.png", "cherry.png", "carrot.png"}) {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(folder.filePath(QStringLiteral("Images/") + QLatin1String(name)));
    }

    ModMain modMain;
    modMain.ProgramFolder = folder.path();
    modMain.DbConnection = std::make_shared<db::Connection>();
    modMain.DbConnection->Open(imageDatabaseConnectionString(folder.path(), QString()));
    FakeSettings settings;
    FakeDisplay display;
    FakeDialogs dialogs;
    FakeAgentControl agent;
    Services services;
    services.settings = &settings;
    services.display = &display;
    services.dialogs = &dialogs;
    services.agent = &agent;
    MainForm form(modMain, services);
    form.Show();
    modMain.AgentCharacter = std::make_shared<FakeCharacter>();
    // If the window is never exposed, it returns 1 and prints no timings.
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < Rounds; ++i)
        (i % 2 == 0 ? form.cmdNext : form.cmdPrevious)->click();
    // The figure is nanoseconds / 1e6 / Rounds, so a total of 400 ms over 200 clicks prints 2.000.
    // Even rounds click Next and odd rounds click Previous.
    std::printf("next_previous_click_ms %.3f\n", double(elapsed.nsecsElapsed()) / 1e6 / Rounds);

    elapsed.restart();
    for (int i = 0; i < Rounds; ++i)
        clickAt(form, i % 2 == 0 ? form.ImgButton2 : form.ImgButton1);
    std::printf("open_category_ms %.3f\n", double(elapsed.nsecsElapsed()) / 1e6 / Rounds);
    // This counts the messages the fake dialogs recorded during both loops; a non-zero count means
    // some click raised a message box.
    std::printf("message_boxes %lld\n", qlonglong(dialogs.messages.size()));
    return 0;
}
