#pragma once
// The variables that live for the whole run, shared by the main window and
// the activities.
#include "forms/units.h"

#include <QString>
#include <cstdint>
#include <memory>

class IAgentCtlCharacter;
namespace db {
class Connection;
}

struct ModMain
{
    // Character file name; also its identifier with the agent control.
    QString AgentFile;
    // The loaded character; none until the first load.
    std::shared_ptr<IAgentCtlCharacter> AgentCharacter;
    // Display size in pixels before the program changed it.
    int16_t OldScreenWidth = 0;
    int16_t OldScreenHeight = 0;
    bool ResolutionChanged = false;
    bool ExitRequested = false;
    // The one database connection of the run.
    std::shared_ptr<db::Connection> DbConnection;

    // The folder that holds the program file, without a trailing separator.
    QString ProgramFolder;
};

// The connection string of the image database beside the program, with the
// password part last.
QString imageDatabaseConnectionString(const QString &programFolder, const QString &password);
