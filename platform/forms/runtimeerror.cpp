/*
 * Builds run-time error objects and routes unhandled ones. Each error fixes its description and
 * what() text when constructed; reportUnhandled passes errors to the handler set by
 * setRuntimeErrorHandler, or logs them and ends the program. One ending flag, set by endProgram or
 * markProgramEnding and cleared by resetProgramEnding, is what guarded() checks.
 */
#include "runtimeerror.h"

#include <QCoreApplication>

namespace forms {

namespace {
RuntimeErrorHandler &handlerSlot()
{
    // A function-local static is built on first use, so a handler set during another file's static
    // initialization still finds it.
    static RuntimeErrorHandler handler;
    return handler;
}
bool g_ending = false;
} // namespace

RuntimeError::RuntimeError(int code, QString description)
    : m_code(code)
    , m_description(description.isEmpty() ? standardDescription(code) : std::move(description))
{
    // Built once here so that what() can return a pointer that stays valid as long as the error.
    m_what = QStringLiteral("Run-time error %1: %2").arg(m_code).arg(m_description).toStdString();
}

QString RuntimeError::standardDescription(int code)
{
    switch (code) {
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 94: return QStringLiteral("Invalid use of Null");
    case 380: return QStringLiteral("Invalid property value");
    case 481: return QStringLiteral("Invalid picture");
    case 3021: return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
    case 3265: return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    // Every other number, including 51 used by guarded() for other exceptions, gets the generic
    // text.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

QString runtimeErrorMessage(const RuntimeError &error)
{
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.code()).arg(error.description());
}

void setRuntimeErrorHandler(RuntimeErrorHandler handler)
{
    handlerSlot() = std::move(handler);
}

void reportUnhandled(const RuntimeError &error)
{
    // An installed handler takes over entirely: nothing is logged and the program is not ended
    // here.
    if (handlerSlot()) {
        handlerSlot()(error);
        return;
    }
    qCritical("%s", qPrintable(runtimeErrorMessage(error)));
    endProgram(1);
}

void endProgram(int exitCode)
{
    // The flag is set before exit so that handlers reached while the event loops wind down are
    // skipped by guarded().
    g_ending = true;
    QCoreApplication::exit(exitCode);
}

void markProgramEnding()
{
    g_ending = true;
}

bool programEnding()
{
    return g_ending;
}

void resetProgramEnding()
{
    g_ending = false;
}

} // namespace forms
