// The main window as host of the character: greeting one second after load,
// goodbye and end of the program, and the remembered position.
#include "mainform.h"

#include "agent/agent.h"
#include "charactersettings.h"
#include "forms/events.h"
#include "forms/form.h"
#include "forms/runtimeerror.h"
#include "forms/units.h"
#include "modmain.h"
#include "platform/services.h"
#include "settings/settingsstore.h"

namespace cs = characterSettings;

namespace {
IAgentCtlCharacter &character(const ModMain &modMain)
{
    if (!modMain.AgentCharacter)
        throw forms::RuntimeError(91);
    return *modMain.AgentCharacter;
}

// A stored position that is not a 16-bit number gives 0, so one bad value
// does not end the program at every start.
int16_t storedPosition(SettingsStore &settings, const QString &key)
{
    const QString text = settings.GetSetting(cs::App, cs::Section, key, 0);
    try {
        return forms::textToInt16(text);
    } catch (const forms::RuntimeError &) {
        return 0;
    }
}
} // namespace

void MainForm::connectAgentEvents()
{
    if (!m_services.agent)
        return;
    forms::on(this, m_services.agent, &AgentControl::Hide, &MainForm::Agent1_Hide);
}

void MainForm::startAgentTimer()
{
    Timer2->setEnabled(true);
}

void MainForm::LoadAgent()
{
    SettingsStore &settings = *m_services.settings;
    m_modMain.AgentFile = settings.GetSetting(cs::App, cs::Section, cs::Name, cs::DefaultFile);
    if (!m_services.agent)
        throw forms::RuntimeError(91);
    m_services.agent->Load(m_modMain.AgentFile, m_modMain.AgentFile);
    m_modMain.AgentCharacter = m_services.agent->Character(m_modMain.AgentFile);
    character(m_modMain).setTop(storedPosition(settings, cs::Top));
    character(m_modMain).setLeft(storedPosition(settings, cs::Left));
    character(m_modMain).Show();
    // A character button handled here unloads this character and loads
    // another: every later step names the character loaded at that moment.
    forms::DoEvents();
    character(m_modMain).Play(QStringLiteral("surprised"));
    character(m_modMain).Speak(QStringLiteral("Welcome to Brainlark !"));
    character(m_modMain).Play(QStringLiteral("announce"));
    character(m_modMain).Play(QStringLiteral("greet"));
}

void MainForm::Timer2_Timer()
{
    try {
        LoadAgent();
    } catch (const forms::RuntimeError &) {
        // The error still ends the program, but the next start goes back to
        // the default character instead of failing the same way for good.
        m_services.settings->SaveSetting(cs::App, cs::Section, cs::Name, cs::DefaultFile);
        throw;
    }
    IAgentCtlCharacter &agent = character(m_modMain);
    agent.setBalloonStyle(agent.BalloonStyle() & ~int32_t(1));
    Timer2->setEnabled(false);
}

void MainForm::Command1_Click()
{
    forms::skipOnError([&] { character(m_modMain).StopAll(); });
    m_modMain.ExitRequested = true;
    forms::skipOnError([&] { character(m_modMain).Speak(QStringLiteral("Good Bye")); });
    forms::skipOnError([&] { character(m_modMain).Hide(); });
}

void MainForm::Agent1_Hide(const QString &, int16_t)
{
    if (!m_modMain.ExitRequested)
        return;
    RestoreDisplayMode();
    forms::endProgram(0);
}

void MainForm::Form_Unload(int16_t &Cancel)
{
    Cancel = forms::True;
    forms::skipOnError([&] { hide(); });
    forms::skipOnError([&] { forms::DoEvents(); });
    forms::skipOnError([&] {
        m_services.settings->SaveSetting(cs::App, cs::Section, cs::Top, QString::number(character(m_modMain).Top()));
    });
    forms::skipOnError([&] {
        m_services.settings->SaveSetting(cs::App, cs::Section, cs::Left, QString::number(character(m_modMain).Left()));
    });
    // Nothing could show the hidden window again: leave as Exit does.
    RestoreDisplayMode();
    forms::endProgram(0);
}
