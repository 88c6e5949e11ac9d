// Around the board: the clock, the sounds, the completion of a game with the
// best time of its size, the best-times table, pausing while minimised, and
// Exit.
#include "frmpicpuzzle.h"
#include "forms/text.h"

#include "app/modmain.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/paths.h"
#include "forms/runtimeerror.h"
#include "forms/timer.h"
#include "platform/services.h"
#include "settings/settingsstore.h"
#include "sound/soundoutput.h"

#include <QAction>

namespace {

// Settings are stored under this application name and section, with one key per grid size: "3" to
// "6" hold the best time in seconds and "Player3" to "Player6" the name that set it.
const QString AppName = QStringLiteral("Pellwick");
const QString Section = QStringLiteral("PicturePuzzle");
// Default best time, used when no record is stored or the stored one can't be read. A finished
// game must be faster than this to count as a record.
constexpr double NoRecord = 9999;
// Longest player name kept, counted in UTF-16 units.
constexpr qsizetype MaxNameLength = 20;

// The first MaxNameLength characters; a character made of two UTF-16 units
// is never cut in half.
QString leftCharacters(const QString &text, qsizetype count)
{
    // Example: with count 20, a two-unit character at units 19 and 20 leaves only its high half at
    // the end of the cut, so it is chopped and 19 units are kept.
    QString left = text.left(count);
    if (!left.isEmpty() && left.back().isHighSurrogate())
        left.chop(1);
    return left;
}

} // namespace

bool frmPicPuzzle::soundOn() const
{
    return m_mnuSound->isChecked();
}

QString frmPicPuzzle::soundFile(const QString &name) const
{
    // Sound files are looked up in the Sounds folder under the program folder.
    return forms::joinPath(m_modMain.ProgramFolder, QStringLiteral("\\Sounds\\") + name);
}

void frmPicPuzzle::PlayWave(const QString &file)
{
    // Plays nothing when no sound service is present. SND_ASYNC lets the game go on while the
    // sound plays.
    if (m_services.sound)
        m_services.sound->sndPlaySoundA(file, SND_ASYNC | SND_NODEFAULT);
}

void frmPicPuzzle::Timer1_Timer()
{
    // Runs once a second, since the layout sets the timer to 1000 ms. After 42 ticks the caption
    // reads "Time: 42 s".
    ++m_seconds;
    setWindowTitle(QStringLiteral("Time") + QStringLiteral(": ") + QString::number(m_seconds) + QStringLiteral(" s"));
}

void frmPicPuzzle::completeGame()
{
    const QString n = QString::number(m_gridSize);
    // Applause only when the clock was still running, that is for a timed game, and only while
    // Sound is ticked in the menu.
    if (m_Timer1->Enabled() && soundOn())
        PlayWave(soundFile(QStringLiteral("Applause.wav")));
    // The clock stops first, so m_seconds no longer changes while the record is checked.
    m_Timer1->setEnabled(false);
    // Only decimal digits are ever stored here; anything else counts as no
    // record.
    double best = NoRecord;
    // Reading or converting the stored value runs inside skipOnError; if it fails, best keeps
    // NoRecord.
    forms::skipOnError([&] { best = forms::textToNumber(m_services.settings->GetSetting(AppName, Section, n, NoRecord)); });
    // A zero-second game never counts as a record. Example: stored 120 and a solve in 95 seconds,
    // so 95 is saved and the name is asked for.
    if (best > m_seconds && m_seconds > 0) {
        m_services.settings->SaveSetting(AppName, Section, n, QString::number(m_seconds));
        const QString answer =
            m_services.dialogs->InputBox(this, QStringLiteral("Write your name!"), QStringLiteral("High score"));
        // The name is trimmed and cut to MaxNameLength, then saved under "Player" plus the size,
        // e.g. "Player4".
        m_services.settings->SaveSetting(AppName, Section, QStringLiteral("Player") + n,
                                         leftCharacters(forms::Trim(answer), MaxNameLength));
    }
    // The count goes back to zero, so the next game's clock starts from nothing.
    m_seconds = 0;
    m_cmdShuffle->setCaption(QStringLiteral("Shuffle"));
    m_cmdShuffle->setFocus();
}

void frmPicPuzzle::mnuHighScore_Click()
{
    const QString tab = QStringLiteral("\t");
    const QString lineBreak = QStringLiteral("\r\n");
    QString text = QStringLiteral("Size") + tab + QStringLiteral("Time") + tab + QStringLiteral("Player") + lineBreak;
    // One tab-separated row per size from 3 to 6; a size with no stored time or name shows "-".
    for (int s = 3; s <= 6; ++s) {
        const QString size = QString::number(s);
        text += size + tab + m_services.settings->GetSetting(AppName, Section, size, QStringLiteral("-")) + tab
                + m_services.settings->GetSetting(AppName, Section, QStringLiteral("Player") + size, QStringLiteral("-"))
                + lineBreak;
    }
    m_services.dialogs->MsgBox(this, text, forms::vbOKOnly, QStringLiteral("High score"));
}

void frmPicPuzzle::mnuSound_Click()
{
    // The action is checkable, and soundOn reads this checked state each time a sound would play.
    m_mnuSound->setChecked(!m_mnuSound->isChecked());
}

void frmPicPuzzle::Form_Resize()
{
    if (isVisible())
        m_cmdShuffle->setFocus();
    // On minimising, the clock's state is noted and the clock paused. The next resize turns it
    // back on only if it was running.
    if (windowStateValue() == forms::WindowState::Minimized) {
        m_timerWasOn = m_Timer1->Enabled();
        m_Timer1->setEnabled(false);
    } else if (m_timerWasOn) {
        // The flag is cleared so that later resizes can't restart a clock that was stopped
        // meanwhile, e.g. by a finished game.
        m_timerWasOn = false;
        m_Timer1->setEnabled(true);
    }
}

void frmPicPuzzle::mnuExit_Click()
{
    Unload();
}
