// The character chooser: six shaped buttons that switch the character.
#include "mainform.h"

#include "agent/agent.h"
#include "anyshape.h"
#include "charactersettings.h"
#include "forms/events.h"
#include "forms/runtimeerror.h"
#include "modmain.h"
#include "platform/services.h"
#include "settings/settingsstore.h"

namespace cs = characterSettings;

void MainForm::connectCharacterButtons()
{
    const std::pair<AnyShape *, void (MainForm::*)()> buttons[] = {
        {AnySHGenie, &MainForm::AnySHGenie_Click}, {AnySHEMan, &MainForm::AnySHEMan_Click},
        {AnyShape2, &MainForm::AnyShape2_Click},   {AnyShape3, &MainForm::AnyShape3_Click},
        {AnyShape4, &MainForm::AnyShape4_Click},   {AnyShape5, &MainForm::AnyShape5_Click},
    };
    for (const auto &[button, handler] : buttons)
        forms::on(this, button, &AnyShape::Click, handler);
}

void MainForm::chooseCharacter(const QString &characterFile)
{
    // Before the first load there is nothing to unload: the choice is only
    // stored, and the first tick of the start timer loads it.
    if (!m_modMain.AgentCharacter) {
        m_services.settings->SaveSetting(cs::App, cs::Section, cs::Name, characterFile);
        return;
    }

    m_services.agent->Unload(m_modMain.AgentFile);
    const QString previous = m_services.settings->GetSetting(cs::App, cs::Section, cs::Name, cs::DefaultFile);
    m_services.settings->SaveSetting(cs::App, cs::Section, cs::Name, characterFile);
    try {
        LoadAgent();
    } catch (const forms::RuntimeError &) {
        // The error still ends the program, but the next start should find
        // a character it can load.
        m_services.settings->SaveSetting(cs::App, cs::Section, cs::Name, previous);
        throw;
    }
    IAgentCtlCharacter &character = *m_modMain.AgentCharacter;
    character.setBalloonStyle(character.BalloonStyle() & ~int32_t(1));
}

void MainForm::AnySHGenie_Click()
{
    chooseCharacter(QStringLiteral("Genie.acs"));
}

void MainForm::AnySHEMan_Click()
{
    chooseCharacter(QStringLiteral("E-Man.acs"));
}

void MainForm::AnyShape2_Click()
{
    chooseCharacter(QStringLiteral("merlin.acs"));
}

void MainForm::AnyShape3_Click()
{
    chooseCharacter(QStringLiteral("Santa.acs"));
}

void MainForm::AnyShape4_Click()
{
    chooseCharacter(QStringLiteral("ozzar.acs"));
}

void MainForm::AnyShape5_Click()
{
    chooseCharacter(QStringLiteral("peedy.acs"));
}
