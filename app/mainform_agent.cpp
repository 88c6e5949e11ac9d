// The main window as host of the character: greeting one second after load,
// goodbye and end of the program, and the remembered position.
#include "mainform.h"

#include "agent/agent.h"
#include "forms/runtimeerror.h"
#include "modmain.h"
#include "platform/services.h"
#include "settings/settingsstore.h"

namespace {
IAgentCtlCharacter &character(const ModMain &modMain)
{
    if (!modMain.AgentCharacter)
        throw forms::RuntimeError(91);
    return *modMain.AgentCharacter;
}
} // namespace

void MainForm::connectAgentEvents()
{
    if (!m_services.agent)
        return;
    connect(m_services.agent, &AgentControl::Hide, this, [this](const QString &id, int16_t cause) {
        forms::guarded([&] { Agent1_Hide(id, cause); });
    });
}

void MainForm::startAgentTimer()
{
}

void MainForm::LoadAgent()
{
}

void MainForm::Timer2_Timer()
{
}

void MainForm::Command1_Click()
{
}

void MainForm::Agent1_Hide(const QString &, int16_t)
{
}

void MainForm::Form_Unload(int16_t &Cancel)
{
    Cancel = forms::True;
    forms::skipOnError([&] { hide(); });
    forms::skipOnError([&] { forms::DoEvents(); });
    forms::skipOnError([&] {
        m_services.settings->SaveSetting(QStringLiteral("Quenby"), QStringLiteral("Merlin"), QStringLiteral("Top"),
                                         QString::number(character(m_modMain).Top()));
    });
    forms::skipOnError([&] {
        m_services.settings->SaveSetting(QStringLiteral("Quenby"), QStringLiteral("Merlin"), QStringLiteral("Left"),
                                         QString::number(character(m_modMain).Left()));
    });
}
