#pragma once
#include "forms/form.h"

#include <QString>

class FlatFrame;
class IAgentCtlCharacter;
class QAction;
class QMenu;
class QMenuBar;
struct ModMain;
struct Services;
namespace forms {
class CommandButton;
class Dialogs;
} // namespace forms
namespace richedit {
class RichTextBox;
}

/// The talking reader: the child types a text, or opens a text file, and
/// presses Speak; the program's character plays its reading animation and
/// reads the text aloud. An Edit menu offers the clipboard commands, Select
/// All and today's date; the File menu opens a text file and closes the
/// window. The window keeps no state beyond its controls.
class frmTalkIt : public forms::Form
{
    Q_OBJECT
public:
    frmTalkIt(ModMain &modMain, Services &services, QWidget *parent = nullptr);
    ~frmTalkIt() override;

    /// Today's date as "dd-mmmm-yyyy" with the month's full name in the
    /// user's language.
    static QString formatDate(const QDate &date);

    /// The largest text file File Open reads: a whole book, many hours of
    /// reading aloud, and still opened without the window freezing.
    static constexpr qint64 TextFileCap = qint64(1) << 20;

    // Controls, as laid out.
    QMenuBar *menuBar() const { return m_menuBar; }
    QMenu *mnufile() const { return m_mnufile; }
    QAction *mnufileopen() const { return m_mnufileopen; }
    QAction *mnufileexit() const { return m_mnufileexit; }
    QMenu *mnuedit() const { return m_mnuedit; }
    QAction *mnueditcut() const { return m_mnueditcut; }
    QAction *mnueditcopy() const { return m_mnueditcopy; }
    QAction *mnueditpaste() const { return m_mnueditpaste; }
    QAction *mnueditdel() const { return m_mnueditdel; }
    QAction *mnueditAll() const { return m_mnueditAll; }
    QAction *mnueditnow() const { return m_mnueditnow; }
    QWidget *client() const { return m_client; }
    forms::CommandButton *CmdSpeak() const { return m_CmdSpeak; }
    FlatFrame *Frame1() const { return m_Frame1; }
    richedit::RichTextBox *Txt() const { return m_Txt; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    void CmdSpeak_Click();
    void mnuedit_Click();
    void mnueditcut_Click();
    void mnueditcopy_Click();
    void mnueditpaste_Click();
    void mnueditdel_Click();
    void mnueditAll_Click();
    void mnueditnow_Click();
    void mnufileopen_Click();
    void mnufileexit_Click();

    IAgentCtlCharacter &AgentCharacter() const;
    QString SelText() const;
    void setSelText(const QString &text);

    ModMain &m_modMain;
    forms::Dialogs *m_dialogs;

    QMenuBar *m_menuBar = nullptr;
    QMenu *m_mnufile = nullptr;
    QAction *m_mnufileopen = nullptr;
    QAction *m_mnufileexit = nullptr;
    QMenu *m_mnuedit = nullptr;
    QAction *m_mnueditcut = nullptr;
    QAction *m_mnueditcopy = nullptr;
    QAction *m_mnueditpaste = nullptr;
    QAction *m_mnueditdel = nullptr;
    QAction *m_mnueditAll = nullptr;
    QAction *m_mnueditnow = nullptr;
    QWidget *m_client = nullptr;
    forms::CommandButton *m_CmdSpeak = nullptr;
    FlatFrame *m_Frame1 = nullptr;
    richedit::RichTextBox *m_Txt = nullptr;
};
