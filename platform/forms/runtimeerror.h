#pragma once
// Run-time errors. Any failure the program does not handle ends it with the
// message "Run-time error 'N':" and the description, after the display mode
// is restored. No exception may unwind through Qt: every event handler runs
// inside guarded(), and statements whose failure is to be skipped run inside
// skipOnError().
#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace forms {

class RuntimeError : public std::exception
{
public:
    explicit RuntimeError(int code, QString description = {});

    int code() const { return m_code; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // The standard description of a run-time error number.
    static QString standardDescription(int code);

private:
    int m_code;
    QString m_description;
    std::string m_what;
};

// The text of the message box that reports an unhandled run-time error.
QString runtimeErrorMessage(const RuntimeError &error);

// What happens to an unhandled run-time error. The program installs one that
// restores the display, shows the message and ends with a non-zero code;
// tests install one that records the error.
using RuntimeErrorHandler = std::function<void(const RuntimeError &)>;
void setRuntimeErrorHandler(RuntimeErrorHandler handler);
void reportUnhandled(const RuntimeError &error);

// Ends the program: settings are already on disk; every event loop is left
// and no further handler runs.
void endProgram(int exitCode = 0);
// Marks the program as ending (no further handler runs) without leaving the
// event loops yet, so a last message can still be shown.
void markProgramEnding();
bool programEnding();
// Tests that simulate an end reset this between cases.
void resetProgramEnding();

// Runs an event handler: an escaping run-time error is reported as unhandled.
template<typename F>
void guarded(F &&handler) noexcept
{
    if (programEnding())
        return;
    try {
        handler();
    } catch (const RuntimeError &e) {
        reportUnhandled(e);
    } catch (const std::exception &e) {
        reportUnhandled(RuntimeError(51, QString::fromUtf8(e.what())));
    }
}

// Runs one statement of a handler that goes on with the next statement when
// one fails.
template<typename F>
void skipOnError(F &&statement)
{
    try {
        statement();
    } catch (const RuntimeError &) {
    }
}

} // namespace forms
