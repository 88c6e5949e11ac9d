/*
 * Builds the talking reader's window and wires its handlers. The constructor lays out the
 * controls, connects them, then finishes the layout. Speak passes the text to the character held
 * in ModMain through AgentCharacter, and each character call runs in its own skipOnError. The Edit
 * commands work on the text box's cursor through SelText and setSelText, and the Edit items are
 * enabled afresh each time the menu is about to show. File Open asks for a name, opens it as a
 * regular file, reads at most TextFileCap bytes and turns every line break into '\n'.
 */
#include "frmtalkit.h"
#include "forms/clientarea.h"
#include "forms/text.h"

#include "agent/agent.h"
#include "app/modmain.h"
#include "flatframe.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "forms/fileread.h"
#include "forms/fonts.h"
#include "forms/picture.h"
#include "forms/runtimeerror.h"
#include "platform/services.h"
#include "richedit/richtextbox.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

constexpr forms::OleColor Black = 0x000000;
constexpr forms::OleColor White = 0xFFFFFF;
constexpr forms::OleColor LightGrey = 0xE0E0E0;
constexpr int ClientWidth = 293;
constexpr int ClientHeight = 400;

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

frmTalkIt::frmTalkIt(ModMain &modMain, Services &services, QWidget *parent)
    : forms::Form(parent)
    , m_modMain(modMain)
    , m_dialogs(services.dialogs)
{
    // The order is needed: controls must exist before handlers connect to them, and finishLayout
    // runs last.
    buildLayout();
    connectHandlers();
    finishLayout();
}

frmTalkIt::~frmTalkIt() = default;

void frmTalkIt::showEvent(QShowEvent *event)
{
    // The owner given at showing may move the window: centre it last.
    if (!event->spontaneous())
        centreOnScreen();
    forms::Form::showEvent(event);
}

void frmTalkIt::buildLayout()
{
    setObjectName(QStringLiteral("frmTalkIt"));
    // Fixed size, with a minimise button and a system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Talk It"));
    // One icon file for each of the two sizes, so each place picks the size that fits.
    QIcon icon;
    icon.addFile(QStringLiteral(":/forms/talkit/icon32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/forms/talkit/icon16.png"), QSize(16, 16));
    setWindowIcon(icon);
    setBackColor(Black);
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    m_mnufile = m_menuBar->addMenu(QStringLiteral("&File"));
    m_mnufile->setObjectName(QStringLiteral("mnufile"));
    m_mnufileopen = menuItem(m_mnufile, "mnufileopen", QStringLiteral("&Open"));
    m_mnufile->addSeparator()->setObjectName(QStringLiteral("mnubar1"));
    m_mnufileexit = menuItem(m_mnufile, "mnufileexit", QStringLiteral("E&xit"));
    m_mnuedit = m_menuBar->addMenu(QStringLiteral("&Edit"));
    m_mnuedit->setObjectName(QStringLiteral("mnuedit"));
    m_mnueditcut = menuItem(m_mnuedit, "mnueditcut", QStringLiteral("C&ut"));
    m_mnueditcopy = menuItem(m_mnuedit, "mnueditcopy", QStringLiteral("&Copy"));
    m_mnueditpaste = menuItem(m_mnuedit, "mnueditpaste", QStringLiteral("&Paste"));
    m_mnueditdel = menuItem(m_mnuedit, "mnueditdel", QStringLiteral("&Delete"));
    m_mnuedit->addSeparator()->setObjectName(QStringLiteral("mnubar2"));
    m_mnueditAll = menuItem(m_mnuedit, "mnueditAll", QStringLiteral("Select &All"));
    m_mnueditnow = menuItem(m_mnuedit, "mnueditnow", QStringLiteral("&Time/Date"));
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, ClientWidth, menuHeight);

    m_client = new forms::ClientArea(this, Black,
                            forms::LoadPicture(QStringLiteral(":/forms/talkit/background.jpg")));
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
    // The client area sits under the menu bar, and the window's client size is the menu's height
    // plus ClientHeight.
    setClientSize(ClientWidth, menuHeight + ClientHeight);

    m_Frame1 = new FlatFrame(m_client);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setGeometry(22, 30, 249, 343);
    m_Frame1->setBackColor(White);
    m_Frame1->setForeColor(Black);
    // The spaces count in the caption's width, so the gap the frame blanks in its border reaches
    // past the words on both sides.
    m_Frame1->setCaption(QStringLiteral("  Write A Text Then Press Speak  "));

    m_Txt = new richedit::RichTextBox(m_Frame1);
    m_Txt->setObjectName(QStringLiteral("Txt"));
    // This geometry is relative to the frame, since the text box is the frame's child.
    m_Txt->setGeometry(6, 24, 235, 273);
    QPalette palette = m_Txt->palette();
    // A white Base colour makes the typing area match the frame's white fill.
    palette.setColor(QPalette::Base, forms::oleToColor(White));
    m_Txt->setPalette(palette);

    m_CmdSpeak = new forms::CommandButton(m_client);
    m_CmdSpeak->setObjectName(QStringLiteral("CmdSpeak"));
    m_CmdSpeak->setGeometry(75, 336, 145, 25);
    m_CmdSpeak->setBackColor(LightGrey);
    m_CmdSpeak->setCaption(QStringLiteral("&Speak"));
    // The button's rectangle overlaps the frame; raising it keeps it drawn above the frame.
    m_CmdSpeak->raise();

    setTabOrder(m_Txt, m_CmdSpeak);
    // The text box has the focus when the window opens.
    m_Txt->setFocus();
}

