#pragma once
// Message box, input box and the file-open dialog. The program uses
// QtDialogs; tests use a fake that records what was asked and answers as
// told.
#include <QString>

class QWidget;

namespace forms {

// The title a message or input box shows when it names none.
inline const QString &programTitle()
{
    static const QString title = QStringLiteral("Brainlark");
    return title;
}

// MsgBox button sets and answers (the values callers compare with).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// File-open flags the callers pass.
enum OpenFlags : int {
    cdlOFNFileMustExist = 0x1000,
    cdlOFNPathMustExist = 0x800,
    cdlOFNHideReadOnly = 0x4,
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Modal message box; an empty title shows the program's title.
    virtual int MsgBox(QWidget *parent, const QString &prompt, int buttons = vbOKOnly,
                       const QString &title = {}) = 0;
    // Modal input box; Cancel gives an empty text.
    virtual QString InputBox(QWidget *parent, const QString &prompt, const QString &title = {},
                             const QString &defaultText = {}) = 0;
    // File-open dialog. filter is "Description|pattern|Description|pattern";
    // cancelled is set when the user cancels (then the result is empty).
    virtual QString ShowOpen(QWidget *parent, const QString &filter, const QString &title, int flags,
                             bool *cancelled) = 0;
};

class QtDialogs : public Dialogs
{
public:
    int MsgBox(QWidget *parent, const QString &prompt, int buttons, const QString &title) override;
    QString InputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    QString ShowOpen(QWidget *parent, const QString &filter, const QString &title, int flags,
                     bool *cancelled) override;
};

// "Text Files(*.txt)|*.txt|All Files(*.*)|*.*" as a Qt name filter list
// ("*.*" becomes "*": many names here have no dot).
QString qtNameFilters(const QString &filter);

} // namespace forms
