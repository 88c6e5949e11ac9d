#pragma once
#include <QString>
#include <memory>

struct ModMain;
struct Services;
class MainForm;

// The program's start: opens the one database connection, then loads and
// shows the main window, which it returns. A connection that cannot be
// opened raises a run-time error before any window exists.
std::unique_ptr<MainForm> Main(ModMain &modMain, Services &services, const QString &databasePassword);

// The database password: $BRAINLARK_DB_PASSWORD, else the Password entry of
// the [Database] group of brainlark.conf in the program's folder.
QString databasePassword(const QString &programFolder);