void frmTalkIt::connectHandlers()
{
    forms::on(this, m_CmdSpeak, &forms::CommandButton::Click, &frmTalkIt::CmdSpeak_Click);
    // aboutToShow refreshes the Edit items just before the menu opens.
    forms::on(this, m_mnuedit, &QMenu::aboutToShow, &frmTalkIt::mnuedit_Click);
    // Each menu action is paired with its handler and connected to triggered in the loop below.
    const std::pair<QAction *, void (frmTalkIt::*)()> items[] = {
        {m_mnueditcut, &frmTalkIt::mnueditcut_Click},     {m_mnueditcopy, &frmTalkIt::mnueditcopy_Click},
        {m_mnueditpaste, &frmTalkIt::mnueditpaste_Click}, {m_mnueditdel, &frmTalkIt::mnueditdel_Click},
        {m_mnueditAll, &frmTalkIt::mnueditAll_Click},     {m_mnueditnow, &frmTalkIt::mnueditnow_Click},
        {m_mnufileopen, &frmTalkIt::mnufileopen_Click},   {m_mnufileexit, &frmTalkIt::mnufileexit_Click},
    };
    for (const auto &[action, handler] : items)
        forms::on(this, action, &QAction::triggered, handler);
}

IAgentCtlCharacter &frmTalkIt::AgentCharacter() const
{
    // With no character loaded, the call throws RuntimeError(91), which callers receive inside
    // skipOnError.
    if (!m_modMain.AgentCharacter)
        throw forms::RuntimeError(91);
    return *m_modMain.AgentCharacter;
}

QString frmTalkIt::SelText() const
{
    // Plain text of the selection; an empty string when nothing is selected.
    return m_Txt->textCursor().selection().toPlainText();
}

void frmTalkIt::setSelText(const QString &text)
{
    QTextCursor cursor = m_Txt->textCursor();
    // insertText replaces the selection, so an empty string deletes it. Setting the cursor back
    // leaves the caret after what was inserted.
    cursor.insertText(text);
    m_Txt->setTextCursor(cursor);
}

void frmTalkIt::CmdSpeak_Click()
{
    using forms::skipOnError;
    // Every press first plays RestPose, before either branch.
    skipOnError([&] { AgentCharacter().Play(QStringLiteral("RestPose")); });
    // Text of only spaces counts as empty. Otherwise the untrimmed text is spoken, between the
    // "read" and "readreturn" animations.
    if (forms::Trim(m_Txt->Text()).isEmpty()) {
        skipOnError([&] { AgentCharacter().Play(QStringLiteral("decline")); });
        skipOnError([&] { AgentCharacter().Speak(QStringLiteral("There's nothing to read !")); });
    } else {
        skipOnError([&] { AgentCharacter().Play(QStringLiteral("read")); });
        skipOnError([&] { AgentCharacter().Speak(m_Txt->Text()); });
        skipOnError([&] { AgentCharacter().Play(QStringLiteral("readreturn")); });
    }
}

void frmTalkIt::mnuedit_Click()
{
    // Copy, Cut and Delete need a selection. Paste needs text on the clipboard.
    const bool selected = m_Txt->textCursor().hasSelection();
    m_mnueditcopy->setEnabled(selected);
    m_mnueditcut->setEnabled(selected);
    m_mnueditdel->setEnabled(selected);
    m_mnueditpaste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

void frmTalkIt::mnueditcut_Click()
{
    // Cut copies the selection to the clipboard, then replaces it with nothing.
    QGuiApplication::clipboard()->setText(SelText());
    setSelText(QString());
}

void frmTalkIt::mnueditcopy_Click()
{
    QGuiApplication::clipboard()->setText(SelText());
}

void frmTalkIt::mnueditpaste_Click()
{
    setSelText(QGuiApplication::clipboard()->text());
}

void frmTalkIt::mnueditdel_Click()
{
    setSelText(QString());
}

void frmTalkIt::mnueditAll_Click()
{
    QTextCursor cursor = m_Txt->textCursor();
    cursor.setPosition(0);
    // The anchor stays at 0 and the position moves to the text's length, so the whole text is
    // selected.
    cursor.setPosition(int(m_Txt->Text().size()), QTextCursor::KeepAnchor);
    m_Txt->setTextCursor(cursor);
}

void frmTalkIt::mnueditnow_Click()
{
    // The date replaces the selection, or is inserted at the caret.
    setSelText(formatDate(QDate::currentDate()));
}

QString frmTalkIt::formatDate(const QDate &date)
{
    // Day padded to two digits and year to four, with the month's full standalone name from the
    // system locale; day 7 gives "07".
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale::system().standaloneMonthName(date.month(), QLocale::LongFormat))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void frmTalkIt::mnufileopen_Click()
{
    using forms::skipOnError;
    QString fileName;
    skipOnError([&] {
        // The filter lists text files first, then all files. If the dialog throws, fileName stays
        // empty.
        fileName = m_dialogs->ShowOpen(this, QStringLiteral("Text Files(*.txt)|*.txt|All Files(*.*)|*.*"),
                                       QStringLiteral("Open File"),
                                       forms::cdlOFNFileMustExist | forms::cdlOFNPathMustExist
                                           | forms::cdlOFNHideReadOnly,
                                       nullptr);
    });
    // An empty name, whether from Cancel or a failed dialog, ends here.
    if (fileName.isEmpty())
        return;

    // Only an ordinary file of at most TextFileCap bytes opens, and only its
    // size is read: a pipe would wait for a writer, a device never ends and
    // a huge file would freeze the window.
    forms::RegularFile file;
    skipOnError([&] {
        // A missing file raises one error number; any other failed open raises another.
        if (!file.open(fileName))
            throw forms::RuntimeError(file.status() == forms::RegularFile::Status::Missing ? 53 : 75);
    });
    skipOnError([&] {
        // This step runs even when opening failed, so it checks the file before reading and raises
        // its own error.
        if (!file.isOpen())
            throw forms::RuntimeError(52);
        QByteArray bytes;
        // Reading stops at TextFileCap. A file too large gives one error number and any other read
        // failure another, and the box keeps its old text either way.
        if (!file.read(bytes, TextFileCap))
            throw forms::RuntimeError(file.status() == forms::RegularFile::Status::TooLarge ? 7 : 57);
        // The bytes are decoded as system text.
        QString text = forms::decodeSystemText(bytes);
        // The rich text box takes CR LF and a lone CR as line breaks too.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_Txt->setText(text);
    });
    // Closing runs on its own, after a failed read too.
    skipOnError([&] { file.close(); });
}

void frmTalkIt::mnufileexit_Click()
{
    Unload();
}
